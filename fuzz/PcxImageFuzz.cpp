// libFuzzer target: any bytes as a PCX file image; decoding stays inside its blocks and a success is usable.
#include "mesh/ImageResult.h"
#include "mesh/PcxImage.h"

#include <cstddef>
#include <cstdint>

namespace {

// What the skin loader relies on after kImageOk: a real size and both blocks, each as large as it claims.
bool ImageIsUsable(const CPcxImage &image) {
    if (image.width < 1 || image.height < 1 || !image.pixels || !image.palette)
        return false;
    const std::size_t pixelCount = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    volatile std::uint8_t sink = 0;
    sink = sink + image.pixels[pixelCount - 1];
    sink = sink + image.palette[CPaletteImage::kPaletteEntries * CPaletteImage::kBytesPerPaletteEntry - 1];
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Decode takes a 32-bit size; libFuzzer's inputs are far below that.
    static const std::uint8_t kEmpty = 0;
    CPcxImage image;
    const std::int32_t result = image.Decode(size ? data : &kEmpty, static_cast<std::uint32_t>(size));
    if (result == kImageOk && !ImageIsUsable(image))
        __builtin_trap();
    return 0;
}
