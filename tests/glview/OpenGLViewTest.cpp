// COpenGLView on an offscreen context: creation paths, GL state per mode, frames, resize and rectangles.
#include "glview/OpenGLView.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"
#include "RecordingDeviceContext.h"
#include "fw/core/StringTable.h"
#include "res/ResourceIds.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

using testsupport::MessageRecorder;
using testsupport::OffscreenGL;
using testsupport::RecordingDeviceContext;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

bool Enabled(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

// glGetIntegerv writes as many values as the name has, so the buffer has room for four although
// only the first is returned. Use it for single-valued state; boxes and polygon modes are read
// with arrays of their own.
GLint Integer(GLenum name) {
    GLint value[4] = {0, 0, 0, 0};
    glGetIntegerv(name, value);
    return value[0];
}

// A view created on an offscreen context, with the calls of its device context logged.
class OpenGLViewTest : public ::testing::Test {
protected:
    // A failed assertion here leaves view null and skips the test body, but TearDown still runs
    // and deletes the null pointer harmlessly. Create hands the device context over to the view,
    // so the fixture keeps dc only to configure and inspect it.
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        dc = new RecordingDeviceContext(&gl, &log, &dcDestroyed);
        view = new COpenGLView;
        view->Create(WindowCreateParams{}, dc);
    }
    // Runs before the fixture's members are destroyed. That order matters because deleting the
    // view still makes device context calls that use gl, append to log and finally set
    // dcDestroyed.
    void TearDown() override { delete view; }

    OffscreenGL gl{kWidth, kHeight};
    MessageRecorder recorder;
    std::vector<std::string> log;
    bool dcDestroyed = false;
    // Borrowed: the view deletes it, so it dangles once view is gone.
    RecordingDeviceContext *dc = nullptr;
    COpenGLView *view = nullptr;
};

// Prints a message box's style and text where a death test can match them.
class StderrStyleSink : public fw::MessageSink {
public:
    // Death tests match their pattern against the child's stderr, so the message has to go there.
    // The wording "style N: text" is what the patterns of PixelFormatDeathTest expect, so change
    // both together.
    int Show(const std::string &text, unsigned style) override {
        std::fprintf(stderr, "style %u: %s\n", style, text.c_str());
        return fw::kIdOk;
    }
};

} // namespace

// The whole log is compared, so an extra, missing or reordered call fails. A pixel format has to
// be set before a context is created for it, and the context has to exist before it can be made
// current.
TEST_F(OpenGLViewTest, CreateChoosesSetsMakesCurrentInThatOrderWithoutMessagesOrPalette) {
    const std::vector<std::string> expected = {"ChoosePixelFormat", "SetPixelFormat", "CreateContext", "MakeCurrent"};
    EXPECT_EQ(expected, log);
    const PixelFormatDescriptor asked = ViewPixelFormat();
    // Byte for byte, so a change to any field of the request between ViewPixelFormat and the
    // device context shows up.
    EXPECT_EQ(0, std::memcmp(&asked, &dc->requested, sizeof asked));
    // The format number that choosing returned must be the one that is set.
    EXPECT_EQ(dc->chooseAnswer, dc->setFormat);
    EXPECT_NE(nullptr, view->renderingContext);
    EXPECT_EQ(dc, view->deviceContext);
    EXPECT_EQ(nullptr, view->logicalPalette);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(OpenGLViewTest, InitGLSetsTheFixedPerspectiveAndTheSceneTurn) {
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // 20 degrees is half of a 40 degree vertical field of view, so f is about 2.747. Elements 0
    // and 5 are both expected to equal f, which means an aspect ratio of 1 although the surface is
    // 64 by 48.
    const float f = 1.0f / std::tan(20.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(f, projection[0], 1e-4);
    EXPECT_NEAR(f, projection[5], 1e-4);
    // With near 1 and far 800 the standard perspective matrix has -(800 + 1) / (800 - 1) here and
    // -2 * 800 * 1 / (800 - 1) in element 14, which gives the 801, 799 and 1600 used below.
    EXPECT_NEAR(-801.0f / 799.0f, projection[10], 1e-5);
    EXPECT_NEAR(-1.0f, projection[11], 1e-6);
    EXPECT_NEAR(-1600.0f / 799.0f, projection[14], 1e-5);

    GLfloat m[16];
    // OpenGL returns matrices column by column, so each group of four in the expected array is one
    // column, not one row.
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // Columns are the eye-space images of scene x, y, z: x into the screen, y left, z up.
    const float expected[16] = {0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], m[i], 1e-6) << i;
    // Later matrix calls act on whichever stack is selected, so InitGL has to leave the modelview
    // stack selected after setting the projection.
    EXPECT_EQ(GL_MODELVIEW, Integer(GL_MATRIX_MODE));
}

TEST_F(OpenGLViewTest, InitGLSetsClearColourLightTexturePixelAndPointState) {
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    for (float c : clear)
        EXPECT_EQ(0.0f, c);
    // Light 0 is switched on while lighting as a whole is off, so it does not affect colours until
    // something enables GL_LIGHTING.
    EXPECT_TRUE(Enabled(GL_LIGHT0));
    EXPECT_FALSE(Enabled(GL_LIGHTING));
    EXPECT_EQ(GL_BACK, Integer(GL_CULL_FACE_MODE));
    EXPECT_EQ(GL_CCW, Integer(GL_FRONT_FACE));
    // The GL default is 4, which expects each row of pixels to start on a multiple of four bytes.
    // With 1, a row of three RGB pixels takes its 9 bytes and no padding to 12.
    EXPECT_EQ(1, Integer(GL_UNPACK_ALIGNMENT));
    // Wrap and filter settings belong to a texture object, so these queries read the one bound
    // after InitGL.
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(GL_CLAMP, value);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(GL_CLAMP, value);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(GL_NEAREST, value);
    // The GL default for minification uses mipmaps, and a texture without a full set of them would
    // then count as incomplete and not be applied. Nearest needs only the base image.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(GL_NEAREST, value);
    EXPECT_FALSE(Enabled(GL_POINT_SMOOTH));
    GLint range[2];
    glGetIntegerv(GL_POINT_SIZE_RANGE, range);
    GLfloat pointSize = 0;
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    // The view asks for 4 pixel points only where the implementation's largest size allows it;
    // elsewhere the GL default of 1 is expected to remain. The test therefore depends on the
    // driver's range and not on one fixed answer.
    EXPECT_EQ(range[1] >= 4 ? 4.0f : 1.0f, pointSize);
}

// Expected GL state after one SetRenderMode call. The name becomes the test's suffix, so it must
// be unique within the suite and use only letters and digits.
struct ModeState {
    const char *name;
    scene::RenderMode mode;
    bool cull, texture2d, depth, light0;
    GLint shade;
    GLfloat colour[3];
    // Polygon modes are kept separately for front and back faces, so both are expected explicitly.
    GLint frontMode, backMode, depthFunc;
};

// OpenGLViewTest already derives from testing::Test, so only the parameter interface is added.
// Deriving from TestWithParam would bring in a second Test base.
class RenderModeTest : public OpenGLViewTest, public ::testing::WithParamInterface<ModeState> {};

// Each mode starts from the state InitGL(Wireframe) left; what a mode does not mention stays.
TEST_P(RenderModeTest, SetsItsStateAndLeavesTheRest) {
    const ModeState &s = GetParam();
    // Selects the wrong stack on purpose, so that the check below passes only if SetRenderMode
    // itself switches back to the modelview stack.
    glMatrixMode(GL_PROJECTION);
    view->SetRenderMode(s.mode);
    EXPECT_EQ(GL_MODELVIEW, Integer(GL_MATRIX_MODE));
    EXPECT_EQ(s.cull, Enabled(GL_CULL_FACE));
    EXPECT_EQ(s.texture2d, Enabled(GL_TEXTURE_2D));
    EXPECT_EQ(s.depth, Enabled(GL_DEPTH_TEST));
    EXPECT_EQ(s.light0, Enabled(GL_LIGHT0));
    // Off in all four modes: the modes differ in light 0, but none of them turns lighting itself
    // on.
    EXPECT_FALSE(Enabled(GL_LIGHTING));
    EXPECT_FALSE(Enabled(GL_BLEND));
    EXPECT_FALSE(Enabled(GL_TEXTURE_1D));
    EXPECT_EQ(s.shade, Integer(GL_SHADE_MODEL));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // Only red, green and blue are compared; alpha is not part of the expected state.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(s.colour[i], colour[i], 1e-6) << i;
    GLint polygonMode[2];
    // Returns two values, the front mode first and then the back mode.
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(s.frontMode, polygonMode[0]);
    EXPECT_EQ(s.backMode, polygonMode[1]);
    EXPECT_EQ(s.depthFunc, Integer(GL_DEPTH_FUNC));
}

// The two wireframe modes differ only in culling. Shaded is the only one that turns light 0 off
// and shades smoothly, and Textured the only one with 2D textures. Both filled modes keep back
// faces as lines, which does not show because culling removes those faces, and they use GL_LEQUAL
// where wireframe keeps the default GL_LESS.
INSTANTIATE_TEST_SUITE_P(Modes, RenderModeTest,
                         ::testing::Values(ModeState{"Wireframe",
                                                     scene::RenderMode::Wireframe,
                                                     false,
                                                     false,
                                                     false,
                                                     true,
                                                     GL_FLAT,
                                                     {0, 1, 0},
                                                     GL_LINE,
                                                     GL_LINE,
                                                     GL_LESS},
                                           ModeState{"WireframeNoBack",
                                                     scene::RenderMode::WireframeNoBack,
                                                     true,
                                                     false,
                                                     false,
                                                     true,
                                                     GL_FLAT,
                                                     {0, 1, 0},
                                                     GL_LINE,
                                                     GL_LINE,
                                                     GL_LESS},
                                           ModeState{"Shaded",
                                                     scene::RenderMode::Shaded,
                                                     true,
                                                     false,
                                                     true,
                                                     false,
                                                     GL_SMOOTH,
                                                     {0.8f, 0.8f, 0.8f},
                                                     GL_FILL,
                                                     GL_LINE,
                                                     GL_LEQUAL},
                                           ModeState{"Textured",
                                                     scene::RenderMode::Textured,
                                                     true,
                                                     true,
                                                     true,
                                                     true,
                                                     GL_FLAT,
                                                     {0, 0, 0},
                                                     GL_FILL,
                                                     GL_LINE,
                                                     GL_LEQUAL}),
                         [](const ::testing::TestParamInfo<ModeState> &info) { return std::string(info.param.name); });

// These two settings are checked apart from the table because the other modes have no expectation
// for them. The float query returns the environment mode's enum value as a number, hence the cast.
TEST_F(OpenGLViewTest, TexturedDecalsAndAsksForFastPerspective) {
    view->SetRenderMode(scene::RenderMode::Textured);
    GLfloat envMode = 0;
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(static_cast<GLfloat>(GL_DECAL), envMode);
    EXPECT_EQ(GL_FASTEST, Integer(GL_PERSPECTIVE_CORRECTION_HINT));
}

// The parameter is a plain integer so that it can hold values that none of the named modes has;
// the test casts it to the enum.
class UnknownModeTest : public OpenGLViewTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(UnknownModeTest, ChangesNothingButTheMatrixMode) {
    // Shaded is the starting point because its culling, depth test, light, shading and fill all
    // differ from what InitGL left. A fallback to wireframe for an unknown value would therefore
    // be noticed.
    view->SetRenderMode(scene::RenderMode::Shaded);
    // Moves off the modelview stack so that the one permitted change, switching back to it, can be
    // seen.
    glMatrixMode(GL_PROJECTION);
    view->SetRenderMode(static_cast<scene::RenderMode>(GetParam()));
    EXPECT_EQ(GL_MODELVIEW, Integer(GL_MATRIX_MODE));
    EXPECT_TRUE(Enabled(GL_CULL_FACE));
    EXPECT_TRUE(Enabled(GL_DEPTH_TEST));
    EXPECT_FALSE(Enabled(GL_LIGHT0));
    EXPECT_EQ(GL_SMOOTH, Integer(GL_SHADE_MODEL));
    GLint polygonMode[2];
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(GL_FILL, polygonMode[0]);
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, UnknownModeTest, ::testing::Values(0, 5, -1));

TEST_F(OpenGLViewTest, BeginFrameClearsAndTurnsTheDepthTestOnEvenInWireframe) {
    // Wireframe turns the depth test off, so finding it on later must be the work of BeginFrame.
    view->SetRenderMode(scene::RenderMode::Wireframe);
    // Paints the buffer red, then puts the clear colour back to black. If BeginFrame did not
    // clear, the pixel read below would still have red at 255.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    // Drops the calls logged while the view was created, so the comparison below sees only what
    // BeginFrame does.
    log.clear();
    view->BeginFrame();
    EXPECT_EQ(std::vector<std::string>{"MakeCurrent"}, log);
    EXPECT_TRUE(Enabled(GL_DEPTH_TEST));
    // Starts at 9 so that a read which writes nothing cannot be mistaken for a cleared pixel.
    GLubyte pixel[4] = {9, 9, 9, 9};
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(0, pixel[0]);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(OpenGLViewTest, PendingErrorsAreReportedByBeginAndEndFrameOneBoxEach) {
    // 0xFFFF is no capability, so GL records an invalid enumerant error and keeps it until someone
    // reads it. BeginFrame has to find an error raised before it was called.
    glEnable(0xFFFF);
    view->BeginFrame();
    ASSERT_EQ(1u, recorder.messages.size());
    EXPECT_EQ("OpenGL Error: invalid enumerant", recorder.messages[0].text);
    EXPECT_EQ(fw::kMbSystemModal | fw::kMbIconWarning, recorder.messages[0].style);
    // The first error was consumed by BeginFrame, so a new one is needed for EndFrame to report.
    glEnable(0xFFFF);
    log.clear();
    view->EndFrame();
    // The recorder is not emptied in between, so two means exactly one more box from EndFrame.
    EXPECT_EQ(2u, recorder.messages.size());
    // A pending error does not stop the swap, and EndFrame does not make the context current
    // again; it relies on BeginFrame having done so.
    EXPECT_EQ(std::vector<std::string>{"SwapBuffers"}, log);
}

// Client rectangles count y downwards and the expected ones count it upwards, so top holds the
// smaller y afterwards. At height 100, client y 20 to 40 becomes 60 to 80.
struct FlipCase {
    double ratio;
    std::int32_t height;
    WindowRect client;
    WindowRect expected;
};

class FlipRectTest : public OpenGLViewTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipRectTest, TurnsClientRectanglesIntoNormalisedWindowRectanglesInDevicePixels) {
    const FlipCase &c = GetParam();
    dc->pixelRatio = c.ratio;
    // FlipRect measures y from the height given here, so Resize has to come first.
    view->Resize(0, 200, c.height);
    WindowRect rect = c.client;
    view->FlipRect(rect);
    EXPECT_EQ(c.expected.left, rect.left);
    EXPECT_EQ(c.expected.top, rect.top);
    EXPECT_EQ(c.expected.right, rect.right);
    EXPECT_EQ(c.expected.bottom, rect.bottom);
}

// At a ratio above 1 the rectangle takes every device pixel of its first and last client pixels.
INSTANTIATE_TEST_SUITE_P(Rectangles, FlipRectTest,
                         ::testing::Values(FlipCase{1.0, 100, {10, 20, 30, 40}, {10, 60, 30, 80}},
                                           FlipCase{1.0, 100, {30, 40, 10, 20}, {10, 60, 30, 80}},
                                           FlipCase{1.0, 100, {5, 5, 5, 5}, {5, 95, 5, 95}},
                                           FlipCase{1.0, 48, {-3, 60, 70, -2}, {-3, -12, 70, 50}},
                                           FlipCase{2.0, 100, {10, 20, 30, 40}, {20, 120, 61, 161}},
                                           FlipCase{2.0, 100, {5, 5, 5, 5}, {10, 190, 11, 191}},
                                           FlipCase{2.0, 48, {-3, 60, 70, -2}, {-6, -24, 141, 101}},
                                           FlipCase{1.5, 100, {10, 20, 30, 40}, {15, 90, 46, 121}},
                                           FlipCase{1.25, 100, {1, 2, 3, 3}, {2, 122, 4, 123}}));

// Client size going in and device size coming out. Halves round up: 30 * 1.25 = 37.5 gives 38, and
// 17 * 1.5 = 25.5 gives 26.
struct ResizeCase {
    double ratio;
    std::int32_t cx, cy;
    GLint pixelWidth, pixelHeight;
};

class ResizeTest : public OpenGLViewTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeTest, SetsViewportAndScissorOverTheDevicePixelsAndKeepsTheClientSize) {
    const ResizeCase &c = GetParam();
    // Has to be set before Resize, which works out the device size from the ratio at that moment.
    dc->pixelRatio = c.ratio;
    view->Resize(0, c.cx, c.cy);
    // The view keeps both sizes side by side: width and height stay in client pixels, while
    // pixelWidth and pixelHeight feed GL.
    EXPECT_EQ(c.cx, view->width);
    EXPECT_EQ(c.cy, view->height);
    EXPECT_EQ(c.pixelWidth, view->pixelWidth);
    EXPECT_EQ(c.pixelHeight, view->pixelHeight);
    GLint box[4];
    glGetIntegerv(GL_VIEWPORT, box);
    EXPECT_EQ(c.pixelWidth, box[2]);
    EXPECT_EQ(c.pixelHeight, box[3]);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(c.pixelWidth, box[2]);
    EXPECT_EQ(c.pixelHeight, box[3]);
    // The scissor box follows the window size, but the test stays disabled, so the box limits
    // nothing until some drawing code enables it.
    EXPECT_FALSE(Enabled(GL_SCISSOR_TEST));
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, ResizeTest,
                         ::testing::Values(ResizeCase{1.0, 32, 16, 32, 16}, ResizeCase{1.25, 30, 15, 38, 19},
                                           ResizeCase{1.5, 32, 17, 48, 26}, ResizeCase{2.0, 32, 16, 64, 32}));

// Positions are scaled as real numbers without rounding to pixels. With height 16 and ratio 2, y =
// 4.5 becomes (16 - 4.5) * 2 = 23, and the client's top edge maps to the full device height.
TEST_F(OpenGLViewTest, ClientPositionsBecomeWindowPositionsInDevicePixels) {
    struct Case {
        double ratio;
        float x, y, windowX, windowY;
    };
    for (const Case &c : {Case{1.0, 10.5f, 4.5f, 10.5f, 11.5f}, Case{2.0, 10.5f, 4.5f, 21.0f, 23.0f},
                          Case{1.5, 0.0f, 0.0f, 0.0f, 24.0f}, Case{1.5, 2.0f, 16.0f, 3.0f, 0.0f}}) {
        // Each case resizes again after changing the ratio, so that the view's sizes match the
        // case and not the one before it.
        dc->pixelRatio = c.ratio;
        view->Resize(0, 20, 16);
        float x = -1, y = -1;
        view->ClientToWindow(c.x, c.y, x, y);
        EXPECT_FLOAT_EQ(c.windowX, x) << "ratio " << c.ratio;
        EXPECT_FLOAT_EQ(c.windowY, y) << "ratio " << c.ratio;
    }
}

TEST_F(OpenGLViewTest, DestructionReleasesContextThenDeviceContext) {
    delete view;
    // TearDown deletes view again; null makes that harmless.
    view = nullptr;
    // Guards the indexing below, which would run off the front of a shorter log.
    ASSERT_GE(log.size(), 2u);
    // The context is released from the thread before it is deleted. Both calls go through the
    // device context, so that must still be alive at this point and can only be destroyed
    // afterwards.
    EXPECT_EQ("MakeCurrent(none)", log[log.size() - 2]);
    EXPECT_EQ("DeleteContext", log.back());
    EXPECT_TRUE(dcDestroyed);
    EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext());
}

TEST(OpenGLViewWithoutContext, MessageAndAViewThatLivesOnWithoutSize) {
    MessageRecorder recorder;
    COpenGLView view;
    // Without an OffscreenGL the device context answers CreateContext with null, which is how a
    // failure to get a rendering context is staged. The view takes ownership, so nothing here
    // deletes the object.
    view.Create(WindowCreateParams{}, new RecordingDeviceContext(nullptr));
    ASSERT_EQ(1u, recorder.messages.size());
    EXPECT_EQ(fw::LoadString(IDS_NO_GL_RESOURCE), recorder.messages[0].text);
    EXPECT_EQ(fw::kMbOk, recorder.messages[0].style);
    EXPECT_EQ(nullptr, view.renderingContext);
    // Without a context Resize must leave the size at zero and must not touch GL.
    view.Resize(0, 640, 480);
    EXPECT_EQ(0, view.width);
    EXPECT_EQ(0, view.height);
    // None of these may crash or show another message when there is no context, so the count below
    // stays at the one message from Create.
    view.MakeCurrent();
    view.InitGL(scene::RenderMode::Textured);
    view.SetRenderMode(scene::RenderMode::Shaded);
    EXPECT_EQ(1u, recorder.messages.size());
}

TEST(OpenGLViewWithoutContext, NoDeviceContextShowsItsMessageAndStops) {
    MessageRecorder recorder;
    COpenGLView view;
    // A null device context makes Create return 0 after one message, before any format or context
    // work starts.
    EXPECT_EQ(0, view.Create(WindowCreateParams{}, nullptr));
    ASSERT_EQ(1u, recorder.messages.size());
    EXPECT_EQ("Could not create valid DC for view?\nPlease close one or more applications to free resources.",
              recorder.messages[0].text);
    EXPECT_EQ(nullptr, view.renderingContext);
}

TEST(OpenGLViewPalette, PaletteFormatGetsItsRampsSelectedInTheForegroundAndRealised) {
    std::vector<std::string> log;
    auto *dc = new RecordingDeviceContext(nullptr, &log);
    // The palette flag together with the 3, 3 and 2 colour bits describes an indexed format: red
    // in bits 0 to 2, green in 3 to 5 and blue in 6 to 7.
    dc->described.flags = kPfdNeedPalette | kPfdSupportOpenGL;
    dc->described.colorBits = 8;
    dc->described.redBits = 3;
    dc->described.greenBits = 3;
    dc->described.greenShift = 3;
    dc->described.blueBits = 2;
    dc->described.blueShift = 6;
    COpenGLView view;
    view.SetupPalette(dc);
    ASSERT_NE(nullptr, view.logicalPalette);
    EXPECT_EQ(0x300, view.logicalPalette->version);
    // One entry per index that 8 colour bits can form: 2 to the power of 8 is 256.
    ASSERT_EQ(256u, view.logicalPalette->entries.size());
    // Index 7 has all three red bits set, so its red must reach the top of the ramp, 255.
    EXPECT_EQ(255, view.logicalPalette->entries[0x07].red);
    EXPECT_EQ(256u, dc->selectedEntries);
    // The recorder starts with this flag true, so false proves that the view passed it.
    EXPECT_FALSE(dc->selectedInBackground);
    EXPECT_EQ((std::vector<std::string>{"SelectPalette", "RealizePalette"}), log);
    // SetupPalette only borrows the device context. It never went through Create, so the test
    // frees it itself.
    delete dc;
}

TEST(OpenGLViewPalette, TrueColourFormatGetsNoPaletteAndSelectsNothing) {
    std::vector<std::string> log;
    RecordingDeviceContext dc(nullptr, &log);
    dc.described.flags = kPfdSupportOpenGL | kPfdDrawToWindow;
    // The same 8 bit depth as in the palette test, but without the palette flag: the flag decides,
    // not the depth.
    dc.described.colorBits = 8;
    COpenGLView view;
    view.SetupPalette(&dc);
    EXPECT_EQ(nullptr, view.logicalPalette);
    EXPECT_TRUE(log.empty());
}

TEST(OpenGLViewClass, RegisteredForDynamicCreationWithWindowStylesAndErase) {
    const CRuntimeClass *cls = FW_RUNTIME_CLASS(COpenGLView);
    EXPECT_STREQ("COpenGLView", cls->className);
    // Creates the view through its runtime class, without naming its constructor, and the caller
    // owns the result.
    CObject *made = cls->CreateObject();
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsKindOf(cls));
    auto *view = static_cast<COpenGLView *>(made);
    WindowCreateParams params;
    // An unrelated bit set beforehand shows that PreCreateWindow adds its styles and keeps those
    // already there.
    params.style = 0x1;
    EXPECT_EQ(1, view->PreCreateWindow(params));
    EXPECT_EQ(0x1u | kWsClipChildren | kWsClipSiblings, params.style);
    EXPECT_EQ(1, view->EraseBackground(nullptr));
    delete made;
}

// One failing step per case, where an answer of 0 stands for failure. In the second case choosing
// succeeds, so that setting is reached. The output is a regular expression, which is why the full
// stop in it is escaped.
struct PixelFormatFailure {
    const char *name;
    std::int32_t chooseAnswer;
    std::int32_t setAnswer;
    const char *output;
};

class PixelFormatDeathTest : public ::testing::TestWithParam<PixelFormatFailure> {};

// The error icon (style 16) and the text, then the whole program ends with exit code 1.
TEST_P(PixelFormatDeathTest, ShowsTheErrorAndEndsTheProgramWithExitCodeOne) {
    // The threadsafe style starts the test program afresh for the child instead of just forking,
    // so threads started by earlier tests cannot leave locks held in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const PixelFormatFailure &f = GetParam();
    // The exit code 7 at the end of the statement is reached only if SetupPixelFormat returns. It
    // differs from the expected 1, so a view that shows the message and carries on fails the test.
    EXPECT_EXIT(
        {
            StderrStyleSink sink;
            fw::SetMessageSink(&sink);
            RecordingDeviceContext dc(nullptr);
            dc.chooseAnswer = f.chooseAnswer;
            dc.setAnswer = f.setAnswer;
            COpenGLView view;
            view.SetupPixelFormat(&dc);
            fw::SetMessageSink(nullptr);
            std::exit(7);
        },
        ::testing::ExitedWithCode(1), f.output);
}

INSTANTIATE_TEST_SUITE_P(Failures, PixelFormatDeathTest,
                         ::testing::Values(PixelFormatFailure{"Choose", 0, 1, "style 16: ChoosePixelFormat failed\\."},
                                           PixelFormatFailure{"Set", 1, 0, "style 16: SetPixelFormat failed\\."}),
                         [](const ::testing::TestParamInfo<PixelFormatFailure> &info) {
                             return std::string(info.param.name);
                         });
