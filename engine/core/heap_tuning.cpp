// Allocator settings for a process that makes and drops large textures.
#include "engine/core/heap_tuning.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tb {

void KeepTheHeapSmall() {
#if defined(__GLIBC__)
  // 128 KiB is glibc's own starting value; setting it explicitly keeps it from growing.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace tb
