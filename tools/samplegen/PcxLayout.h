// The 8-bit PCX layout as written here: header fields, run bytes and the palette tail.
#pragma once

#include <cstdint>

namespace pcx {

constexpr std::int32_t kHeaderSize = 128;
// Header fields by offset (16-bit fields little-endian).
constexpr std::int32_t kManufacturerOffset = 0; // always 10
constexpr std::int32_t kVersionOffset = 1;      // 5: the version that carries a 256-colour palette tail
constexpr std::int32_t kEncodingOffset = 2;     // 1: run-length encoded
constexpr std::int32_t kBitsPerPixelOffset = 3; // per plane
constexpr std::int32_t kWindowOffset = 4;       // xmin, ymin, xmax, ymax: inclusive pixel bounds
constexpr std::int32_t kDpiOffset = 12;         // horizontal, vertical
constexpr std::int32_t kPlaneCountOffset = 65;
constexpr std::int32_t kBytesPerLineOffset = 66; // per plane, always even
constexpr std::int32_t kPaletteInfoOffset = 68;  // 1: colour

constexpr std::uint8_t kManufacturer = 10;
constexpr std::uint8_t kVersion = 5;
constexpr std::uint8_t kRunLengthEncoding = 1;
constexpr std::uint8_t kBitsPerPixel = 8;
constexpr std::uint8_t kPlaneCount = 1;
constexpr std::uint16_t kColourPaletteInfo = 1;
constexpr std::uint16_t kDotsPerInch = 72;

// A byte with both top bits set is a run: its low six bits count how often the next byte repeats.
// Any value of 0xC0 or more must therefore be written as a run, even a run of one.
constexpr std::uint8_t kRunMarker = 0xC0;
constexpr std::uint8_t kRunLengthMask = 0x3F;
constexpr std::int32_t kLongestRun = kRunLengthMask; // the most one run byte can count

// The file ends in a marker byte and 256 red, green, blue triples.
constexpr std::uint8_t kPaletteMarker = 12;
constexpr std::int32_t kPaletteSize = 768;

// Sides are stored as 16-bit bounds; many readers take them as signed, and the even line length must fit too.
constexpr std::int32_t kMaxSide = 32766;

} // namespace pcx
