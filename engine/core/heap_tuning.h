// The allocator's handling of large blocks, set once at start-up.
#pragma once

namespace tb {

// Every block of 128 KiB or more gets its own pages, which go back to the system when it is freed.
// Sprite and text textures are such blocks, made and dropped as screens change; by default glibc
// raises that limit after the first big free, and the next textures land in the heap, where the
// space they leave is kept. Call before anything large is allocated; a no-op where the C library
// has no such setting.
void GiveLargeBlocksTheirOwnPages();

}  // namespace tb
