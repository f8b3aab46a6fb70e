// The seed corpora of the reader fuzz targets, built in memory from our own file writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FuzzSeed {
    std::string folder; // corpus of one target: "md2", "pcx" or "bones"
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// 1 and every seed in out, or 0 when a writer refused its model.
std::int32_t BuildFuzzSeeds(std::vector<FuzzSeed> &out);
