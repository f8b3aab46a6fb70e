// The allocator's trim threshold, raised so that freed frame buffers stay for the next frame.
#include "fw/HeapTuning.h"

#include <malloc.h>

namespace fw {

void KeepFreedHeapForNextFrames() { mallopt(M_TRIM_THRESHOLD, kKeptFreeHeapBytes); }

} // namespace fw
