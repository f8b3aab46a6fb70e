// The load size estimated as the original renderer allocates it, and the warnings for each limit.
#include "export/Md2EngineMemory.h"

#include <algorithm>

namespace {

std::int64_t RoundToStep(std::int64_t size) { return (size + kMd2HunkStep - 1) / kMd2HunkStep * kMd2HunkStep; }

std::string Grouped(std::int64_t value) {
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

struct EngineLimit {
    const char *engine;
    const char *what; // what passing it does
    std::int64_t bytes;
};

constexpr EngineLimit kLimits[] = {
    {"Quake II's original renderer", "quits the game", kMd2OriginalRendererHunk},
    {"A strict client's software renderer", "refuses it", kMd2StrictClientLimit},
};

} // namespace

std::int64_t Md2LoadSize(const Md2FileLayout &layout) { return RoundToStep(layout.fileSize); }

std::int32_t Md2FramesThatFit(const Md2FileLayout &layout, std::int64_t limit) {
    const std::int64_t fixed = layout.fileSize - layout.frames * layout.frameSize;
    if (layout.frameSize <= 0)
        return layout.frames;
    // Steps of 32 bytes: what fits before rounding may not fit after it.
    const std::int64_t room = limit / kMd2HunkStep * kMd2HunkStep - fixed;
    return room < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(room / layout.frameSize, INT32_MAX));
}

std::vector<std::string> Md2MemoryWarnings(const Md2FileLayout &layout) {
    std::vector<std::string> warnings;
    const std::int64_t load = Md2LoadSize(layout);
    for (const EngineLimit &limit : kLimits) {
        if (load <= limit.bytes)
            continue;
        const std::int32_t fit = Md2FramesThatFit(layout, limit.bytes);
        warnings.push_back(std::string(limit.engine) + " loads a model into " +
                           std::to_string(limit.bytes / (1024 * 1024)) + " MiB (" + Grouped(limit.bytes) +
                           " bytes) and " + limit.what + " past it; this one takes " + Grouped(load) +
                           " bytes: " + Grouped(fit) + " of its " + Grouped(layout.frames) + " frames would fit.");
    }
    return warnings;
}
