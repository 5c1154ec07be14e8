// The allocator's settings, made once at start-up, so freed memory goes back to the system.
#pragma once

namespace tb {

// Two settings, both a no-op where the C library has no such knobs:
// - Every block of 128 KiB or more gets its own pages, which go back to the system when it is
//   freed. Sprite and text textures are such blocks, made and dropped as screens change; by
//   default glibc raises that limit after the first big free, and the next textures land in the
//   heap, where the space they leave is kept.
// - One heap for every thread. The start-up worker that rasterises the first screen would
//   otherwise get a heap of its own, which keeps what it held after the work is done; the
//   threads rarely allocate at the same time.
// Call before anything large is allocated and before any thread starts.
void KeepTheHeapSmall();

}  // namespace tb
