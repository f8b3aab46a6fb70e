// Each frame decoder against the plain byte x scale + translate, at every count its steps and tails meet.
#include "mesh/Md2FrameDecode.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

using mesh::FrameDecoder;

constexpr std::size_t kPackedVertexSize = 4;
// Vertices past the frame that no decoder may touch.
constexpr std::int32_t kGuardVertices = 4;
constexpr float kGuard = -7777.0f;

class FrameDecodeOfSize : public ::testing::TestWithParam<std::tuple<FrameDecoder, std::int32_t>> {};

TEST_P(FrameDecodeOfSize, GivesEveryVertexExactlyAndWritesNothingPastIt) {
    const FrameDecoder decoder = std::get<0>(GetParam());
    const std::int32_t count = std::get<1>(GetParam());
    if (!mesh::ProcessorRuns(decoder))
        GTEST_SKIP() << "this processor does not run that decoder";
    // Exactly count vertices of bytes, so that a read past them is a sanitizer's finding; every
    // byte value in turn, normal indices included, as a wrong lane would pick up one of them.
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(count) * kPackedVertexSize);
    for (std::size_t k = 0; k < packed.size(); ++k)
        packed[k] = static_cast<std::uint8_t>(k * 37 + 11);
    const float scale[3] = {0.37f, -1.25f, 0.0078125f};
    const float translate[3] = {-12.5f, 3.3f, 100.0f};
    std::vector<Vector3> out(static_cast<std::size_t>(count + kGuardVertices), Vector3{kGuard, kGuard, kGuard});

    mesh::DecodeFrame(decoder, packed.data(), count, scale, translate, out.data());

    for (std::int32_t j = 0; j < count; ++j) {
        const std::uint8_t *vertex = &packed[static_cast<std::size_t>(j) * kPackedVertexSize];
        EXPECT_EQ(out[j].x, static_cast<float>(vertex[0]) * scale[0] + translate[0]) << j;
        EXPECT_EQ(out[j].y, static_cast<float>(vertex[1]) * scale[1] + translate[1]) << j;
        EXPECT_EQ(out[j].z, static_cast<float>(vertex[2]) * scale[2] + translate[2]) << j;
    }
    for (std::int32_t j = count; j < count + kGuardVertices; ++j) {
        EXPECT_EQ(out[j].x, kGuard) << j;
        EXPECT_EQ(out[j].y, kGuard) << j;
        EXPECT_EQ(out[j].z, kGuard) << j;
    }
}

// Up to past two of the widest steps, and a sample model's frame.
INSTANTIATE_TEST_SUITE_P(Counts, FrameDecodeOfSize,
                         ::testing::Combine(::testing::Values(FrameDecoder::Portable, FrameDecoder::Avx2,
                                                              FrameDecoder::Avx512),
                                            ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 350)));

// A scale and translation that round differently fused than multiplied then added: the vector steps
// must not fuse them, or a vertex would differ by a bit from one decoded one by one.
TEST(FrameDecode, RoundsTheMultiplyAndTheAddEachOnItsOwn) {
    // 255 x scale is 255 + 2^-15 once rounded, 255 + 255 x 2^-23 unrounded: 0 added apart, -2^-23 fused.
    const float scale[3] = {1.0f + std::ldexp(1.0f, -23), 0.1f, 3.0f};
    const float translate[3] = {-(255.0f + std::ldexp(1.0f, -15)), -25.5f, 0.3f};
    std::vector<std::uint8_t> packed;
    for (int j = 0; j < 9; ++j)
        packed.insert(packed.end(), {255, 255, static_cast<std::uint8_t>(j), 0});
    const std::int32_t count = static_cast<std::int32_t>(packed.size() / kPackedVertexSize);
    for (FrameDecoder decoder : {FrameDecoder::Portable, FrameDecoder::Avx2, FrameDecoder::Avx512}) {
        if (!mesh::ProcessorRuns(decoder))
            continue;
        std::vector<Vector3> out(static_cast<std::size_t>(count));
        mesh::DecodeFrame(decoder, packed.data(), count, scale, translate, out.data());
        for (std::int32_t j = 0; j < count; ++j) {
            volatile float product = 255.0f * scale[0]; // rounded before the add
            EXPECT_EQ(out[j].x, product + translate[0]) << j;
        }
    }
}

} // namespace
