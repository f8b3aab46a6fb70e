// Every write is clipped to the image, so painting code may overreach an area's edges.
#include "samplegen/SkinCanvas.h"

// Sizes the pixel vector to width x height on construction and lets Fill paint through Set, so the
// one bounds test in Set covers both. A negative side becomes 0, which gives an image without
// pixels on which Set does nothing.
SkinCanvas::SkinCanvas(std::int32_t width, std::int32_t height, std::uint8_t background) {
    image.width = width > 0 ? width : 0;
    image.height = height > 0 ? height : 0;
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), background);
}

void SkinCanvas::Set(std::int32_t x, std::int32_t y, std::uint8_t index) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return;
    // Row by row: in an image 64 wide, (3, 2) is entry 2 x 64 + 3 = 131.
    image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
        index;
}

void SkinCanvas::Fill(const SkinRect &area, std::uint8_t index) {
    for (std::int32_t y = area.y; y < area.y + area.height; ++y)
        for (std::int32_t x = area.x; x < area.x + area.width; ++x)
            Set(x, y, index);
}
