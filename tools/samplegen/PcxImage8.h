// An 8-bit palette image: one palette index per pixel, rows top to bottom, and 256 RGB entries.
#pragma once

#include "samplegen/PcxLayout.h"

#include <array>
#include <cstdint>
#include <vector>

struct PcxImage8 {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;                      // width x height, the first row first
    std::array<std::uint8_t, pcx::kPaletteSize> palette{}; // red, green, blue per entry
};
