// The allocator's trim and mapping thresholds, raised so that freed frame buffers stay for the next frame.
#include "fw/core/HeapTuning.h"

#include <malloc.h>

namespace fw {

void KeepFreedHeapForNextFrames() {
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimitBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeHeapBytes);
}

} // namespace fw
