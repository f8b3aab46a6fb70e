// Decodes line by line between the 128-byte header and the 769-byte palette tail, checking every length first.
#include "PcxTestDecoder.h"

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kTailSize = 769;

std::int32_t U16At(const std::vector<std::uint8_t> &bytes, std::size_t offset) {
    return bytes[offset] | (bytes[offset + 1] << 8);
}

bool Fail(std::string &error, const std::string &reason) {
    error = reason;
    return false;
}

} // namespace

bool DecodePcxForTest(const std::vector<std::uint8_t> &bytes, PcxTestImage &out, std::string &error) {
    if (bytes.size() < kHeaderSize + kTailSize)
        return Fail(error, "shorter than header and palette");
    if (bytes[0] != 10 || bytes[1] != 5 || bytes[2] != 1 || bytes[3] != 8 || bytes[65] != 1)
        return Fail(error, "not an 8-bit single-plane run-length version-5 header");
    const std::int32_t xmin = U16At(bytes, 4), ymin = U16At(bytes, 6), xmax = U16At(bytes, 8), ymax = U16At(bytes, 10);
    PcxTestImage image;
    image.width = xmax - xmin + 1;
    image.height = ymax - ymin + 1;
    image.bytesPerLine = U16At(bytes, 66);
    if (image.width < 1 || image.height < 1)
        return Fail(error, "empty window");
    if (image.bytesPerLine < image.width || image.bytesPerLine % 2 != 0)
        return Fail(error, "line length not even or shorter than the width");
    const std::size_t tail = bytes.size() - kTailSize;
    if (bytes[tail] != 12)
        return Fail(error, "palette marker missing");

    std::size_t at = kHeaderSize;
    image.pixels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (std::int32_t y = 0; y < image.height; ++y) {
        std::int32_t count = 0;
        while (count < image.bytesPerLine) {
            if (at >= tail)
                return Fail(error, "data ends inside line " + std::to_string(y));
            std::uint8_t value = bytes[at++];
            std::int32_t run = 1;
            if ((value & 0xC0) == 0xC0) {
                run = value & 0x3F;
                if (at >= tail)
                    return Fail(error, "run without its value");
                value = bytes[at++];
            }
            if (run == 0)
                return Fail(error, "empty run");
            if (count + run > image.bytesPerLine)
                return Fail(error, "run crosses the end of line " + std::to_string(y));
            for (std::int32_t k = 0; k < run; ++k, ++count)
                if (count < image.width)
                    image.pixels.push_back(value);
        }
    }
    if (at != tail)
        return Fail(error, "bytes left between the last line and the palette");
    for (std::size_t i = 0; i < image.palette.size(); ++i)
        image.palette[i] = bytes[tail + 1 + i];
    out = std::move(image);
    return true;
}
