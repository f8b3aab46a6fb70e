// The pixel format descriptor a view asks for, laid out as the window system's binding expects it.
#pragma once

#include <cstdint>

// Flag bits of PixelFormatDescriptor::flags.
constexpr std::uint32_t kPfdDoubleBuffer = 0x01;
constexpr std::uint32_t kPfdDrawToWindow = 0x04;
constexpr std::uint32_t kPfdSupportOpenGL = 0x20;
constexpr std::uint32_t kPfdNeedPalette = 0x80;

// Values of pixelType and layerType.
constexpr std::uint8_t kPfdTypeRgba = 0;
constexpr std::uint8_t kPfdTypeColorIndex = 1;
constexpr std::uint8_t kPfdMainPlane = 0;

// The binding's 40-byte record; every count is in bits.
struct PixelFormatDescriptor {
    std::uint16_t size;     // always sizeof(PixelFormatDescriptor), 40
    std::uint16_t version;  // always 1
    std::uint32_t flags;    // kPfd* bits
    std::uint8_t pixelType; // kPfdTypeRgba or kPfdTypeColorIndex
    std::uint8_t colorBits; // colour bits per pixel, without alpha
    std::uint8_t redBits;   // each channel's width and its bit position in a pixel;
    std::uint8_t redShift;  // a palette format uses them to build its ramps
    std::uint8_t greenBits;
    std::uint8_t greenShift;
    std::uint8_t blueBits;
    std::uint8_t blueShift;
    std::uint8_t alphaBits;
    std::uint8_t alphaShift;
    std::uint8_t accumBits;
    std::uint8_t accumRedBits;
    std::uint8_t accumGreenBits;
    std::uint8_t accumBlueBits;
    std::uint8_t accumAlphaBits;
    std::uint8_t depthBits;
    std::uint8_t stencilBits;
    std::uint8_t auxBuffers;
    std::uint8_t layerType; // kPfdMainPlane
    std::uint8_t reserved;
    std::uint32_t layerMask;
    std::uint32_t visibleMask;
    std::uint32_t damageMask;
};
static_assert(sizeof(PixelFormatDescriptor) == 40, "the binding's record is 40 bytes");

// What every editor view asks for: a double-buffered RGBA window format, 16 colour bits and
// a 16-bit depth buffer; every other field 0.
PixelFormatDescriptor ViewPixelFormat();
