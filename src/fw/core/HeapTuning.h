// How the program's heap gives memory back: kept for the next frames instead of returned at once.
#pragma once

namespace fw {

// The OpenGL driver allocates and frees its vertex upload buffers for every draw. The allocator
// gave the top of the heap back to the kernel after each frame, and the next frame faulted every
// page of it in again (measured: a fifth of a drag frame of twenty figures). Up to
// kKeptFreeHeapBytes now stay with the process. Setting that limit ends the allocator's own
// adjustment of where it maps large blocks, so that place is set too, where the adjustment
// would have taken it at most: blocks below kHeapBlockLimitBytes come from the heap, as before.
// Call once, before the first window.
void KeepFreedHeapForNextFrames();

constexpr int kKeptFreeHeapBytes = 64 * 1024 * 1024;
constexpr int kHeapBlockLimitBytes = 32 * 1024 * 1024;

} // namespace fw
