// The logical palette of a palette display: one colour per pixel value, by the format's channel ramps.
#pragma once

#include "glview/PixelFormat.h"

#include <cstdint>
#include <vector>

struct PaletteEntry {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t flags; // always 0: no entry is reserved
};

// Version of the logical palette record the binding takes.
constexpr std::uint16_t kLogicalPaletteVersion = 0x300;
// Palette formats index at most 256 colours; wider formats never need a palette.
constexpr std::uint8_t kMaxPaletteColorBits = 8;

class CLogicalPalette {
public:
    std::uint16_t version = kLogicalPaletteVersion;
    std::vector<PaletteEntry> entries;
};

// Level of one channel in pixel value index: ((index >> shift) & mask) * 255 / mask with
// mask = 2^bits - 1, truncating. A channel without bits (or wider than a palette index)
// has level 0.
std::uint8_t ChannelRampLevel(std::uint32_t index, std::uint8_t bits, std::uint8_t shift);

// 2^colorBits entries, each channel's ramp from pfd's bit counts and shifts; empty when
// colorBits is 0 or above kMaxPaletteColorBits.
std::vector<PaletteEntry> ComputeChannelRampPalette(const PixelFormatDescriptor &pfd);
