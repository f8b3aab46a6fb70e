// Light objects: placement and direction in scene coordinates, the marker a click or a rectangle picks, moves.
#include "FeedbackCapture.h"
#include "OffscreenGL.h"

#include "scene/DrawnPoints.h"
#include "scene/Light.h"
#include "scene/SurfacePicking.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// 200 x 200 pixels over the scene box -10..10, looking down scene z.
constexpr int kViewSize = 200;
constexpr float kSceneHalf = 10.0f;
float Window(float scene) { return (scene + kSceneHalf) * kViewSize / (2 * kSceneHalf); }

void ExpectNear(const Vector3 &expected, const Vector3 &actual, const std::string &what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-5f) << what;
}

struct DirectionCase {
    const char *name;
    float angles[3];
    Vector3 direction;
};

class LightDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// The angles turn the light as they turn a model, from straight down.
TEST_P(LightDirectionTest, FollowsTheAngles) {
    const DirectionCase &c = GetParam();
    CLight light;
    light.type = CLight::Type::Directional;
    for (int i = 0; i < 3; ++i)
        light.angles[i] = c.angles[i];
    ExpectNear(c.direction, light.SceneDirection(), c.name);
    const scene::LightSetting setting = light.Setting();
    EXPECT_TRUE(setting.directional);
    ExpectNear(c.direction, setting.direction, c.name);
}

INSTANTIATE_TEST_SUITE_P(Angles, LightDirectionTest,
                         ::testing::Values(DirectionCase{"Unturned", {0, 0, 0}, {0, 0, -1}},
                                           // Ry(-90) takes -z to +x.
                                           DirectionCase{"FirstAngle", {90, 0, 0}, {1, 0, 0}},
                                           // Rx(-90) takes -z to -y.
                                           DirectionCase{"ThirdAngle", {0, 0, 90}, {0, -1, 0}},
                                           // Rz turns nothing pointing straight down.
                                           DirectionCase{"SecondAngleAlone", {0, 45, 0}, {0, 0, -1}},
                                           // Rx(-90) to -y, then Rz(90) to +x.
                                           DirectionCase{"SecondAfterThird", {0, 90, 90}, {1, 0, 0}}),
                         [](const ::testing::TestParamInfo<DirectionCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(Light, PlacedInSceneCoordinatesAndMovedThere) {
    CLight light;
    light.PlaceAt({1.0f, -2.0f, 3.5f});
    ExpectNear({1.0f, -2.0f, 3.5f}, light.ScenePosition(), "placed");
    // The object's position is in the models' axes: scene x from -z, y from -x, z from +y.
    ExpectNear({2.0f, 3.5f, -1.0f}, light.position, "position field");
    light.MoveInScene({0.5f, 1.0f, -1.5f});
    ExpectNear({1.5f, -1.0f, 2.0f}, light.ScenePosition(), "moved");
    ExpectNear({1.5f, -1.0f, 2.0f}, light.Setting().position, "setting");
    // Its colour is white and it shines at its intensity, nothing while off.
    EXPECT_EQ(light.color[0], 1.0f);
    light.intensity = 2.5f;
    EXPECT_FLOAT_EQ(light.Setting().intensity, 2.5f);
    light.on = false;
    EXPECT_FLOAT_EQ(light.Setting().intensity, 0.0f);
}

class LightPickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        feedbacktest::SetOrthoView(kViewSize, kViewSize, -kSceneHalf, kSceneHalf, -kSceneHalf, kSceneHalf, -kSceneHalf,
                                   kSceneHalf);
        light.PlaceAt({4.0f, -3.0f, 0.0f});
        ctx.selectionMode = scene::SelectionMode::Objects;
    }
    testsupport::OffscreenGL gl{kViewSize, kViewSize};
    CLight light;
    EditContext ctx{};
};

TEST_F(LightPickingTest, AClickOnItsMarkerHitsItAndBesideItMisses) {
    float depth = 0.0f;
    EXPECT_TRUE(scene::FrontSurfaceDepth(light, &ctx, Window(4.0f), Window(-3.0f), depth));
    EXPECT_TRUE(
        scene::FrontSurfaceDepth(light, &ctx, Window(4.0f + 0.9f * CLight::kMarkerRadius), Window(-3.0f), depth));
    EXPECT_FALSE(
        scene::FrontSurfaceDepth(light, &ctx, Window(4.0f + 1.5f * CLight::kMarkerRadius), Window(-3.0f), depth));
    EXPECT_FALSE(scene::FrontSurfaceDepth(light, &ctx, Window(-4.0f), Window(-3.0f), depth));
}

TEST_F(LightPickingTest, ARectangleOverItsPlaceSelectsIt) {
    const WindowRect around = {static_cast<std::int32_t>(Window(3.0f)), static_cast<std::int32_t>(Window(-4.0f)),
                               static_cast<std::int32_t>(Window(5.0f)), static_cast<std::int32_t>(Window(-2.0f))};
    const WindowRect elsewhere = {0, 0, 20, 20};
    EXPECT_EQ(light.SelectInRect(scene::PickOp::AddInRect, &ctx, elsewhere), 1);
    EXPECT_EQ(light.IsSelected(), 0);
    EXPECT_EQ(light.SelectInRect(scene::PickOp::AddInRect, &ctx, around), 1);
    EXPECT_EQ(light.IsSelected(), 1);
    EXPECT_EQ(light.SelectInRect(scene::PickOp::RemoveInRect, &ctx, around), 1);
    EXPECT_EQ(light.IsSelected(), 0);
    // Frame all and the orbit's pivot see it at its place.
    const std::vector<scene::DrawnPoint> points = scene::DrawnScenePoints(light, &ctx);
    ASSERT_EQ(points.size(), 1u);
    ExpectNear({4.0f, -3.0f, 0.0f}, points[0].at, "drawn point");
}

// The marker is drawn in its own colour whatever light falls on the scene; grey while off.
TEST_F(LightPickingTest, TheMarkerIsUnlitInItsColour) {
    struct Row {
        const char *what;
        bool on;
        bool selected;
        GLubyte expected[3];
    };
    light.color[0] = 1.0f;
    light.color[1] = 0.5f;
    light.color[2] = 0.0f;
    const Row rows[] = {{"on", true, false, {255, 128, 0}},
                        {"off", false, false, {89, 89, 89}},
                        {"selected", true, true, {255, 255, 0}}};
    for (const Row &row : rows) {
        light.on = row.on;
        light.SetSelected(row.selected ? 1 : 0);
        glClear(GL_COLOR_BUFFER_BIT);
        {
            const scene::CSceneLighting lighting(scene::RenderMode::Shaded);
            light.Draw(&ctx);
        }
        GLubyte rgba[4] = {0, 0, 0, 0};
        glReadPixels(static_cast<GLint>(Window(4.0f)), static_cast<GLint>(Window(-3.0f)), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(row.expected[c], rgba[c], 1) << row.what << ", channel " << c;
    }
}

} // namespace
