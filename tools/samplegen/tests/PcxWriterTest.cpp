// PCX writer: images decode back to their pixels and palette, runs stay within lines, bad sizes are refused.
#include "PcxTestDecoder.h"

#include "samplegen/CrateSample.h"
#include "samplegen/FigureSample.h"
#include "samplegen/PcxWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

PcxImage8 Pattern(std::int32_t width, std::int32_t height,
                  const std::function<std::uint8_t(std::int32_t, std::int32_t)> &at) {
    PcxImage8 image;
    image.width = width;
    image.height = height;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            image.pixels.push_back(at(x, y));
    for (std::size_t i = 0; i < image.palette.size(); ++i)
        image.palette[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

struct ImageCase {
    const char *name;
    std::function<PcxImage8()> build;
};

class PcxRoundTrip : public ::testing::TestWithParam<ImageCase> {};

TEST_P(PcxRoundTrip, DecodesBackToTheSamePixelsAndPalette) {
    const PcxImage8 image = GetParam().build();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(EncodePcx(image, bytes), 1);
    PcxTestImage decoded;
    std::string error;
    ASSERT_TRUE(DecodePcxForTest(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.width, image.width);
    EXPECT_EQ(decoded.height, image.height);
    EXPECT_EQ(decoded.bytesPerLine, image.width + image.width % 2);
    EXPECT_EQ(decoded.pixels, image.pixels);
    EXPECT_EQ(decoded.palette, image.palette);
}

INSTANTIATE_TEST_SUITE_P(
    Images, PcxRoundTrip,
    ::testing::Values(
        ImageCase{"OnePixel", [] { return Pattern(1, 1, [](auto, auto) { return 5; }); }},
        ImageCase{"OddWidthIsPadded", [] { return Pattern(3, 2, [](auto x, auto y) { return x + 3 * y; }); }},
        ImageCase{"RunOfSixtyThree", [] { return Pattern(64, 1, [](auto x, auto) { return x < 63 ? 9 : 10; }); }},
        ImageCase{"RunsLongerThanSixtyThree", [] { return Pattern(130, 2, [](auto, auto) { return 200; }); }},
        ImageCase{"HighValuesAlone", [] { return Pattern(8, 3, [](auto x, auto y) { return 0xBE + (x + y) % 4; }); }},
        ImageCase{"EveryValue", [] { return Pattern(256, 1, [](auto x, auto) { return x; }); }},
        ImageCase{"HundredAndOneWide",
                  [] { return Pattern(101, 5, [](auto x, auto y) { return (x * 31 + y * 17) % 251; }); }},
        ImageCase{"FigureSkin", BuildFigureSkin}, ImageCase{"CrateSkin", BuildCrateSkin}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PcxWriter, WritesTheHeaderFieldsAndPaletteTail) {
    const PcxImage8 image = Pattern(5, 3, [](auto x, auto) { return x; });
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(EncodePcx(image, bytes), 1);
    ASSERT_GT(bytes.size(), 128u + 769u);
    EXPECT_EQ(bytes[0], 10); // manufacturer
    EXPECT_EQ(bytes[1], 5);  // version with a 256-colour palette
    EXPECT_EQ(bytes[2], 1);  // run-length encoding
    EXPECT_EQ(bytes[3], 8);  // bits per pixel
    const auto u16 = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
    EXPECT_EQ(u16(4), 0);
    EXPECT_EQ(u16(6), 0);
    EXPECT_EQ(u16(8), 4);    // xmax
    EXPECT_EQ(u16(10), 2);   // ymax
    EXPECT_EQ(bytes[65], 1); // planes
    EXPECT_EQ(u16(66), 6);   // bytes per line, even
    EXPECT_EQ(u16(68), 1);   // colour palette
    EXPECT_EQ(bytes[bytes.size() - 769], 12);
    EXPECT_TRUE(std::equal(image.palette.begin(), image.palette.end(), bytes.end() - 768));
}

TEST(PcxWriter, WritesHighValuesAsRunsOfOne) {
    const std::uint8_t row[3] = {0xBF, 0xC8, 0x05};
    const PcxImage8 image = Pattern(3, 1, [&](auto x, auto) { return row[x]; });
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(EncodePcx(image, bytes), 1);
    // 0xBF and 5 stand alone, 0xC8 needs a run byte, and the line is padded to four bytes with a 0.
    const std::vector<std::uint8_t> data(bytes.begin() + 128, bytes.end() - 769);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0xBF, 0xC1, 0xC8, 0x05, 0x00}));
}

struct BadImageCase {
    const char *name;
    std::int32_t width, height;
    std::int64_t pixelDelta; // pixels beyond (or short of) width x height
};

class PcxWriterRefuses : public ::testing::TestWithParam<BadImageCase> {};

TEST_P(PcxWriterRefuses, ImagesTheFormatCannotDescribe) {
    PcxImage8 image;
    image.width = GetParam().width;
    image.height = GetParam().height;
    const std::int64_t count =
        std::max<std::int64_t>(0, std::int64_t{image.width} * std::max(0, image.height) + GetParam().pixelDelta);
    image.pixels.assign(static_cast<std::size_t>(count), 1);
    std::vector<std::uint8_t> bytes{42};
    EXPECT_EQ(EncodePcx(image, bytes), 0);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>{42}) << "output must stay untouched";
}

INSTANTIATE_TEST_SUITE_P(Cases, PcxWriterRefuses,
                         ::testing::Values(BadImageCase{"ZeroWidth", 0, 4, 0}, BadImageCase{"ZeroHeight", 4, 0, 0},
                                           BadImageCase{"NegativeHeight", 4, -1, 0},
                                           BadImageCase{"TooWide", 32767, 1, 0}, BadImageCase{"PixelMissing", 4, 4, -1},
                                           BadImageCase{"PixelTooMany", 4, 4, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PcxWriter, AcceptsTheWidestSide) {
    PcxImage8 image;
    image.width = 32766;
    image.height = 1;
    image.pixels.assign(32766, 0xC3);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(EncodePcx(image, bytes), 1);
    PcxTestImage decoded;
    std::string error;
    ASSERT_TRUE(DecodePcxForTest(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.pixels, image.pixels);
}

} // namespace
