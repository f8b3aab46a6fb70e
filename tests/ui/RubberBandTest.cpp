// The inverting frame on an offscreen context: drawing it twice gives back the picture exactly.
#include "ui/RubberBand.h"
#include "OffscreenGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;

std::vector<GLubyte> ReadPixels() {
    std::vector<GLubyte> pixels(kWidth * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A picture with colour everywhere: a gradient of points, as a scene would leave it.
void DrawPicture() {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_TRIANGLES);
    glColor3f(1, 0, 0);
    glVertex2f(0, 0);
    glColor3f(0, 1, 0);
    glVertex2f(kWidth, 0);
    glColor3f(0, 0, 1);
    glVertex2f(kWidth / 2.0f, kHeight);
    glEnd();
}

int DifferingPixels(const std::vector<GLubyte> &a, const std::vector<GLubyte> &b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            ++count;
    return count;
}

struct BandCase {
    const char *name;
    WindowPoint a, b;
};

class RubberBandTest : public ::testing::TestWithParam<BandCase> {};

} // namespace

TEST_P(RubberBandTest, SecondDrawingRestoresEveryPixel) {
    testsupport::OffscreenGL gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    DrawPicture();
    const std::vector<GLubyte> before = ReadPixels();
    const BandCase &c = GetParam();
    DrawInvertingFrame(c.a, c.b, kWidth, kHeight);
    const std::vector<GLubyte> banded = ReadPixels();
    DrawInvertingFrame(c.a, c.b, kWidth, kHeight);
    EXPECT_EQ(0, DifferingPixels(before, ReadPixels()));
    if (c.a.x != c.b.x && c.a.y != c.b.y) {
        EXPECT_GT(DifferingPixels(before, banded), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, RubberBandTest,
                         ::testing::Values(BandCase{"TopLeftToBottomRight", {10, 10}, {80, 60}},
                                           BandCase{"BottomRightToTopLeft", {80, 60}, {10, 10}},
                                           BandCase{"SinglePixel", {30, 30}, {30, 30}},
                                           BandCase{"PartlyOutside", {-20, 50}, {200, 120}}),
                         [](const ::testing::TestParamInfo<BandCase> &info) { return std::string(info.param.name); });

TEST(RubberBand, InvertsDottedFramePixelsInClientRowsAndLeavesTheInsideAlone) {
    testsupport::OffscreenGL gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawInvertingFrame({10, 20}, {50, 40}, kWidth, kHeight);
    const std::vector<GLubyte> pixels = ReadPixels();
    auto red = [&](int clientX, int clientY) { return pixels[((kHeight - 1 - clientY) * kWidth + clientX) * 4]; };
    // The left edge in client column 10, every other pixel below the corner.
    EXPECT_EQ(255, red(10, 21));
    EXPECT_EQ(0, red(10, 22));
    EXPECT_EQ(255, red(10, 23));
    // The bottom edge in client row 40.
    EXPECT_EQ(255, red(11, 40));
    EXPECT_EQ(0, red(12, 40));
    // Inside and outside the frame stay black.
    EXPECT_EQ(0, red(30, 30));
    EXPECT_EQ(0, red(5, 5));
}

TEST(RubberBand, LeavesTheGLStateAndMatricesAsItFoundThem) {
    testsupport::OffscreenGL gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    glMatrixMode(GL_PROJECTION);
    DrawInvertingFrame({1, 1}, {20, 20}, kWidth, kHeight);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(GL_PROJECTION, mode);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(2.0f, m[13]);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}
