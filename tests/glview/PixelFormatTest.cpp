// The view's pixel format request and its translation to Qt surface formats.
#include "glview/PixelFormat.h"
#include "glview/GLSurfaceFormat.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PixelFormat, ViewAsksForDoubleBufferedRgbaWithSixteenBitDepthAndNothingElse) {
    PixelFormatDescriptor expected;
    // The comparison at the end covers every byte, so fields not set below, and any padding, must
    // be zero on this side. A new non-zero field in the request makes this test fail.
    std::memset(&expected, 0, sizeof expected);
    expected.size = 40;
    expected.version = 1;
    expected.flags = 0x25;
    expected.pixelType = kPfdTypeRgba;
    expected.colorBits = 16;
    expected.depthBits = 16;
    const PixelFormatDescriptor pfd = ViewPixelFormat();
    EXPECT_EQ(0, std::memcmp(&expected, &pfd, sizeof pfd));
}

TEST(PixelFormat, SurfaceFormatIsCompatibilityProfileDoubleBufferedWithSixteenBitDepth) {
    const QSurfaceFormat format = SurfaceFormatFor(ViewPixelFormat());
    EXPECT_EQ(QSurfaceFormat::OpenGL, format.renderableType());
    // The fixed-function calls the view relies on belong to GL 2.1, and the compatibility profile
    // keeps them where a newer context is given.
    EXPECT_EQ(qMakePair(2, 1), format.version());
    EXPECT_EQ(QSurfaceFormat::CompatibilityProfile, format.profile());
    EXPECT_EQ(QSurfaceFormat::DoubleBuffer, format.swapBehavior());
    EXPECT_EQ(16, format.depthBufferSize());
    EXPECT_EQ(0, format.stencilBufferSize());
}

TEST(PixelFormat, SingleBufferedRequestStaysSingleBuffered) {
    PixelFormatDescriptor pfd = ViewPixelFormat();
    // Clears just this one flag and leaves the rest of the request as it was, so the change in
    // swap behaviour can only come from it.
    pfd.flags &= ~kPfdDoubleBuffer;
    EXPECT_EQ(QSurfaceFormat::SingleBuffer, SurfaceFormatFor(pfd).swapBehavior());
}

TEST(PixelFormat, QtTrueColourFormatDescribesPackedChannelsAndNeedsNoPalette) {
    QSurfaceFormat format;
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    const PixelFormatDescriptor pfd = DescriptorFor(format);
    EXPECT_EQ(40, pfd.size);
    // The same flags value as the view's own request, and so without the palette flag.
    EXPECT_EQ(0x25u, pfd.flags);
    EXPECT_EQ(kPfdTypeRgba, pfd.pixelType);
    // The sum of the three channel sizes, 8 + 8 + 8. Blue takes the lowest bits, green starts
    // above its 8, and red above both at 16.
    EXPECT_EQ(24, pfd.colorBits);
    EXPECT_EQ(16, pfd.redShift);
    EXPECT_EQ(8, pfd.greenShift);
    EXPECT_EQ(0, pfd.blueShift);
    EXPECT_EQ(24, pfd.depthBits);
}

TEST(PixelFormat, UnknownSizesDescribeAsZero) {
    // A default QSurfaceFormat reports -1 for sizes nobody set. That must become 0 and not wrap
    // round to a large number in the descriptor.
    const PixelFormatDescriptor pfd = DescriptorFor(QSurfaceFormat());
    EXPECT_EQ(0, pfd.colorBits);
    EXPECT_EQ(0, pfd.alphaBits);
    EXPECT_EQ(0, pfd.stencilBits);
}

// A context format and whether it still offers immediate mode drawing. The name becomes the test's
// suffix.
struct LegacyCase {
    const char *name;
    QSurfaceFormat::RenderableType type;
    QSurfaceFormat::OpenGLContextProfile profile;
    int major, minor;
    bool runs;
};

class RunsLegacyGLTest : public ::testing::TestWithParam<LegacyCase> {};

TEST_P(RunsLegacyGLTest, OnlyContextsWithImmediateModeQualify) {
    const LegacyCase &c = GetParam();
    QSurfaceFormat format;
    format.setRenderableType(c.type);
    format.setProfile(c.profile);
    format.setVersion(c.major, c.minor);
    EXPECT_EQ(c.runs, RunsLegacyGL(format));
}

// The core profile counts only from 3.2 on, where profiles were introduced. Core33 is therefore
// refused, while Core31 passes although it carries the same profile value. OpenGL ES has no
// immediate mode at any version, so its type alone rules it out.
INSTANTIATE_TEST_SUITE_P(
    Formats, RunsLegacyGLTest,
    ::testing::Values(LegacyCase{"Compat45", QSurfaceFormat::OpenGL, QSurfaceFormat::CompatibilityProfile, 4, 5, true},
                      LegacyCase{"Plain21", QSurfaceFormat::OpenGL, QSurfaceFormat::NoProfile, 2, 1, true},
                      LegacyCase{"Core33", QSurfaceFormat::OpenGL, QSurfaceFormat::CoreProfile, 3, 3, false},
                      LegacyCase{"Core31", QSurfaceFormat::OpenGL, QSurfaceFormat::CoreProfile, 3, 1, true},
                      LegacyCase{"Es20", QSurfaceFormat::OpenGLES, QSurfaceFormat::NoProfile, 2, 0, false}),
    [](const ::testing::TestParamInfo<LegacyCase> &info) { return std::string(info.param.name); });
