// MD2 writer: header counts and offsets against the file's real layout, field placement, limits, frame packing.
#include "Md2TestReader.h"

#include "samplegen/BenchmarkMd2.h"
#include "samplegen/CrateSample.h"
#include "samplegen/FigureSample.h"
#include "samplegen/Md2FramePacker.h"
#include "samplegen/Md2Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Only for counts the builder accepts: a refusal is recorded as a test failure, but the model is
// still returned.
Md2Model Benchmark(std::int32_t frames, std::int32_t vertices) {
    Md2Model model;
    EXPECT_EQ(BuildBenchmarkMd2(frames, vertices, model), 1);
    return model;
}

// Takes its own copy, so the model passed in keeps its setting.
Md2Model WithoutGlCommands(Md2Model model) {
    model.writeGlCommands = false;
    return model;
}

// Holds a function and not a finished model, so the model is built when its test runs and not when
// the tests are registered.
struct ModelCase {
    const char *name;
    std::function<Md2Model()> build;
};

class Md2Layout : public ::testing::TestWithParam<ModelCase> {};

// Writes the model and reads it back with the tests' own reader, then compares the result with the
// model and with the layout worked out here.
TEST_P(Md2Layout, HeaderCountsAndOffsetsDescribeTheFile) {
    const Md2Model model = GetParam().build();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(SerializeMd2(model, Md2Limits::Enforce, bytes), 1);
    Md2TestFile file;
    std::string error;
    ASSERT_TRUE(ReadMd2ForTest(bytes, file, error)) << error;

    // The limits refuse a model without frames, so after the ASSERT above there is a first one.
    const auto vertices = static_cast<std::int32_t>(model.frames.front().vertices.size());
    // The letters I, D, P, 2 are the bytes 49 44 50 32; read low byte first, they make this
    // number.
    EXPECT_EQ(file.Field(md2field::Identifier), 0x32504449); // "IDP2"
    EXPECT_EQ(file.Field(md2field::Version), 8);
    EXPECT_EQ(file.Field(md2field::SkinWidth), model.skinWidth);
    EXPECT_EQ(file.Field(md2field::SkinHeight), model.skinHeight);
    EXPECT_EQ(file.Field(md2field::FrameSize), 40 + 4 * vertices);
    EXPECT_EQ(file.Field(md2field::VertexCount), vertices);
    EXPECT_EQ(file.skinNames, model.skinNames);
    EXPECT_EQ(file.texCoords.size(), model.texCoords.size());
    EXPECT_EQ(file.triangles.size(), model.triangles.size());
    EXPECT_EQ(file.frames.size(), model.frames.size());

    // The sections follow one another without gaps in the order skins, texture coordinates, triangles,
    // frames, GL commands; the end offset is the file size.
    const std::int32_t expected[] = {
        68,
        68 + 64 * file.Field(md2field::SkinCount),
        file.Field(md2field::TexCoordsOffset) + 4 * file.Field(md2field::TexCoordCount),
        file.Field(md2field::TrianglesOffset) + 12 * file.Field(md2field::TriangleCount),
        file.Field(md2field::FramesOffset) + file.Field(md2field::FrameSize) * file.Field(md2field::FrameCount),
        file.Field(md2field::GlCommandsOffset) + 4 * file.Field(md2field::GlCommandCount),
    };
    // The six offset fields follow one another in the header, so one loop covers them, the end
    // offset included. Each expected value builds on the offset before it: with one skin, the
    // texture coordinates must start at 68 + 64 = 132.
    for (int section = 0; section < 6; ++section)
        EXPECT_EQ(file.Field(md2field::SkinsOffset + section), expected[section]) << "offset field " << section;
    EXPECT_EQ(static_cast<std::size_t>(file.Field(md2field::EndOffset)), bytes.size());

    for (std::size_t i = 0; i < model.triangles.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k) {
            // Compared corner by corner, since a changed order could turn a face round.
            EXPECT_EQ(file.triangles[i][k], model.triangles[i].vertex[k]);
            EXPECT_EQ(file.triangles[i][k + 3], model.triangles[i].texCoord[k]);
        }
    // The reader cuts a name at its first zero byte, so fewer than 16 characters means the field
    // in the file has its terminator.
    for (const Md2TestFile::Frame &frame : file.frames)
        EXPECT_LT(frame.name.size(), 16u);
}

TEST_P(Md2Layout, GlCommandListIsStripsOfValidVerticesEndingInZero) {
    const Md2Model model = GetParam().build();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(SerializeMd2(model, Md2Limits::Enforce, bytes), 1);
    Md2TestFile file;
    std::string error;
    ASSERT_TRUE(ReadMd2ForTest(bytes, file, error)) << error;

    const std::vector<std::int32_t> &words = file.glCommandWords;
    std::size_t at = 0, strips = 0;
    while (at < words.size() && words[at] != 0) {
        // The sign tells a strip from a fan in MD2; only the number of vertices matters here.
        const std::int32_t count = std::abs(words[at++]);
        ASSERT_GE(count, 3);
        // Each vertex takes three words: s, t and the vertex index. A strip of three vertices is 1
        // + 9 = 10 words. This must stop the test, because the loop below would read past the
        // list.
        ASSERT_LE(at + 3 * static_cast<std::size_t>(count), words.size());
        for (std::int32_t v = 0; v < count; ++v, at += 3) {
            float s = 0, t = 0;
            // s and t are floats whose bits are kept in integer words, so they are copied and not
            // converted.
            std::memcpy(&s, &words[at], 4);
            std::memcpy(&t, &words[at + 1], 4);
            EXPECT_GE(s, 0.0f);
            EXPECT_LE(s, 1.0f);
            EXPECT_GE(t, 0.0f);
            EXPECT_LE(t, 1.0f);
            EXPECT_GE(words[at + 2], 0);
            EXPECT_LT(words[at + 2], file.Field(md2field::VertexCount));
        }
        ++strips;
    }
    // The loop stops on the first zero, which must be the last word. An empty list fails, and so
    // does one that runs out without a zero.
    ASSERT_EQ(at + 1, words.size()) << "the list must end in exactly one zero word";
    // Expects one strip for each triangle. A model without GL commands still has the closing zero,
    // but no strips.
    EXPECT_EQ(strips, model.writeGlCommands ? model.triangles.size() : 0u);
}

// Covers two samples, a large and a minimal benchmark, and a file with its GL commands switched
// off. 16 vertices are the fewest the benchmark builder takes; a test below has it refuse 15.
INSTANTIATE_TEST_SUITE_P(Models, Md2Layout,
                         ::testing::Values(ModelCase{"Figure", BuildFigureModel}, ModelCase{"Crate", BuildCrateModel},
                                           ModelCase{"Benchmark", [] { return Benchmark(200, 350); }},
                                           ModelCase{"SmallestBenchmark", [] { return Benchmark(1, 16); }},
                                           ModelCase{"NoGlCommands",
                                                     [] { return WithoutGlCommands(BuildCrateModel()); }}),
                         [](const auto &info) { return std::string(info.param.name); });

// A model of three vertices and one triangle in two frames, with every value distinct.
Md2Model TinyModel() {
    Md2Model model;
    model.skinWidth = 8;
    model.skinHeight = 4;
    model.skinNames = {"skin.pcx"};
    model.texCoords = {{1, 2}, {3, 4}, {5, 6}};
    Md2Triangle triangle;
    // The two index orders differ from each other and from 0, 1, 2, so mixing up the two halves or
    // sorting them would show.
    triangle.vertex = {0, 2, 1};
    triangle.texCoord = {2, 0, 1};
    model.triangles = {triangle};
    // A second frame makes the reader step over a whole first one, so a wrong frame size shows in
    // its name and vertices.
    for (int f = 0; f < 2; ++f) {
        Md2Frame frame;
        frame.name = "f" + std::to_string(f);
        // Each axis has its own scale and translate, so swapped axes give wrong positions.
        frame.scale = {0.5f, 1.0f, 2.0f};
        frame.translate = {-10.0f, 0.0f, 1.0f};
        frame.vertices = {{{0, 1, 2}, 3}, {{200, 5, 6}, 7}, {{255, 9, 10}, 11}};
        model.frames.push_back(frame);
    }
    return model;
}

TEST(Md2Writer, PlacesEveryFieldWhereTheFormatHasIt) {
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(SerializeMd2(TinyModel(), Md2Limits::Enforce, bytes), 1);
    Md2TestFile file;
    std::string error;
    ASSERT_TRUE(ReadMd2ForTest(bytes, file, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "IDP2");
    ASSERT_EQ(file.texCoords.size(), 3u);
    EXPECT_EQ(file.texCoords[2][0], 5);
    EXPECT_EQ(file.texCoords[2][1], 6);
    EXPECT_EQ(file.triangles[0], (std::array<std::int16_t, 6>{0, 2, 1, 2, 0, 1}));
    ASSERT_EQ(file.frames.size(), 2u);
    EXPECT_EQ(file.frames[1].name, "f1");
    // The three coordinates come first, and the vertex's fourth value is the last byte.
    EXPECT_EQ(file.frames[1].packed[1], (std::array<std::uint8_t, 4>{200, 5, 6, 7}));
    // 200 x 0.5 - 10 = 90; a packed 0 gives the translate itself.
    EXPECT_FLOAT_EQ(file.frames[0].positions[1][0], 90.0f);
    EXPECT_FLOAT_EQ(file.frames[0].positions[0][0], -10.0f);
    // The third vertex has z packed as 10, which gives 10 x 2 + 1 = 21.
    EXPECT_FLOAT_EQ(file.frames[0].positions[2][2], 21.0f);
}

// One change to the tiny model and the result it must give in each mode: 1 for written, 0 for
// refused.
struct LimitCase {
    const char *name;
    std::function<void(Md2Model &)> change;
    std::int32_t enforced; // result with the limits enforced
    std::int32_t ignored;  // result with the limits ignored
};

// Changes all frames alike, because frames with different vertex counts are refused in both modes
// and would hide the limit under test.
void ResizeVertices(Md2Model &model, std::size_t count) {
    for (Md2Frame &frame : model.frames)
        frame.vertices.resize(count);
}

class Md2WriterLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Md2WriterLimits, RefusesWhatTheFormatCannotHold) {
    Md2Model model = TinyModel();
    GetParam().change(model);
    std::vector<std::uint8_t> enforced, ignored;
    EXPECT_EQ(SerializeMd2(model, Md2Limits::Enforce, enforced), GetParam().enforced);
    // A refused model must leave the output empty, and an accepted one must not.
    EXPECT_EQ(enforced.empty(), GetParam().enforced == 0);
    EXPECT_EQ(SerializeMd2(model, Md2Limits::Ignore, ignored), GetParam().ignored);
    if (GetParam().ignored) {
        // Even past the limits the header describes the file exactly.
        ASSERT_GE(ignored.size(), 68u);
        std::int32_t end = 0;
        // The end offset is the last of the seventeen fields, at 16 x 4 = 64. It is read straight
        // from the bytes because ReadMd2ForTest rejects some of these files, such as the one whose
        // vertex index is out of range.
        std::memcpy(&end, &ignored[64], 4);
        EXPECT_EQ(static_cast<std::size_t>(end), ignored.size());
    }
}

// Limits are tested at the last allowed value or one past it: 2048 vertices pass, 2049 do not. A
// skin name of 63 characters leaves room for the zero in its 64 bytes. Frames that disagree are
// refused even with limits ignored, since the header has a single vertex count and frame size for
// all of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, Md2WriterLimits,
    ::testing::Values(LimitCase{"VerticesAtLimit", [](Md2Model &m) { ResizeVertices(m, 2048); }, 1, 1},
                      LimitCase{"VerticesPastLimit", [](Md2Model &m) { ResizeVertices(m, 2049); }, 0, 1},
                      LimitCase{"SkinsAtLimit", [](Md2Model &m) { m.skinNames.resize(32, "s"); }, 1, 1},
                      LimitCase{"SkinsPastLimit", [](Md2Model &m) { m.skinNames.resize(33, "s"); }, 0, 1},
                      LimitCase{"LongestSkinName", [](Md2Model &m) { m.skinNames[0] = std::string(63, 'n'); }, 1, 1},
                      LimitCase{"SkinNameTooLong", [](Md2Model &m) { m.skinNames[0] = std::string(64, 'n'); }, 0, 1},
                      LimitCase{"FrameNameTooLong", [](Md2Model &m) { m.frames[0].name = std::string(16, 'n'); }, 0, 1},
                      LimitCase{"FramesPastLimit", [](Md2Model &m) { m.frames.resize(513, m.frames[0]); }, 0, 1},
                      LimitCase{"TrianglesPastLimit", [](Md2Model &m) { m.triangles.resize(4097, m.triangles[0]); }, 0,
                                1},
                      LimitCase{"TexCoordsPastLimit", [](Md2Model &m) { m.texCoords.resize(2049); }, 0, 1},
                      LimitCase{"VertexIndexOutOfRange", [](Md2Model &m) { m.triangles[0].vertex[1] = 3; }, 0, 1},
                      LimitCase{"NegativeTexCoordIndex", [](Md2Model &m) { m.triangles[0].texCoord[2] = -1; }, 0, 1},
                      LimitCase{"NoSkinSize", [](Md2Model &m) { m.skinWidth = 0; }, 0, 1},
                      LimitCase{"NoFrames", [](Md2Model &m) { m.frames.clear(); }, 0, 1},
                      LimitCase{"FramesDisagree", [](Md2Model &m) { m.frames[1].vertices.pop_back(); }, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct PackCase {
    const char *name;
    std::vector<SampleVec3> positions;
};

class Md2FramePacking : public ::testing::TestWithParam<PackCase> {};

// Packs the positions, decodes them as a reader would and compares each axis separately, since
// each has its own scale and translate.
TEST_P(Md2FramePacking, DecodesWithinHalfAStepAndSpansTheBytes) {
    const std::vector<SampleVec3> &positions = GetParam().positions;
    const Md2Frame frame = PackMd2Frame("pack", positions);
    ASSERT_EQ(frame.vertices.size(), positions.size());
    for (int axis = 0; axis < 3; ++axis) {
        std::uint8_t low = 255, high = 0;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const float want = axis == 0 ? positions[i].x : axis == 1 ? positions[i].y : positions[i].z;
            const std::uint8_t byte = frame.vertices[i].coord[static_cast<std::size_t>(axis)];
            const float got =
                byte * frame.scale[static_cast<std::size_t>(axis)] + frame.translate[static_cast<std::size_t>(axis)];
            // Rounding to the nearest byte is off by half a step at most; the small extra allows
            // for float rounding. In FlatInZ, x runs from -3 to 10, so a step is 13 / 255, about
            // 0.051, and the error may be about 0.025.
            EXPECT_NEAR(got, want, frame.scale[static_cast<std::size_t>(axis)] * 0.5f + 1e-5f) << "axis " << axis;
            low = std::min(low, byte);
            high = std::max(high, byte);
        }
        // The smallest coordinate must pack to 0, which makes translate the lower edge of the
        // frame.
        EXPECT_EQ(low, 0) << "axis " << axis;
        // A flat axis has scale 0 and every byte 0; any other spans the whole byte range.
        EXPECT_EQ(high, frame.scale[static_cast<std::size_t>(axis)] > 0.0f ? 255 : 0) << "axis " << axis;
    }
}

// A single point is flat on all three axes, the second case on one, the third on none, so both
// outcomes of the scale check occur.
INSTANTIATE_TEST_SUITE_P(Cases, Md2FramePacking,
                         ::testing::Values(PackCase{"OnePoint", {{3.5f, -2.0f, 7.0f}}},
                                           PackCase{"FlatInZ", {{0, 0, 4}, {10, -5, 4}, {-3, 2, 4}}},
                                           PackCase{"Spread",
                                                    {{-22, 0.1f, 8}, {25.5f, -7, -8}, {1, 1, 1}, {0.3f, 6, -2}}}),
                         [](const auto &info) { return std::string(info.param.name); });

// The frames alone take 200 x (40 + 4 x 350) = 288000 bytes; the upper bound leaves about 52000
// for the header and the other sections.
TEST(BenchmarkMd2, TwoHundredFramesOfThreeHundredFiftyVerticesMakeAboutThreeHundredKilobytes) {
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(SerializeMd2(Benchmark(200, 350), Md2Limits::Enforce, bytes), 1);
    EXPECT_GT(bytes.size(), 270000u);
    EXPECT_LT(bytes.size(), 340000u);
}

TEST(BenchmarkMd2, RefusesCountsOutsideTheFormat) {
    Md2Model model;
    // Each pair is one step outside a single bound: frames may run from 1 to 512 and vertices from
    // 16 to 2048.
    for (auto counts : {std::pair{0, 350}, std::pair{513, 350}, std::pair{200, 15}, std::pair{200, 2049}})
        EXPECT_EQ(BuildBenchmarkMd2(counts.first, counts.second, model), 0) << counts.first << " x " << counts.second;
    // Both upper bounds at once must still be accepted, and the model must really have that size.
    EXPECT_EQ(BuildBenchmarkMd2(512, 2048, model), 1);
    EXPECT_EQ(model.frames.size(), 512u);
    EXPECT_EQ(model.frames.front().vertices.size(), 2048u);
}

} // namespace
