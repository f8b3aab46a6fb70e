// The channel ramps of a palette format's logical palette.
#include "glview/ChannelRampPalette.h"

#include <gtest/gtest.h>

namespace {

// 8 bits: red 3 at shift 0, green 3 at shift 3, blue 2 at shift 6.
PixelFormatDescriptor Format332() {
    // Checks how a palette index turns into a colour: each channel takes its own bits from the
    // index, and that level is scaled to 0..255. Palette332Test looks up single entries of a whole
    // 3-3-2 palette, and the later tests call ChannelRampLevel directly or vary the format to
    // reach the edge cases.
    PixelFormatDescriptor pfd{};
    pfd.colorBits = 8;
    pfd.redBits = 3;
    pfd.redShift = 0;
    pfd.greenBits = 3;
    pfd.greenShift = 3;
    pfd.blueBits = 2;
    pfd.blueShift = 6;
    return pfd;
}

struct EntryCase {
    std::uint32_t index;
    std::uint8_t red, green, blue;
};

class Palette332Test : public ::testing::TestWithParam<EntryCase> {};

} // namespace

TEST_P(Palette332Test, EntryHoldsEachChannelsRampLevel) {
    const std::vector<PaletteEntry> entries = ComputeChannelRampPalette(Format332());
    // Eight bits give 2^8 entries. The assertion stops the test before a shorter vector is
    // indexed.
    ASSERT_EQ(256u, entries.size());
    const EntryCase &c = GetParam();
    const PaletteEntry &entry = entries[c.index];
    EXPECT_EQ(c.red, entry.red);
    EXPECT_EQ(c.green, entry.green);
    EXPECT_EQ(c.blue, entry.blue);
    EXPECT_EQ(0, entry.flags);
}

// 0x38 sets just the three green bits, so green is full. 0x03 is red level 3 of 7: 3 * 255 / 7 =
// 109.28, stored as 109. 0x80 is blue level 2 of 3, which gives 170.
INSTANTIATE_TEST_SUITE_P(Entries, Palette332Test,
                         ::testing::Values(EntryCase{0x00, 0, 0, 0}, EntryCase{0xFF, 255, 255, 255},
                                           EntryCase{0x07, 255, 0, 0}, EntryCase{0x38, 0, 255, 0},
                                           EntryCase{0xC0, 0, 0, 255}, EntryCase{0x03, 109, 0, 0},
                                           EntryCase{0x80, 0, 0, 170}));

TEST(ChannelRampPalette, ThreeBitAndTwoBitRampsTruncate) {
    // Fractions are dropped, not rounded: level 2 gives 2 * 255 / 7 = 72.86 and the entry is 72.
    const std::uint8_t threeBit[8] = {0, 36, 72, 109, 145, 182, 218, 255};
    for (std::uint32_t level = 0; level < 8; ++level) {
        EXPECT_EQ(threeBit[level], ChannelRampLevel(level, 3, 0)) << level;
        EXPECT_EQ(threeBit[level], ChannelRampLevel(level << 3, 3, 3)) << level;
    }
    const std::uint8_t twoBit[4] = {0, 85, 170, 255};
    for (std::uint32_t level = 0; level < 4; ++level)
        EXPECT_EQ(twoBit[level], ChannelRampLevel(level << 6, 2, 6)) << level;
}

TEST(ChannelRampPalette, ChannelWithoutBitsStaysBlackInsteadOfDividingByZero) {
    PixelFormatDescriptor pfd = Format332();
    pfd.blueBits = 0;
    const std::vector<PaletteEntry> entries = ComputeChannelRampPalette(pfd);
    ASSERT_EQ(256u, entries.size());
    // 0xC0 gave full blue with two blue bits. With none, the highest level is 0 and cannot serve
    // as a divisor.
    EXPECT_EQ(0, entries[0xC0].blue);
    EXPECT_EQ(255, entries[0x07].red);
}

TEST(ChannelRampPalette, ShiftsBeyondTheIndexGiveLevelZero) {
    // In C++, shifting a 32-bit value by 32 or more is undefined, so a shift of 200 or a width of
    // 40 needs an answer of its own.
    EXPECT_EQ(0, ChannelRampLevel(0xFF, 3, 200));
    EXPECT_EQ(0, ChannelRampLevel(0xFF, 40, 0));
}

TEST(ChannelRampPalette, NoPaletteForFormatsWithoutIndexOrWiderThanEightBits) {
    PixelFormatDescriptor pfd = Format332();
    pfd.colorBits = 0;
    EXPECT_TRUE(ComputeChannelRampPalette(pfd).empty());
    pfd.colorBits = 24;
    EXPECT_TRUE(ComputeChannelRampPalette(pfd).empty());
    // The entry count follows colorBits alone, 2^4 = 16, although the channel fields still
    // describe eight bits.
    pfd.colorBits = 4;
    EXPECT_EQ(16u, ComputeChannelRampPalette(pfd).size());
}
