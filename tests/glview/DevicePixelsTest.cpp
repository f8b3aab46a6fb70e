// Client pixels to device pixels: the span of each client pixel, sides, and values no screen has.
#include "glview/DevicePixels.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using glview::DevicePixels;

// Expected device span of one client pixel. The values fit first = ceil(client * ratio) and last =
// one less than the next pixel's first, so at ratio 1.25 client pixel 0 covers 0 to 1 and client
// pixel 3 covers only 4 (3.75 rounds up to 4, and pixel 4 starts at 5).
struct SpanCase {
    double ratio;
    std::int32_t client;
    std::int32_t first, last;
};

class DevicePixelSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(DevicePixelSpanTest, EachClientPixelCoversTheDevicePixelsUnderIt) {
    const SpanCase &c = GetParam();
    const DevicePixels pixels{c.ratio};
    EXPECT_EQ(c.first, pixels.First(c.client));
    EXPECT_EQ(c.last, pixels.Last(c.client));
    // Neighbours share no device pixel and leave none out (where the ratio is at least 1).
    if (c.ratio >= 1.0) {
        // Holds at fractional ratios too: at 1.25 pixel 0 ends at 1 and pixel 1 starts at 2. At
        // 0.5 it cannot hold, since Last(1) and First(2) are both 1.
        EXPECT_EQ(pixels.Last(c.client) + 1, pixels.First(c.client + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, DevicePixelSpanTest,
                         ::testing::Values(SpanCase{1.0, 7, 7, 7}, SpanCase{1.0, -3, -3, -3}, SpanCase{2.0, 7, 14, 15},
                                           SpanCase{2.0, -3, -6, -5}, SpanCase{1.25, 0, 0, 1}, SpanCase{1.25, 1, 2, 2},
                                           SpanCase{1.25, 3, 4, 4}, SpanCase{1.25, 4, 5, 6}, SpanCase{1.5, 1, 2, 2},
                                           SpanCase{1.5, 2, 3, 4},
                                           // Below 1 several client pixels share one device pixel.
                                           SpanCase{0.5, 1, 1, 1}, SpanCase{0.5, 2, 1, 1}));

TEST(DevicePixels, SidesRoundAsTheBackingStoreDoes) {
    struct Case {
        double ratio;
        std::int32_t client, device;
    };
    // Sides round to nearest with halves going up, unlike span starts: 601 * 1.25 = 751.25 gives
    // 751, while 2.5 gives 3 and 601.5 gives 602.
    for (const Case &c : {Case{1.0, 601, 601}, Case{1.25, 601, 751}, Case{1.25, 2, 3}, Case{1.5, 401, 602},
                          Case{2.0, 400, 800}, Case{1.0, 0, 0}})
        EXPECT_EQ(c.device, DevicePixels{c.ratio}.Side(c.client)) << c.ratio << " x " << c.client;
}

TEST(DevicePixels, PointsFarOutsideAnyWindowArePinnedToTheIntRange) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    const DevicePixels pixels{2.0};
    // Doubling either end of the range leaves 32 bits, so First and Last both stop at the limit
    // and the span shrinks to a single value.
    EXPECT_EQ(kMost, pixels.First(kMost));
    EXPECT_EQ(kMost, pixels.Last(kMost));
    EXPECT_EQ(kLeast, pixels.First(kLeast));
    EXPECT_EQ(kLeast, pixels.Last(kLeast));
    // kMost / 2 + 1 is the smallest x whose double no longer fits, being one past kMost. The y
    // value overflows in the other direction, so each coordinate is pinned on its own.
    const WindowPoint p = pixels.Point({kMost / 2 + 1, -kMost});
    EXPECT_EQ(kMost, p.x);
    EXPECT_EQ(kLeast, p.y);
}

} // namespace
