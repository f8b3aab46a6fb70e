// Camera drags, drag axes, orientation presets and the camera transform of the editor view.
#include "ui/ViewCamera.h"
#include "OffscreenGL.h"
#include "SceneTypesOutput.h"
#include "fw/core/StringTable.h"
#include "scene/VectorMath.h"
#include "ui/OrientationPresets.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

EditContext DragFrom(WindowPoint previous, WindowPoint current) {
    EditContext ctx{};
    ctx.previous = previous;
    ctx.current = current;
    return ctx;
}

} // namespace

struct OrbitCase {
    const char *name;
    float startY;
    std::int32_t pixelsRight;
    float endY;
};

class OrbitWrapTest : public ::testing::TestWithParam<OrbitCase> {};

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

TEST(CameraDrag, VerticalOrbitTurnsAngleXAndUpIsPositive) {
    EditContext ctx = DragFrom({0, 20}, {0, 10});
    ApplyCameraDrag(scene::EditTool::Rotate, ctx);
    EXPECT_NEAR(3.6f, ctx.cameraAngles.x, 1e-5);
    EXPECT_EQ(0.0f, ctx.cameraAngles.y);
}

TEST(CameraDrag, PanMovesTwoTenthsPerPixel) {
    EditContext ctx = DragFrom({10, 10}, {15, 7});
    ApplyCameraDrag(scene::EditTool::Move, ctx);
    EXPECT_NEAR(1.0f, ctx.cameraPosition.x, 1e-6);
    EXPECT_NEAR(0.6f, ctx.cameraPosition.y, 1e-6);
    EXPECT_EQ(0.0f, ctx.cameraPosition.z);
}

TEST(CameraDrag, ZoomTakesAQuarterPerPixelOfBothDirections) {
    EditContext ctx = DragFrom({10, 10}, {14, 12});
    ApplyCameraDrag(scene::EditTool::Size, ctx);
    EXPECT_NEAR(1.5f, ctx.cameraPosition.z, 1e-6);
    EXPECT_EQ(0.0f, ctx.cameraPosition.x);
}

TEST(CameraDrag, OtherToolsLeaveTheCamera) {
    for (scene::EditTool tool :
         {scene::EditTool::DefaultSelect, scene::EditTool::Select, static_cast<scene::EditTool>(7)}) {
        EditContext ctx = DragFrom({0, 0}, {30, 40});
        ApplyCameraDrag(tool, ctx);
        EXPECT_EQ(0.0f, ctx.cameraPosition.x + ctx.cameraPosition.y + ctx.cameraPosition.z) << tool;
        EXPECT_EQ(0.0f, ctx.cameraAngles.x + ctx.cameraAngles.y + ctx.cameraAngles.z) << tool;
    }
}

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

struct PresetCase {
    scene::ViewOrientation orientation;
    const char *text;
    Vector3 position;
    Vector3 angles;
};

class PresetTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetTest, SetsAllSixCameraValuesAndNamesTheText) {
    const PresetCase &c = GetParam();
    const OrientationPreset *preset = FindOrientationPreset(c.orientation);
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
                                           PresetCase{scene::ViewOrientation::Custom, "Custom", {1, 2, 3}, {4, 5, 6}}));

TEST(Presets, ValuesOutsideTheOrientationsHaveNone) {
    EXPECT_EQ(nullptr, FindOrientationPreset(static_cast<scene::ViewOrientation>(5)));
    EXPECT_EQ(nullptr, FindOrientationPreset(static_cast<scene::ViewOrientation>(-1)));
}

namespace {

// Eye-space position of a scene point under the current model-view matrix.
Vector3 EyeOf(Vector3 scene) {
    Matrix4 m;
    glGetFloatv(GL_MODELVIEW_MATRIX, m.m);
    Vector3 eye;
    TransformPoint(m, scene, eye);
    return eye;
}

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
    testsupport::OffscreenGL gl;
    ASSERT_TRUE(gl.ok());
    const EyeCase &c = GetParam();
    EditContext ctx{};
    ApplyOrientationPreset(*FindOrientationPreset(c.orientation), ctx);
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

INSTANTIATE_TEST_SUITE_P(
    Presets, CameraTransformTest,
    ::testing::Values(EyeCase{"LeftOriginAhead", scene::ViewOrientation::Left, {0, 0, 0}, {0, 0, -80}},
                      EyeCase{"LeftZIsUp", scene::ViewOrientation::Left, {0, 0, 1}, {0, 1, -80}},
                      EyeCase{"LeftYIsLeft", scene::ViewOrientation::Left, {0, 1, 0}, {-1, 0, -80}},
                      EyeCase{"TopOriginBelow", scene::ViewOrientation::Top, {0, 0, 0}, {0, 0, -80}},
                      EyeCase{"TopLooksDownMinusZ", scene::ViewOrientation::Top, {0, 0, -1}, {0, 0, -81}},
                      EyeCase{"RightOriginAhead", scene::ViewOrientation::Right, {0, 0, 0}, {0, 0, -80}},
                      EyeCase{"RightYIsRight", scene::ViewOrientation::Right, {0, 1, 0}, {1, 0, -80}}),
    [](const ::testing::TestParamInfo<EyeCase> &info) { return std::string(info.param.name); });
