// The engines' load size of an MD2 file against their limits: a table at each limit, and real files either side.
#include <gtest/gtest.h>

#include "ExportFixtures.h"
#include "export/Md2EngineMemory.h"
#include "export/Md2Writer.h"

using namespace exporttest;

namespace {

constexpr std::int64_t kMiB = 1024 * 1024;

struct MemoryRow {
    const char *name;
    Md2FileLayout layout;
    std::int64_t load;
    std::vector<std::string> warnings;
};

void PrintTo(const MemoryRow &row, std::ostream *os) { *os << row.name; }

class EngineMemory : public ::testing::TestWithParam<MemoryRow> {};

TEST_P(EngineMemory, IsWarnedAboutPastEachLimitWithTheFramesThatFit) {
    const MemoryRow &row = GetParam();
    EXPECT_EQ(Md2LoadSize(row.layout), row.load);
    EXPECT_EQ(Md2MemoryWarnings(row.layout), row.warnings);
}

// Frames of 4,164 bytes (1,031 vertices) after 1,000 bytes of the rest.
Md2FileLayout Frames(std::int32_t frames) { return {1000 + 4164LL * frames, frames, 4164}; }

INSTANTIATE_TEST_SUITE_P(
    Limits, EngineMemory,
    ::testing::Values(
        MemoryRow{"SmallModel", {100000, 10, 9000}, 100000, {}},
        MemoryRow{"ExactlyTheHunk", {2 * kMiB, 100, 20000}, 2 * kMiB, {}},
        MemoryRow{"StepsOf32", {2 * kMiB - 31, 100, 20000}, 2 * kMiB, {}},
        MemoryRow{"OneByteOverTheHunk",
                  {2 * kMiB + 1, 100, 20000},
                  2 * kMiB + 32,
                  {"Quake II's original renderer loads a model into 2 MiB (2,097,152 bytes) and quits the game past "
                   "it; this one takes 2,097,184 bytes: 99 of its 100 frames would fit."}},
        MemoryRow{"ThousandVerticesAt512Frames",
                  Frames(512),
                  2132992,
                  {"Quake II's original renderer loads a model into 2 MiB (2,097,152 bytes) and quits the game past "
                   "it; this one takes 2,132,992 bytes: 503 of its 512 frames would fit."}},
        MemoryRow{"ExactlyTheStrictLimit",
                  {8 * kMiB, 512, 16000},
                  8 * kMiB,
                  {"Quake II's original renderer loads a model into 2 MiB (2,097,152 bytes) and quits the game past "
                   "it; this one takes 8,388,608 bytes: 118 of its 512 frames would fit."}},
        MemoryRow{"OverBoth",
                  {8 * kMiB + 1, 512, 16000},
                  8 * kMiB + 32,
                  {"Quake II's original renderer loads a model into 2 MiB (2,097,152 bytes) and quits the game past "
                   "it; this one takes 8,388,640 bytes: 118 of its 512 frames would fit.",
                   "A strict client's software renderer loads a model into 8 MiB (8,388,608 bytes) and refuses it "
                   "past it; this one takes 8,388,640 bytes: 511 of its 512 frames would fit."}}),
    [](const ::testing::TestParamInfo<MemoryRow> &info) { return std::string(info.param.name); });

Md2FileLayout LayoutOf(const Md2ExportModel &model) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(EncodeMd2(model, Md2BoxMode::PerFrame, bytes).Ok());
    return {static_cast<std::int64_t>(bytes.size()), static_cast<std::int32_t>(model.frames.size()),
            40 + 4LL * model.vertexCount};
}

// A written file of 1,056 vertices: at 512 frames it is past the hunk; the frame count the
// warning names fits when written, and one more does not.
TEST(EngineMemoryOfWrittenFiles, TheFramesThatFitDoFitAndOneMoreDoesNot) {
    const Md2FileLayout full = LayoutOf(Sheet(32, 33, 512));
    ASSERT_GT(Md2LoadSize(full), kMd2OriginalRendererHunk);
    const std::int32_t fit = Md2FramesThatFit(full, kMd2OriginalRendererHunk);
    ASSERT_GT(fit, 0);
    ASSERT_LT(fit, 512);
    const Md2FileLayout fitting = LayoutOf(Sheet(32, 33, fit));
    EXPECT_LE(Md2LoadSize(fitting), kMd2OriginalRendererHunk);
    EXPECT_TRUE(Md2MemoryWarnings(fitting).empty());
    const Md2FileLayout oneMore = LayoutOf(Sheet(32, 33, fit + 1));
    EXPECT_GT(Md2LoadSize(oneMore), kMd2OriginalRendererHunk);
    EXPECT_EQ(Md2MemoryWarnings(oneMore).size(), 1u);
}

} // namespace
