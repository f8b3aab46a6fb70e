// Decoding one MD2 frame's packed vertices to positions, with vector instructions where the processor has them.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>

namespace mesh {

// The ways of decoding a frame; each gives the same floats, byte times scale plus translate per axis
// (one multiply and one add, each rounded to single precision).
enum class FrameDecoder {
    Portable, // any processor: four vertices a step with SSE2 where the build has it, else one by one
    Avx2,     // processors with AVX2 only
    Avx512,   // processors with AVX-512 only
};

// True when this processor (and this build) runs decoder.
bool ProcessorRuns(FrameDecoder decoder);
// The fastest decoder this processor runs.
FrameDecoder FastestFrameDecoder();

// Writes out[0, count) from count packed vertices (four bytes each: x, y, z, normal index) and
// nothing past them; reads no byte past the count-th vertex.
void DecodeFrame(FrameDecoder decoder, const std::uint8_t *packed, std::int32_t count, const float scale[3],
                 const float translate[3], Vector3 *out);

} // namespace mesh
