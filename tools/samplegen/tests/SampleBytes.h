// The generator's sample files, built once per test program and looked up by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

const std::vector<std::uint8_t> &SampleBytes(const std::string &name);
