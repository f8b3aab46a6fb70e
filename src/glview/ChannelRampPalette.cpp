// Channel ramps of a palette display's logical palette.
#include "glview/ChannelRampPalette.h"

namespace {

constexpr std::uint32_t kFullLevel = 255;

} // namespace

std::uint8_t ChannelRampLevel(std::uint32_t index, std::uint8_t bits, std::uint8_t shift) {
    // Zero bits would divide by zero; more bits than an index has cannot come from a palette format.
    if (bits == 0 || bits > kMaxPaletteColorBits || shift >= kMaxPaletteColorBits)
        return 0;
    const std::uint32_t mask = (1u << bits) - 1u;
    const std::uint32_t level = (index >> shift) & mask;
    return static_cast<std::uint8_t>(level * kFullLevel / mask);
}

std::vector<PaletteEntry> ComputeChannelRampPalette(const PixelFormatDescriptor &pfd) {
    std::vector<PaletteEntry> entries;
    if (pfd.colorBits == 0 || pfd.colorBits > kMaxPaletteColorBits)
        return entries;
    const std::uint32_t count = 1u << pfd.colorBits;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        entries.push_back({ChannelRampLevel(i, pfd.redBits, pfd.redShift),
                           ChannelRampLevel(i, pfd.greenBits, pfd.greenShift),
                           ChannelRampLevel(i, pfd.blueBits, pfd.blueShift), 0});
    return entries;
}
