// PCX image file as the skin reader uses it: 128-byte header, run-length lines, trailing palette.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pcx {

constexpr std::size_t kHeaderSize = 128;        // run-length data starts right after it
constexpr std::size_t kManufacturerOffset = 0;  // must be kManufacturer
constexpr std::size_t kVersionOffset = 1;       // must be kMaxVersion or below
constexpr std::size_t kBitsPerPixelOffset = 3;  // per plane; must be kBitsPerPixel
constexpr std::size_t kXMinOffset = 4;          // int16
constexpr std::size_t kYMinOffset = 6;          // int16
constexpr std::size_t kXMaxOffset = 8;          // int16; width = xmax - xmin + 1, in 16 bits
constexpr std::size_t kYMaxOffset = 10;         // int16; height = ymax - ymin + 1, in 16 bits
constexpr std::size_t kPlaneCountOffset = 65;   // must be kMaxPlanes or below
constexpr std::size_t kBytesPerLineOffset = 66; // int16; one decoded line is this x plane count
// Offset 2 (encoding) is not read: run-length encoding is assumed.

constexpr std::uint8_t kManufacturer = 10;
constexpr std::uint8_t kMaxVersion = 5;
constexpr std::uint8_t kBitsPerPixel = 8;
constexpr std::uint8_t kMaxPlanes = 1;

// A byte with both top bits set starts a run: its low six bits count, the next byte repeats.
constexpr std::uint8_t kRunFlags = 0xC0;
constexpr std::uint8_t kRunLengthMask = 0x3F;
// A run takes two bytes, so no data block can emit more than kRunLengthMask pixels per kRunSize bytes.
constexpr std::size_t kRunSize = 2;

// The last kPaletteAreaSize bytes: marker kPaletteMarker, then 256 x red, green, blue.
constexpr std::size_t kPaletteSize = 768;
constexpr std::size_t kPaletteAreaSize = 1 + kPaletteSize;
constexpr std::uint8_t kPaletteMarker = 12;

} // namespace pcx
