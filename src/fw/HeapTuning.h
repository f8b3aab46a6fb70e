// How the program's heap gives memory back: kept for the next frames instead of returned at once.
#pragma once

namespace fw {

// The OpenGL driver allocates and frees its vertex upload buffers for every draw. The allocator
// would give the top of the heap back to the kernel after each frame, and the next frame would
// fault every page of it in again (measured: a fifth of a drag frame of twenty figures). Up to
// kKeptFreeHeapBytes stay with the process instead. Call once, before the first window.
void KeepFreedHeapForNextFrames();

constexpr int kKeptFreeHeapBytes = 64 * 1024 * 1024;

} // namespace fw
