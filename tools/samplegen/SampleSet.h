// The files of the samples folder, built in memory: the figure's mesh, skin and bones, and the prop's mesh and skin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SampleFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// 1 and every file in out, or 0 when one of them could not be encoded.
std::int32_t BuildSampleSet(std::vector<SampleFile> &out);
