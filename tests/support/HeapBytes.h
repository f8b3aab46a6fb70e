// What the heap holds for the program, for the tests that watch memory stay flat.
#pragma once

#include <malloc.h>

namespace testsupport {

// Bytes the heap holds for the program: small blocks in the arenas plus mapped large blocks.
inline double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

} // namespace testsupport
