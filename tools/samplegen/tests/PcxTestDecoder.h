// A strict 8-bit PCX decoder of the tests' own: runs must end with their line, and the data must end at the palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PcxTestImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerLine = 0;
    std::vector<std::uint8_t> pixels;
    std::array<std::uint8_t, 768> palette{};
};

// true and the image in out; false and the reason in error.
bool DecodePcxForTest(const std::vector<std::uint8_t> &bytes, PcxTestImage &out, std::string &error);
