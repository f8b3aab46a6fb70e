// The timeline strip's frame cells: a point to its frame and a frame to its centre, at the ends and off them.
#include "ui/TimelineStripLayout.h"

#include <gtest/gtest.h>

namespace {

struct FrameAtCase {
    const char *name;
    std::int32_t frames;
    int width;
    double x;
    std::int32_t frame;
};

class TimelineStripFrameAt : public testing::TestWithParam<FrameAtCase> {};

TEST_P(TimelineStripFrameAt, FindsTheCellUnderX) {
    const FrameAtCase &c = GetParam();
    const CTimelineStripLayout layout(c.frames, c.width);
    EXPECT_EQ(layout.FrameAt(c.x), c.frame);
}

constexpr int kM = CTimelineStripLayout::kMargin;

// 10 frames over 116 pixels: cells of 10 between margins of 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineStripFrameAt,
    testing::Values(FrameAtCase{"FirstCellStart", 10, 116, kM, 0}, FrameAtCase{"FirstCellEnd", 10, 116, kM + 9.99, 0},
                    FrameAtCase{"SecondCellStart", 10, 116, kM + 10, 1}, FrameAtCase{"LastCell", 10, 116, kM + 95, 9},
                    FrameAtCase{"LeftOfTheStrip", 10, 116, -50, 0}, FrameAtCase{"RightOfTheStrip", 10, 116, 500, 9},
                    FrameAtCase{"OneFrame", 1, 116, 60, 0}, FrameAtCase{"NoFramesCountsAsOne", 0, 116, 60, 0},
                    // Narrower than the frames: a pixel each, the rest off the end.
                    FrameAtCase{"NarrowStrip", 198, 50, kM + 20.5, 20},
                    FrameAtCase{"NarrowStripPastItsEnd", 198, 50, 300, 197}),
    [](const testing::TestParamInfo<FrameAtCase> &info) { return info.param.name; });

TEST(TimelineStripLayout, EveryFramesCentreFallsInItsOwnCell) {
    for (const auto &[frames, width] : {std::pair{11, 640}, std::pair{198, 1900}, std::pair{198, 300}}) {
        const CTimelineStripLayout layout(frames, width);
        for (std::int32_t f = 0; f < frames; ++f)
            EXPECT_EQ(layout.FrameAt(layout.Centre(f)), f) << frames << " frames over " << width;
        EXPECT_LE(layout.Left(frames), width - kM + 1e-9);
    }
}

} // namespace
