// Encodes an 8-bit palette image as a version-5 run-length PCX file with its 769-byte palette tail.
#pragma once

#include "samplegen/PcxImage8.h"

#include <cstdint>
#include <string>
#include <vector>

// 1 and the file image in out; 0 (out untouched) when a side is outside 1 to 32766 or the pixel count disagrees.
std::int32_t EncodePcx(const PcxImage8 &image, std::vector<std::uint8_t> &out);
std::int32_t WritePcxFile(const std::string &path, const PcxImage8 &image);
