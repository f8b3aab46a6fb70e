// Writes a whole file at once; 1 when every byte reached the file, 0 otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::int32_t WriteFileBytes(const std::string &path, const std::vector<std::uint8_t> &bytes);
std::int32_t WriteFileText(const std::string &path, const std::string &text);
