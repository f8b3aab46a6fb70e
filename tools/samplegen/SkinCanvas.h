// A palette image being painted: clipped pixel writes and rectangle fills.
#pragma once

#include "samplegen/PcxImage8.h"
#include "samplegen/RingStack.h"

#include <cstdint>

class SkinCanvas {
public:
    SkinCanvas(std::int32_t width, std::int32_t height, std::uint8_t background);

    // Pixels outside the image are ignored.
    void Set(std::int32_t x, std::int32_t y, std::uint8_t index);
    void Fill(const SkinRect &area, std::uint8_t index);

    PcxImage8 &Image() { return image; }

private:
    PcxImage8 image;
};
