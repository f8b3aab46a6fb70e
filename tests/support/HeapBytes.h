// What the heap holds for the program and how it grows, for the tests that watch memory stay flat.
#pragma once

#include <malloc.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Bytes the heap holds for the program: small blocks in the arenas plus mapped large blocks.
inline double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The heap's growth in bytes over each of windows runs of perWindow calls of action, in order.
inline std::vector<double> HeapGrowthByWindow(int windows, int perWindow, const std::function<void()> &action) {
    std::vector<double> growth;
    double previous = HeapBytes();
    for (int window = 0; window < windows; ++window) {
        for (int i = 0; i < perWindow; ++i)
            action();
        const double now = HeapBytes();
        growth.push_back(now - previous);
        previous = now;
    }
    return growth;
}

// The growth as the tests print it: each window's whole bytes after a space.
inline std::string GrowthFigures(const std::vector<double> &growth) {
    std::string figures;
    for (double bytes : growth)
        figures += " " + std::to_string(static_cast<long long>(bytes));
    return figures;
}

} // namespace testsupport
