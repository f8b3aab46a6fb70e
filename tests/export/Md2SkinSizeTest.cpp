// Texture coordinates moved to the written skin's size: half and double the source's, no skin, a 24-bit skin.
#include <gtest/gtest.h>

#include "ExportFixtures.h"
#include "Md2FileView.h"
#include "PcxBuilder.h"
#include "anim/Animation.h"
#include "export/Md2ObjectExport.h"
#include "export/Md2SkinSize.h"
#include "export/Md2Writer.h"
#include "mesh/Model.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace exporttest;

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kSourceWidth = 64;
constexpr std::int32_t kSourceHeight = 32;

// The source skin's colours in blocks of 2 x 2 texels, so that a skin of half its size holds them too.
std::uint8_t SourceIndex(std::int32_t s, std::int32_t t) {
    return static_cast<std::uint8_t>((s / 2) * 7 + (t / 2) * 13 + 1);
}

// Every pixel a run of one, so that any index can be written.
std::vector<std::uint8_t> Pcx(int width, int height, const std::function<std::uint8_t(int, int)> &index) {
    PcxDescription d = PcxDescription::Sized(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            d.data.push_back(0xC1);
            d.data.push_back(index(x, y));
        }
    return d.Build();
}

std::vector<std::uint8_t> Bytes(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The octahedron on its 64 x 32 skin, with one more triangle whose texels lie on and past the
// skin's far edges, written as the source MD2 (header size given, or 0 x 0) and loaded as a model.
class SkinSizeExport : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("marovex-skin-size-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string Write(const std::string &name, const std::vector<std::uint8_t> &bytes) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        return path;
    }

    void LoadSource(std::int32_t headerWidth, std::int32_t headerHeight) {
        source = Octahedron(1);
        source.triangles.push_back({{0, 2, 3}, {{kSourceWidth, kSourceHeight}, {1, 1}, {kSourceWidth - 1, 30}}});
        source.skinWidth = headerWidth;
        source.skinHeight = headerHeight;
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(EncodeMd2(source, Md2BoxMode::PerFrame, bytes).Ok());
        ASSERT_EQ(model.LoadModel(Write("source.md2", bytes)), 1);
        ASSERT_EQ(model.mesh.skinWidth, headerWidth);
    }

    // The model exported with the skin named (none when empty); the file's bytes.
    std::vector<std::uint8_t> Export(const std::string &skin) {
        model.skinPath = skin;
        const anim::CAnimation animation;
        const Md2ExportCheck planned =
            PlanMd2Export(model, AnimationFrames(animation, model), {}, (folder / "out.md2").string(), plan);
        EXPECT_TRUE(planned.Ok()) << planned.message;
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(EncodeMd2(plan.model, Md2BoxMode::PerFrame, bytes).Ok());
        return bytes;
    }

    fs::path folder;
    Md2ExportModel source;
    CModel model;
    Md2ExportPlan plan;
};

struct ScaleCase {
    const char *name;
    std::int32_t width, height; // the skin written
};

void PrintTo(const ScaleCase &c, std::ostream *os) { *os << c.name; }

class ScaledSkin : public SkinSizeExport, public ::testing::WithParamInterface<ScaleCase> {};

// Every corner that lies on the source skin shows the same colour on the written skin, both by
// its coordinate in the list and by its GL command's fractions; the rest are held inside it.
TEST_P(ScaledSkin, EveryCornerKeepsItsColourAndStaysInsideTheSkin) {
    const ScaleCase &c = GetParam();
    LoadSource(kSourceWidth, kSourceHeight);
    const double scale = static_cast<double>(c.width) / kSourceWidth;
    // Half size: the block's first texel; double: each source texel twice in each direction.
    const auto written = [scale](int x, int y) {
        return SourceIndex(static_cast<std::int32_t>(x / scale), static_cast<std::int32_t>(y / scale));
    };
    const std::string skin = Write("skin.pcx", Pcx(c.width, c.height, written));
    const std::vector<std::uint8_t> bytes = Export(skin);
    const Md2FileView file(bytes);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.header.skinWidth, c.width);
    EXPECT_EQ(file.header.skinHeight, c.height);
    EXPECT_TRUE(plan.warnings.empty());

    ASSERT_EQ(file.triangles.size(), source.triangles.size());
    std::int32_t compared = 0;
    for (std::size_t n = 0; n < source.triangles.size(); ++n) {
        for (int k = 0; k < 3; ++k) {
            // The file's corner k is the mesh triangle's corner 2 - k.
            const MeshTexel from = source.triangles[n].texel[2 - k];
            const auto &to = file.texCoords[file.triangles[n].texCoord[k]];
            ASSERT_GE(to[0], 0);
            ASSERT_LT(to[0], c.width);
            ASSERT_GE(to[1], 0);
            ASSERT_LT(to[1], c.height);
            if (from.s >= kSourceWidth || from.t >= kSourceHeight) {
                EXPECT_EQ(to[0], c.width - 1);
                EXPECT_EQ(to[1], c.height - 1);
                continue;
            }
            EXPECT_EQ(written(to[0], to[1]), SourceIndex(from.s, from.t))
                << "triangle " << n << " corner " << k << ": (" << from.s << ", " << from.t << ") to (" << to[0] << ", "
                << to[1] << ")";
            ++compared;
        }
    }
    EXPECT_EQ(compared, 3 * 8 + 2);
    for (const GlCommand &command : file.glCommands)
        for (const GlCorner &corner : command.corners) {
            ASSERT_GE(corner.s, 0.0f);
            ASSERT_LT(corner.s, 1.0f);
            ASSERT_GE(corner.t, 0.0f);
            ASSERT_LT(corner.t, 1.0f);
            const int x = static_cast<int>(std::lround(corner.s * c.width));
            const int y = static_cast<int>(std::lround(corner.t * c.height));
            EXPECT_TRUE(std::find(file.texCoords.begin(), file.texCoords.end(),
                                  std::array<std::int16_t, 2>{static_cast<std::int16_t>(x),
                                                              static_cast<std::int16_t>(y)}) != file.texCoords.end())
                << corner.s << ", " << corner.t;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledSkin,
                         ::testing::Values(ScaleCase{"Half", kSourceWidth / 2, kSourceHeight / 2},
                                           ScaleCase{"Same", kSourceWidth, kSourceHeight},
                                           ScaleCase{"Double", kSourceWidth * 2, kSourceHeight * 2}),
                         [](const ::testing::TestParamInfo<ScaleCase> &info) { return std::string(info.param.name); });

struct UnusableSkinCase {
    const char *name;
    bool skinNamed;             // a 24-bit PCX is named as the skin, else none is
    std::int32_t header;        // the source's header size: 64 x 32, or 0 x 0
    std::int32_t width, height; // the size written
};

void PrintTo(const UnusableSkinCase &c, std::ostream *os) { *os << c.name; }

class UnusableSkin : public SkinSizeExport, public ::testing::WithParamInterface<UnusableSkinCase> {};

// Without an 8-bit skin the file takes the source's size (the smallest that holds every texel
// when the source gives none), its texels as they were, and fractions of that size in the GL
// commands, never raw pixels; a 24-bit skin is warned about by name.
TEST_P(UnusableSkin, TheFileTakesTheSourcesSizeAndItsCoordinates) {
    const UnusableSkinCase &c = GetParam();
    LoadSource(c.header ? kSourceWidth : 0, c.header ? kSourceHeight : 0);
    std::string skin;
    if (c.skinNamed) {
        PcxDescription truecolour = PcxDescription::Sized(kSourceWidth, kSourceHeight);
        truecolour.planes = 3;
        for (int i = 0; i < kSourceWidth * kSourceHeight * 3; ++i) {
            truecolour.data.push_back(0xC1);
            truecolour.data.push_back(static_cast<std::uint8_t>(i));
        }
        skin = Write("truecolour.pcx", truecolour.Build());
    }
    const std::vector<std::uint8_t> bytes = Export(skin);
    const Md2FileView file(bytes);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.header.skinWidth, c.width);
    EXPECT_EQ(file.header.skinHeight, c.height);
    if (c.skinNamed) {
        ASSERT_EQ(plan.warnings.size(), 1u);
        EXPECT_EQ(plan.warnings[0], "The skin " + skin +
                                        " is no skin Quake II loads: its pixels are not one plane of 8 bits, the only "
                                        "layout this editor decodes. The file is written for a skin of " +
                                        std::to_string(c.width) + " x " + std::to_string(c.height) + ".");
    } else {
        EXPECT_TRUE(plan.warnings.empty());
    }
    for (std::size_t n = 0; n < source.triangles.size(); ++n)
        for (int k = 0; k < 3; ++k) {
            const MeshTexel from = source.triangles[n].texel[2 - k];
            const auto &to = file.texCoords[file.triangles[n].texCoord[k]];
            EXPECT_EQ(to[0], std::min(from.s, c.width - 1)) << n;
            EXPECT_EQ(to[1], std::min(from.t, c.height - 1)) << n;
        }
    for (const GlCommand &command : file.glCommands)
        for (const GlCorner &corner : command.corners) {
            EXPECT_LT(corner.s, 1.0f);
            EXPECT_LT(corner.t, 1.0f);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableSkin,
    ::testing::Values(UnusableSkinCase{"NoSkin", false, 1, kSourceWidth, kSourceHeight},
                      UnusableSkinCase{"TwentyFourBitSkin", true, 1, kSourceWidth, kSourceHeight},
                      UnusableSkinCase{"NoSkinAndNoSizeInTheSource", false, 0, kSourceWidth + 1, kSourceHeight + 1}),
    [](const ::testing::TestParamInfo<UnusableSkinCase> &info) { return std::string(info.param.name); });

TEST(Md2SkinScale, TexelsGoToTheTexelHoldingTheirCentre) {
    struct Row {
        MeshTexel texel;
        Md2SkinSize from, to;
        MeshTexel expected;
    };
    const Row rows[] = {
        {{3, 3}, {64, 64}, {32, 32}, {1, 1}},    // a block's second texel stays in its block
        {{3, 5}, {64, 64}, {128, 128}, {7, 11}}, // the second of the two texels it becomes
        {{1023, 0}, {1024, 1024}, {256, 256}, {255, 0}},
        {{779, 1011}, {1024, 1024}, {256, 256}, {194, 252}},
        {{-4, 300}, {256, 256}, {256, 256}, {0, 255}}, // held inside the skin
        {{256, 12}, {0, 0}, {256, 256}, {255, 12}},    // no source size: the written one's
    };
    for (const Row &row : rows) {
        const MeshTexel got = ScaleMd2Texel(row.texel, row.from, row.to);
        EXPECT_EQ(got.s, row.expected.s) << row.texel.s << ", " << row.texel.t;
        EXPECT_EQ(got.t, row.expected.t) << row.texel.s << ", " << row.texel.t;
    }
}

} // namespace
