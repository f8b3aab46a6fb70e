// An MD2 of chosen frame and vertex counts for timing the readers: a rippling helical tube.
#pragma once

#include "samplegen/Md2Model.h"

#include <cstdint>
#include <string>

constexpr std::int32_t kBenchmarkMinVertices = 16;

// 1 and the model in out, or 0 when the counts are outside 1 to 512 frames and 16 to 2048 vertices.
// About 2 x vertexCount triangles; 200 frames of 350 vertices make a file of about 300 KB.
std::int32_t BuildBenchmarkMd2(std::int32_t frameCount, std::int32_t vertexCount, Md2Model &out);
std::int32_t WriteBenchmarkMd2(const std::string &path, std::int32_t frameCount, std::int32_t vertexCount);
