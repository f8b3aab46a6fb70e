// PCX encoding: each line run-length encoded on its own, padded to an even length.
#include "samplegen/PcxWriter.h"

#include "samplegen/ByteSink.h"
#include "samplegen/FileOutput.h"
#include "samplegen/PcxLayout.h"

#include <array>
#include <cstddef>

namespace {

// Turns a palette image into PCX bytes. EncodePcx checks the image, then PutHeader, one PutLine
// per row and the palette tail append to the same ByteSink, so the order of these calls is the
// layout of the file. WritePcxFile encodes into a buffer of its own and goes on to write only if
// that succeeded.
void PutU16At(std::array<std::uint8_t, pcx::kHeaderSize> &header, std::int32_t offset, std::int32_t value) {
    // Low byte first: 319 is 0x013F and is stored as 3F 01.
    header[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
    header[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Fields the layout does not name (the EGA palette, the reserved byte, the screen size) stay zero.
void PutHeader(ByteSink &sink, const PcxImage8 &image, std::int32_t bytesPerLine) {
    std::array<std::uint8_t, pcx::kHeaderSize> header{};
    header[pcx::kManufacturerOffset] = pcx::kManufacturer;
    header[pcx::kVersionOffset] = pcx::kVersion;
    header[pcx::kEncodingOffset] = pcx::kRunLengthEncoding;
    header[pcx::kBitsPerPixelOffset] = pcx::kBitsPerPixel;
    PutU16At(header, pcx::kWindowOffset + 4, image.width - 1);  // xmax; xmin and ymin stay 0
    PutU16At(header, pcx::kWindowOffset + 6, image.height - 1); // ymax
    PutU16At(header, pcx::kDpiOffset, pcx::kDotsPerInch);
    PutU16At(header, pcx::kDpiOffset + 2, pcx::kDotsPerInch);
    header[pcx::kPlaneCountOffset] = pcx::kPlaneCount;
    PutU16At(header, pcx::kBytesPerLineOffset, bytesPerLine);
    PutU16At(header, pcx::kPaletteInfoOffset, pcx::kColourPaletteInfo);
    for (std::uint8_t byte : header)
        sink.PutU8(byte);
}

// Runs stop at the end of the line: readers may restart their count there.
void PutLine(ByteSink &sink, const std::uint8_t *line, std::int32_t length) {
    std::int32_t at = 0;
    while (at < length) {
        const std::uint8_t value = line[at];
        std::int32_t run = 1;
        // The limit keeps the count within six bits, so 100 equal pixels become a run of 63 and a
        // run of 37.
        while (at + run < length && run < pcx::kLongestRun && line[at + run] == value)
            ++run;
        // A lone 0x41 goes out as itself, but a lone 0xC5 becomes C1 C5, since a reader would take
        // a bare C5 as a run of five.
        if (run > 1 || (value & pcx::kRunMarker) == pcx::kRunMarker)
            sink.PutU8(static_cast<std::uint8_t>(pcx::kRunMarker | run));
        sink.PutU8(value);
        at += run;
    }
}

} // namespace

std::int32_t EncodePcx(const PcxImage8 &image, std::vector<std::uint8_t> &out) {
    if (image.width < 1 || image.width > pcx::kMaxSide || image.height < 1 || image.height > pcx::kMaxSide)
        return 0;
    // The row loop indexes pixels from width and height alone, so this equality is what keeps its
    // reads inside the vector.
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return 0;
    // An odd width gains one byte, so 5 gives 6 while 6 stays 6.
    const std::int32_t bytesPerLine = image.width + image.width % 2;

    ByteSink sink;
    PutHeader(sink, image, bytesPerLine);
    // Zeroed once for all rows: the copy below touches only the first width bytes, so the pad byte
    // of an odd width stays 0.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(bytesPerLine), 0);
    for (std::int32_t y = 0; y < image.height; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        for (std::int32_t x = 0; x < image.width; ++x)
            line[static_cast<std::size_t>(x)] = image.pixels[rowStart + static_cast<std::size_t>(x)];
        PutLine(sink, line.data(), bytesPerLine);
    }
    sink.PutU8(pcx::kPaletteMarker);
    for (std::uint8_t value : image.palette)
        sink.PutU8(value);

    out.swap(sink.Bytes());
    return 1;
}

std::int32_t WritePcxFile(const std::string &path, const PcxImage8 &image) {
    std::vector<std::uint8_t> bytes;
    if (!EncodePcx(image, bytes))
        return 0;
    return WriteFileBytes(path, bytes);
}
