// libFuzzer target: any bytes as a PCX file image; decoding must stay inside its blocks.
#include "mesh/ImageResult.h"
#include "mesh/PcxImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const std::uint8_t kEmpty = 0;
    CPcxImage image;
    if (image.Decode(size ? data : &kEmpty, static_cast<std::uint32_t>(size)) == kImageOk &&
        (image.width < 1 || image.height < 1 || !image.pixels || !image.palette))
        __builtin_trap();
    return 0;
}
