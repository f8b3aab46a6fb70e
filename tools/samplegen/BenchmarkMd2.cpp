// Vertex i winds round a helix, twelve to a turn, so that i, i + 1 and the vertices a turn later make the triangles.
#include "samplegen/BenchmarkMd2.h"

#include "samplegen/Md2FramePacker.h"
#include "samplegen/Md2Layout.h"
#include "samplegen/Md2Writer.h"
#include "samplegen/SampleVec3.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr std::int32_t kPerTurn = 12;
constexpr std::int32_t kSkinSize = 256;
constexpr float kRadius = 8.0f;
constexpr float kRisePerTurn = 3.0f;
constexpr float kRipple = 0.1f;

// Vertex 18 is 1.5 turns along, so it sits at angle 3 pi and height 4.5. The ripple varies the
// radius between 7.2 and 8.8.
SampleVec3 TubeVertex(std::int32_t i, std::int32_t frame, std::int32_t frameCount) {
    const float turn = static_cast<float>(i) / static_cast<float>(kPerTurn);
    const float angle = 2.0f * kPi * turn;
    const float height = kRisePerTurn * turn;
    // Dividing by frameCount, not frameCount - 1, leaves the last frame one step short of the
    // first, so a looped animation does not show the same pose twice.
    const float wave = 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(frameCount);
    const float radius = kRadius * (1.0f + kRipple * std::sin(wave + height));
    return {radius * std::cos(angle), radius * std::sin(angle), height};
}

// Expects the corners counter-clockwise from outside and swaps the last two. Each vertex has one
// texture coordinate at the same index, so one number serves both arrays.
void AddTriangle(Md2Model &model, std::int32_t a, std::int32_t b, std::int32_t c) {
    Md2Triangle triangle;
    // Seen from outside the tube these corners run clockwise, as the format has them.
    const std::int32_t corners[3] = {a, c, b};
    for (int k = 0; k < 3; ++k) {
        triangle.vertex[k] = static_cast<std::int16_t>(corners[k]);
        triangle.texCoord[k] = static_cast<std::int16_t>(corners[k]);
    }
    model.triangles.push_back(triangle);
}

} // namespace

std::int32_t BuildBenchmarkMd2(std::int32_t frameCount, std::int32_t vertexCount, Md2Model &out) {
    // The upper limit on vertices also keeps the indices within the 16 bits that AddTriangle casts
    // them to. A refusal leaves out untouched.
    if (frameCount < 1 || frameCount > md2::kMaxFrames || vertexCount < kBenchmarkMinVertices ||
        vertexCount > md2::kMaxVertices)
        return 0;
    Md2Model model;
    model.skinWidth = kSkinSize;
    model.skinHeight = kSkinSize;
    model.skinNames = {"bench.pcx"};
    // Rounded up, so a partly filled last turn gets its own row: 350 vertices make 30 turns.
    const std::int32_t turns = (vertexCount + kPerTurn - 1) / kPerTurn;
    for (std::int32_t i = 0; i < vertexCount; ++i) {
        // Column 11 gives 11 * 256 / 12 = 234, so s stays inside the skin.
        const std::int32_t s = (i % kPerTurn) * kSkinSize / kPerTurn;
        // With 30 turns the last row gives 29 * 255 / 30 = 246. Multiplying before dividing
        // matters, as the integer quotient alone would be 0.
        const std::int32_t t = (i / kPerTurn) * (kSkinSize - 1) / turns;
        model.texCoords.push_back({static_cast<std::int16_t>(s), static_cast<std::int16_t>(t)});
    }
    // Counter-clockwise from outside: i, i + 1, then the vertex above i + 1; i, the vertex above i + 1, above i.
    for (std::int32_t i = 0; i + kPerTurn + 1 < vertexCount; ++i) {
        // The loop's bound keeps i + 13 a valid vertex. The smallest tube, 16 vertices, gets i = 0
        // to 2 and so 6 triangles.
        AddTriangle(model, i, i + 1, i + kPerTurn + 1);
        AddTriangle(model, i, i + kPerTurn + 1, i + kPerTurn);
    }
    for (std::int32_t frame = 0; frame < frameCount; ++frame) {
        std::vector<SampleVec3> positions;
        for (std::int32_t i = 0; i < vertexCount; ++i)
            positions.push_back(TubeVertex(i, frame, frameCount));
        char name[16];
        std::snprintf(name, sizeof name, "bench%03d", static_cast<int>(frame));
        model.frames.push_back(PackMd2Frame(name, positions));
    }
    // out is replaced only now, once the model is complete.
    out = std::move(model);
    return 1;
}

std::int32_t WriteBenchmarkMd2(const std::string &path, std::int32_t frameCount, std::int32_t vertexCount) {
    Md2Model model;
    if (!BuildBenchmarkMd2(frameCount, vertexCount, model))
        return 0;
    return WriteMd2File(path, model);
}
