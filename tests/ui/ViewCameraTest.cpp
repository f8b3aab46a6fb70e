// Camera drags, drag axes, orientation presets and the camera transform of the editor view.
#include "ui/ViewCamera.h"
#include "OffscreenGL.h"
#include "SceneTypesOutput.h"
#include "fw/core/StringTable.h"
#include "scene/VectorMath.h"
#include "ui/OrientationPresets.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The context starts out all zero, so after a drag the camera fields hold just what that drag
// added. Tests that need another start set it before calling ApplyCameraDrag.
EditContext DragFrom(WindowPoint previous, WindowPoint current) {
    EditContext ctx{};
    ctx.previous = previous;
    ctx.current = current;
    return ctx;
}

} // namespace

// One orbit step: the angle before, a horizontal drag in pixels (negative is to the left) and the
// angle expected after it.
struct OrbitCase {
    const char *name;
    float startY;
    std::int32_t pixelsRight;
    float endY;
};

class OrbitWrapTest : public ::testing::TestWithParam<OrbitCase> {};

// A pixel is worth 0.36 degrees. 358 plus 10 pixels gives 361.6, which wraps to 1.6; -358 minus
// 3.6 wraps to -1.6 the same way, keeping its sign. Wrapping starts only past a full turn: 356.4 +
// 3.6 lands on 360 and stays there. Both points share y = 50, so angle x must stay exactly zero.
TEST_P(OrbitWrapTest, PointThreeSixDegreesPerPixelWrappedOnce) {
    const OrbitCase &c = GetParam();
    EditContext ctx = DragFrom({100, 50}, {100 + c.pixelsRight, 50});
    ctx.cameraAngles.y = c.startY;
    ApplyCameraDrag(scene::EditTool::Rotate, ctx);
    EXPECT_NEAR(c.endY, ctx.cameraAngles.y, 1e-4);
    EXPECT_EQ(0.0f, ctx.cameraAngles.x);
}

INSTANTIATE_TEST_SUITE_P(Steps, OrbitWrapTest,
                         ::testing::Values(OrbitCase{"RightPast360", 358.0f, 10, 1.6f},
                                           OrbitCase{"LeftPastMinus360", -358.0f, -10, -1.6f},
                                           OrbitCase{"NoWrap", 10.0f, 5, 11.8f},
                                           OrbitCase{"Exactly360Stays", 356.4f, 10, 360.0f}),
                         [](const ::testing::TestParamInfo<OrbitCase> &info) { return std::string(info.param.name); });

// Window y grows downwards, so going from 20 to 10 is ten pixels up and must give +3.6 degrees.
TEST(CameraDrag, VerticalOrbitTurnsAngleXAndUpIsPositive) {
    EditContext ctx = DragFrom({0, 20}, {0, 10});
    ApplyCameraDrag(scene::EditTool::Rotate, ctx);
    EXPECT_NEAR(3.6f, ctx.cameraAngles.x, 1e-5);
    EXPECT_EQ(0.0f, ctx.cameraAngles.y);
}

// Five pixels right give 5 * 0.2 = 1.0. Three pixels up give +0.6, since window y is flipped for
// the camera. Depth is left to the zoom tool.
TEST(CameraDrag, PanMovesTwoTenthsPerPixel) {
    EditContext ctx = DragFrom({10, 10}, {15, 7});
    ApplyCameraDrag(scene::EditTool::Move, ctx);
    EXPECT_NEAR(1.0f, ctx.cameraPosition.x, 1e-6);
    EXPECT_NEAR(0.6f, ctx.cameraPosition.y, 1e-6);
    EXPECT_EQ(0.0f, ctx.cameraPosition.z);
}

// The two distances are summed before scaling: 4 right plus 2 down is 6 pixels, times 0.25 is 1.5.
// Unlike panning and orbiting, moving down counts as positive here.
TEST(CameraDrag, ZoomTakesAQuarterPerPixelOfBothDirections) {
    EditContext ctx = DragFrom({10, 10}, {14, 12});
    ApplyCameraDrag(scene::EditTool::Size, ctx);
    EXPECT_NEAR(1.5f, ctx.cameraPosition.z, 1e-6);
    EXPECT_EQ(0.0f, ctx.cameraPosition.x);
}

// A tool without a camera action must be a no-op even for a long drag, and so must a number cast
// to the enum, here 7.
TEST(CameraDrag, OtherToolsLeaveTheCamera) {
    for (scene::EditTool tool :
         {scene::EditTool::DefaultSelect, scene::EditTool::Select, static_cast<scene::EditTool>(7)}) {
        EditContext ctx = DragFrom({0, 0}, {30, 40});
        ApplyCameraDrag(tool, ctx);
        EXPECT_EQ(0.0f, ctx.cameraPosition.x + ctx.cameraPosition.y + ctx.cameraPosition.z) << tool;
        EXPECT_EQ(0.0f, ctx.cameraAngles.x + ctx.cameraAngles.y + ctx.cameraAngles.z) << tool;
    }
}

// For a camera angle y of a, the axes come out as X = (cos a, sin a) and Y = (sin a, -cos a), both
// lying flat in the scene's xy plane. At 0 degrees that is (1, 0) and (0, -1); at 90 it is (0, 1)
// and (1, 0). The second call must replace the axes, not turn the earlier ones further.
TEST(DragAxes, FollowTheCameraTurnAboutZ) {
    EditContext ctx{};
    ComputeDragAxes(ctx);
    EXPECT_NEAR(1.0f, ctx.dragAxisX.x, 1e-6);
    EXPECT_NEAR(0.0f, ctx.dragAxisX.y, 1e-6);
    EXPECT_NEAR(0.0f, ctx.dragAxisY.x, 1e-6);
    EXPECT_NEAR(-1.0f, ctx.dragAxisY.y, 1e-6);
    ctx.cameraAngles.y = 90.0f;
    ComputeDragAxes(ctx);
    EXPECT_NEAR(0.0f, ctx.dragAxisX.x, 1e-6);
    EXPECT_NEAR(1.0f, ctx.dragAxisX.y, 1e-6);
    EXPECT_NEAR(1.0f, ctx.dragAxisY.x, 1e-6);
    EXPECT_NEAR(0.0f, ctx.dragAxisY.y, 1e-6);
    EXPECT_EQ(0.0f, ctx.dragAxisX.z);
    EXPECT_EQ(0.0f, ctx.dragAxisY.z);
}

// What a preset must show as its text and leave in the camera. For Custom, position and angles are
// the values the test puts in beforehand.
struct PresetCase {
    scene::ViewOrientation orientation;
    const char *text;
    Vector3 position;
    Vector3 angles;
};

class PresetTest : public ::testing::TestWithParam<PresetCase> {};

// The camera starts from 1 to 6 rather than zero, so a field a preset forgets to write shows up.
// The same start lets the Custom case check the opposite: applying it must keep the camera as it
// was.
TEST_P(PresetTest, SetsAllSixCameraValuesAndNamesTheText) {
    const PresetCase &c = GetParam();
    const OrientationPreset *preset = FindOrientationPreset(c.orientation);
    // Fatal on purpose, because the next line dereferences the pointer.
    ASSERT_NE(nullptr, preset);
    EXPECT_EQ(c.text, fw::LoadString(preset->textId));
    EditContext ctx{};
    ctx.cameraPosition = {1, 2, 3};
    ctx.cameraAngles = {4, 5, 6};
    ApplyOrientationPreset(*preset, ctx);
    EXPECT_EQ(c.position.x, ctx.cameraPosition.x);
    EXPECT_EQ(c.position.y, ctx.cameraPosition.y);
    EXPECT_EQ(c.position.z, ctx.cameraPosition.z);
    EXPECT_EQ(c.angles.x, ctx.cameraAngles.x);
    EXPECT_EQ(c.angles.y, ctx.cameraAngles.y);
    EXPECT_EQ(c.angles.z, ctx.cameraAngles.z);
}

INSTANTIATE_TEST_SUITE_P(Orientations, PresetTest,
                         ::testing::Values(PresetCase{scene::ViewOrientation::Left, "Left", {0, 0, -80}, {0, 0, 0}},
                                           PresetCase{scene::ViewOrientation::Right, "Right", {0, 0, 80}, {0, 180, 0}},
                                           PresetCase{scene::ViewOrientation::Top, "Top", {0, -80, 0}, {-90, 0, 0}},
                                           PresetCase{scene::ViewOrientation::Bottom, "Bottom", {0, 80, 0}, {90, 0, 0}},
                                           PresetCase{scene::ViewOrientation::Custom, "Custom", {1, 2, 3}, {4, 5, 6}},
                                           PresetCase{scene::ViewOrientation::Front, "Front", {-80, 0, 0}, {0, 90, 0}},
                                           PresetCase{scene::ViewOrientation::Back, "Back", {80, 0, 0}, {0, -90, 0}}));

// The lookup answers null for a number just past either end of the orientations, with no fallback
// to a default preset. Code that dereferences the result straight away, as the tests here do, must
// pass a listed orientation.
TEST(Presets, ValuesOutsideTheOrientationsHaveNone) {
    EXPECT_EQ(nullptr, FindOrientationPreset(static_cast<scene::ViewOrientation>(7)));
    EXPECT_EQ(nullptr, FindOrientationPreset(static_cast<scene::ViewOrientation>(-1)));
}

namespace {

// Eye-space position of a scene point under the current model-view matrix.
Vector3 EyeOf(Vector3 scene) {
    // Reads the matrix back from GL, so a context must be current and the camera transform already
    // loaded.
    Matrix4 m;
    glGetFloatv(GL_MODELVIEW_MATRIX, m.m);
    Vector3 eye;
    TransformPoint(m, scene, eye);
    return eye;
}

// A scene point and where it must land in eye space under a preset. Points one unit off the origin
// reveal which way each scene axis goes.
struct EyeCase {
    const char *name;
    scene::ViewOrientation orientation;
    Vector3 scene;
    Vector3 eye;
};

class CameraTransformTest : public ::testing::TestWithParam<EyeCase> {};

} // namespace

// The eye looks down eye -z; +y is up and +x right on the screen.
TEST_P(CameraTransformTest, PresetPutsTheSceneWhereThePresetSays) {
    // Must come before the GL calls and outlive them, as it provides the context they work on.
    testsupport::OffscreenGL gl;
    ASSERT_TRUE(gl.ok());
    const EyeCase &c = GetParam();
    EditContext ctx{};
    ApplyOrientationPreset(*FindOrientationPreset(c.orientation), ctx);
    // Leaves the wrong matrix mode selected on purpose: LoadCameraTransform has to switch to the
    // model-view matrix itself, or it would overwrite the projection.
    glMatrixMode(GL_PROJECTION);
    LoadCameraTransform(ctx);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(GL_MODELVIEW, mode);
    const Vector3 eye = EyeOf(c.scene);
    EXPECT_NEAR(c.eye.x, eye.x, 1e-4);
    EXPECT_NEAR(c.eye.y, eye.y, 1e-4);
    EXPECT_NEAR(c.eye.z, eye.z, 1e-4);
}

// The origin cases expect eye z = -80 although the presets store that distance on different axes
// and with different signs. Right, for one, has +80 along z and a half turn, which brings the
// origin back in front of the eye. Left maps scene z to screen up and scene y to screen left, so
// it looks along +x.
INSTANTIATE_TEST_SUITE_P(
    Presets, CameraTransformTest,
    ::testing::Values(EyeCase{"LeftOriginAhead", scene::ViewOrientation::Left, {0, 0, 0}, {0, 0, -80}},
                      EyeCase{"LeftZIsUp", scene::ViewOrientation::Left, {0, 0, 1}, {0, 1, -80}},
                      EyeCase{"LeftYIsLeft", scene::ViewOrientation::Left, {0, 1, 0}, {-1, 0, -80}},
                      EyeCase{"TopOriginBelow", scene::ViewOrientation::Top, {0, 0, 0}, {0, 0, -80}},
                      EyeCase{"TopLooksDownMinusZ", scene::ViewOrientation::Top, {0, 0, -1}, {0, 0, -81}},
                      EyeCase{"RightOriginAhead", scene::ViewOrientation::Right, {0, 0, 0}, {0, 0, -80}},
                      EyeCase{"RightYIsRight", scene::ViewOrientation::Right, {0, 1, 0}, {1, 0, -80}},
                      // Front looks from -y along +y, Back from +y along -y; z up in both.
                      EyeCase{"FrontOriginAhead", scene::ViewOrientation::Front, {0, 0, 0}, {0, 0, -80}},
                      EyeCase{"FrontXIsRight", scene::ViewOrientation::Front, {1, 0, 0}, {1, 0, -80}},
                      EyeCase{"FrontZIsUp", scene::ViewOrientation::Front, {0, 0, 1}, {0, 1, -80}},
                      EyeCase{"FrontLooksAlongPlusY", scene::ViewOrientation::Front, {0, 1, 0}, {0, 0, -81}},
                      EyeCase{"BackOriginAhead", scene::ViewOrientation::Back, {0, 0, 0}, {0, 0, -80}},
                      EyeCase{"BackXIsLeft", scene::ViewOrientation::Back, {1, 0, 0}, {-1, 0, -80}},
                      EyeCase{"BackZIsUp", scene::ViewOrientation::Back, {0, 0, 1}, {0, 1, -80}},
                      EyeCase{"BackLooksAlongMinusY", scene::ViewOrientation::Back, {0, -1, 0}, {0, 0, -81}}),
    [](const ::testing::TestParamInfo<EyeCase> &info) { return std::string(info.param.name); });

namespace {

// Wider than tall, so that mixing up width and height in the arithmetic changes the results.
constexpr ViewSize kView = {300.0f, 200.0f};

// Cameras the mouse camera must work from: two presets, and one turned every way and moved.
std::vector<EditContext> Cameras() {
    std::vector<EditContext> cameras;
    for (scene::ViewOrientation o : {scene::ViewOrientation::Left, scene::ViewOrientation::Top}) {
        EditContext ctx{};
        ApplyOrientationPreset(*FindOrientationPreset(o), ctx);
        cameras.push_back(ctx);
    }
    // Turned on three axes and off centre, this camera exercises the terms that vanish in the
    // presets, where the angles are multiples of 90 degrees.
    EditContext turned{};
    turned.cameraAngles = {25.0f, -40.0f, 10.0f};
    turned.cameraPosition = {12.0f, -7.0f, -55.0f};
    cameras.push_back(turned);
    return cameras;
}

// A position in the view, counted from its top left corner with y downwards, or a distance in the
// same units.
struct Pixel {
    float x, y;
};

// The far-off start values keep a failed projection from passing as a plausible pixel. The check
// is non-fatal because gtest's fatal ones need a function returning void.
Pixel Shown(const EditContext &ctx, const Vector3 &p) {
    Pixel pixel{-1e9f, -1e9f};
    EXPECT_TRUE(ProjectToView(ctx, kView, p, pixel.x, pixel.y));
    return pixel;
}

Vector3 Add(const Vector3 &a, const Vector3 &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

} // namespace

// The arithmetic's projection is the views' own: GL's, with the camera transform and the perspective.
TEST(MouseCamera, ProjectsAsTheViewsGLDoes) {
    // The surface has the size of kView, so GL's window coordinates and those of ProjectToView can
    // be compared directly.
    testsupport::OffscreenGL gl(300, 200);
    ASSERT_TRUE(gl.ok());
    for (const EditContext &ctx : Cameras()) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The aspect is 1 although the view is 300 by 200: the picture stretches with the view
        // instead of keeping its proportions, and ProjectToView must do the same.
        gluPerspective(40.0, 1.0, 1.0, 800.0);
        glViewport(0, 0, 300, 200);
        LoadCameraTransform(ctx);
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        for (const Vector3 &p : {Vector3{0, 0, 0}, Vector3{5, -3, 8}, Vector3{-10, 4, -2}}) {
            GLdouble x = 0, y = 0, z = 0;
            gluProject(p.x, p.y, p.z, model, projection, viewport, &x, &y, &z);
            const Pixel shown = Shown(ctx, p);
            EXPECT_NEAR(shown.x, x, 1e-2);
            // gluProject counts y from the bottom edge, the view from the top, hence the flip by
            // the height of 200.
            EXPECT_NEAR(shown.y, 200.0 - y, 1e-2);
        }
    }
}

// The eye is the scene point that the camera transform takes to the eye-space origin. Left looks
// along +x with the origin 80 ahead, so its eye is at x = -80. Placing an eye and reading it back
// must give the same point, exactly so here because Left has no turn.
TEST(MouseCamera, EyePointAndCameraPositionAreOneAnother) {
    EditContext ctx{};
    ApplyOrientationPreset(*FindOrientationPreset(scene::ViewOrientation::Left), ctx);
    const Vector3 eye = CameraEye(ctx);
    EXPECT_EQ(eye.x, -80.0f);
    EXPECT_EQ(eye.y, 0.0f);
    EXPECT_EQ(eye.z, 0.0f);
    PlaceCameraEye(ctx, {1, 2, 3});
    const Vector3 back = CameraEye(ctx);
    EXPECT_EQ(back.x, 1.0f);
    EXPECT_EQ(back.y, 2.0f);
    EXPECT_EQ(back.z, 3.0f);
}

// How far a pixel reaches depends on the depth of the point. With a 40 degree field and a depth of
// 80, the view spans 2 * 80 * tan(20) = 58.2 units each way, so a pixel is about 0.29 units
// vertically in 200 rows and 0.19 horizontally in 300 columns.
TEST(MouseCamera, AShiftForPixelsMovesThePointThatManyPixels) {
    const Vector3 at = {3, -2, 5};
    for (const EditContext &ctx : Cameras()) {
        for (const Pixel d : {Pixel{100, 0}, Pixel{0, -40}, Pixel{-25, 60}}) {
            const Pixel before = Shown(ctx, at);
            const Vector3 moved = Add(at, SceneShiftForPixels(ctx, kView, at, d.x, d.y));
            const Pixel after = Shown(ctx, moved);
            EXPECT_NEAR(after.x - before.x, d.x, 1e-2);
            EXPECT_NEAR(after.y - before.y, d.y, 1e-2);
            // In the view's plane: the depth stays.
            EXPECT_NEAR(SceneToEye(ctx, moved).z, SceneToEye(ctx, at).z, 1e-3);
        }
    }
}

// The pivot alone staying put would also hold for an orbit that does nothing, so a second point 10
// units away must move by more than 5 pixels.
TEST(MouseCamera, OrbitKeepsThePivotInPlaceAndTurnsTheRest) {
    const Vector3 pivot = {4, 6, -3};
    const Vector3 other = {14, 6, -3};
    // Taken by value, since OrbitCamera changes the context it is given.
    for (EditContext ctx : Cameras()) {
        const Pixel pivotBefore = Shown(ctx, pivot);
        const Pixel otherBefore = Shown(ctx, other);
        OrbitCamera(ctx, pivot, 30, -20);
        const Pixel pivotAfter = Shown(ctx, pivot);
        EXPECT_NEAR(pivotAfter.x, pivotBefore.x, 1e-2);
        EXPECT_NEAR(pivotAfter.y, pivotBefore.y, 1e-2);
        const Pixel otherAfter = Shown(ctx, other);
        EXPECT_GT(std::abs(otherAfter.x - otherBefore.x) + std::abs(otherAfter.y - otherBefore.y), 5.0f);
    }
}

// The pixel scale is taken at the pivot's depth, so the pivot follows the pointer exactly: 35
// pixels left and 12 down.
TEST(MouseCamera, PanMovesThePivotWithThePointer) {
    const Vector3 pivot = {4, 6, -3};
    for (EditContext ctx : Cameras()) {
        const Pixel before = Shown(ctx, pivot);
        PanCamera(ctx, kView, pivot, -35, 12);
        const Pixel after = Shown(ctx, pivot);
        EXPECT_NEAR(after.x - before.x, -35.0f, 1e-2);
        EXPECT_NEAR(after.y - before.y, 12.0f, 1e-2);
    }
}

TEST(MouseCamera, WheelZoomKeepsWhatIsUnderThePointerAndScalesByTheNotch) {
    const Vector3 reference = {0, 0, 0};
    for (EditContext ctx : Cameras()) {
        // The point at the reference's depth under the pointer (80, 150).
        const float depth = -SceneToEye(ctx, reference).z;
        // Half of the 40 degree field, turned into radians.
        const float t = std::tan(20.0f * 0.017453292f);
        // The pointer in the range -1 to 1 is (2 * 80 / 300 - 1, 1 - 2 * 150 / 200) = (-0.467,
        // -0.5). Under Left, at depth 80, that gives the eye-space ray (-13.6, -14.6, -80). No
        // aspect factor appears because the projection's aspect is 1.
        const Vector3 ray = {(2.0f * 80 / kView.width - 1) * t * depth, (1 - 2.0f * 150 / kView.height) * t * depth,
                             -depth};
        const Vector3 under = Add(CameraEye(ctx), EyeToSceneDirection(ctx, ray));
        const Pixel before = Shown(ctx, under);
        // Confirms the ray arithmetic above before zooming, so a failure further down points at
        // the zoom.
        ASSERT_NEAR(before.x, 80.0f, 1e-2);
        ASSERT_NEAR(before.y, 150.0f, 1e-2);
        ZoomCameraToward(ctx, kView, 80, 150, reference, 1);
        const Pixel after = Shown(ctx, under);
        EXPECT_NEAR(after.x, 80.0f, 1e-2);
        EXPECT_NEAR(after.y, 150.0f, 1e-2);
        // One notch in multiplies the depth by 0.8, so 80 becomes 64.
        EXPECT_NEAR(-SceneToEye(ctx, reference).z, depth * 0.8f, 1e-3);
        // Notches are powers of the same factor, so two notches out divide by 0.8 * 0.8 = 0.64 and
        // take 64 to 100.
        ZoomCameraToward(ctx, kView, 80, 150, reference, -2);
        EXPECT_NEAR(-SceneToEye(ctx, reference).z, depth * 0.8f / 0.64f, 1e-2);
    }
}

TEST(MouseCamera, WheelNeverGoesPastTheNearestDepth) {
    // Each step of three notches scales the depth by 0.512. From 80, the fifth step leaves about
    // 2.8 and the sixth would reach 1.4, so it stops at 2, and the remaining steps must hold it
    // there. The pointer is at the view's centre, straight ahead of the eye.
    EditContext ctx{};
    ApplyOrientationPreset(*FindOrientationPreset(scene::ViewOrientation::Left), ctx);
    for (int notch = 0; notch < 100; ++notch)
        ZoomCameraToward(ctx, kView, 150, 100, {0, 0, 0}, 3);
    EXPECT_NEAR(-SceneToEye(ctx, {0, 0, 0}).z, 2.0f, 1e-3);
}

TEST(MouseCamera, FramingCentresTheSphereAndFitsIt) {
    for (EditContext ctx : Cameras()) {
        const Vector3 centre = {10, -20, 5};
        const float radius = 12;
        FrameCamera(ctx, centre, radius);
        const Pixel middle = Shown(ctx, centre);
        EXPECT_NEAR(middle.x, kView.width / 2, 1e-2);
        EXPECT_NEAR(middle.y, kView.height / 2, 1e-2);
        // The sphere's edge across the screen and up it is inside the view, but not far inside.
        const Pixel right = Shown(ctx, Add(centre, EyeToSceneDirection(ctx, {radius, 0, 0})));
        const Pixel top = Shown(ctx, Add(centre, EyeToSceneDirection(ctx, {0, radius, 0})));
        // The edge must fall between 60 and 100 percent of the way from the centre to the border:
        // x from 240 to 300, y from 40 to 0. For a radius of 12 that allows depths from about 33
        // to 55. Both edge points share the centre's depth, as they are offset only across the
        // view.
        EXPECT_LT(right.x, kView.width);
        EXPECT_GT(right.x, kView.width * 0.8f);
        EXPECT_GT(top.y, 0.0f);
        EXPECT_LT(top.y, kView.height * 0.2f);
    }
}
