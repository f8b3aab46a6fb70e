// A model drawn under the scene's lighting: the head light, scene lights, skins and what comes back after.
#include "Md2Builder.h"
#include "SkinPcx.h"
#include "TempFile.h"

#include "FeedbackCapture.h"
#include "OffscreenGL.h"
#include "mesh/Model.h"
#include "scene/SceneLighting.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// 200 x 200 pixels over the scene box -10..10, looking down scene z (the eye's own axes).
constexpr int kViewSize = 200;
constexpr float kSceneHalf = 10.0f;
int WindowPixel(float scene) { return static_cast<int>((scene + kSceneHalf) * kViewSize / (2 * kSceneHalf)); }

// A roof along y, ridge at x = 0 and z = 4, eaves at x = -4 and x = 4 (z = 0): its left slope
// faces up and left, its right slope up and right. The slopes share no vertex, so each is lit
// evenly by its own normal.
Md2Description RoofModel() {
    Md2Description d;
    d.texCoords = {{0, 0}, {255, 0}, {0, 255}};
    Md2Frame frame;
    frame.translate[0] = -4.0f;
    frame.translate[1] = -4.0f;
    frame.vertices = {{0, 0, 0}, {0, 8, 0}, {4, 0, 4}, {4, 8, 4}, {4, 0, 4}, {4, 8, 4}, {8, 0, 0}, {8, 8, 0}};
    d.frames.push_back(frame);
    // The reader reverses each triangle's corners: these draw counter-clockwise from above.
    d.triangles = {{1, 2, 0, 0, 1, 2}, {3, 2, 1, 0, 1, 2}, {5, 6, 4, 0, 1, 2}, {7, 6, 5, 0, 1, 2}};
    return d;
}

using Rgb = std::array<int, 3>;

class LitModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        feedbacktest::SetOrthoView(kViewSize, kViewSize, -kSceneHalf, kSceneHalf, -kSceneHalf, kSceneHalf, -kSceneHalf,
                                   kSceneHalf);
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        TempFile file(RoofModel().Build(), ".md2");
        ASSERT_EQ(model.LoadModel(file.path), 1);
        model.color[0] = model.color[1] = model.color[2] = 1.0f; // white shows every light's colour
        ctx.selectionMode = scene::SelectionMode::View;
        ctx.frameIndex = kShownFrameIndex;
    }

    // Draws the roof lit as mode lights it, by the head light or the scene's lights; the pixels
    // over each slope.
    void DrawHeadLit(scene::RenderMode mode) {
        Clear();
        {
            const scene::CSceneLighting lighting(mode);
            model.Draw(&ctx);
        }
        ReadSlopes();
    }
    void Draw(scene::RenderMode mode, const std::vector<scene::LightSetting> &lights) {
        Clear();
        {
            const scene::CSceneLighting lighting(mode, lights);
            model.Draw(&ctx);
        }
        ReadSlopes();
    }
    static void Clear() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void ReadSlopes() {
        left = PixelAt(-2.0f);
        right = PixelAt(2.0f);
    }

    static Rgb PixelAt(float sceneX) {
        GLubyte rgba[4] = {0, 0, 0, 0};
        glReadPixels(WindowPixel(sceneX), WindowPixel(0.0f), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    testsupport::OffscreenGL gl{kViewSize, kViewSize};
    CModel model;
    EditContext ctx{};
    Rgb left{}, right{};
};

// What no light reaches: the ambient share of a full channel.
constexpr int kAmbientLevel = 77; // 0.3 of 255, rounded as the rasteriser rounds
constexpr int kLevelSlack = 2;

TEST_F(LitModelTest, WireframesAreNotLit) {
    DrawHeadLit(scene::RenderMode::Wireframe);
    EXPECT_EQ((Rgb{255, 255, 255}), left);
    EXPECT_EQ((Rgb{255, 255, 255}), right);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

// The head light comes from a little left of the eye: both slopes it sees, the left one more.
TEST_F(LitModelTest, TheHeadLightShowsTheFormOfASolid) {
    for (scene::RenderMode mode : {scene::RenderMode::Shaded, scene::RenderMode::Textured}) {
        SCOPED_TRACE(static_cast<int>(mode));
        DrawHeadLit(mode);
        EXPECT_GT(left[0], right[0] + 20);
        EXPECT_GT(right[0], kAmbientLevel + 20);
        EXPECT_LT(left[0], 255);
        // White light keeps a white object grey.
        EXPECT_EQ(left[0], left[1]);
        EXPECT_EQ(right[1], right[2]);
    }
}

struct SceneLightCase {
    const char *name;
    scene::LightSetting light;
    Rgb left, right; // each within kLevelSlack
};

class SceneLightTest : public LitModelTest, public ::testing::WithParamInterface<SceneLightCase> {};

// A scene's lights replace the head light: a face turned away from them shows the ambient share alone.
TEST_P(SceneLightTest, LightsTheFacesTurnedToIt) {
    const SceneLightCase &c = GetParam();
    Draw(scene::RenderMode::Shaded, {c.light});
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(c.left[channel], left[channel], kLevelSlack) << "left, channel " << channel;
        EXPECT_NEAR(c.right[channel], right[channel], kLevelSlack) << "right, channel " << channel;
    }
}

scene::LightSetting Directional(Vector3 direction, Rgb colour, float intensity) {
    scene::LightSetting light;
    light.directional = true;
    light.direction = direction;
    for (int i = 0; i < 3; ++i)
        light.color[i] = static_cast<float>(colour[static_cast<std::size_t>(i)]) / 255.0f;
    light.intensity = intensity;
    return light;
}

scene::LightSetting Point(Vector3 position, Rgb colour) {
    scene::LightSetting light = Directional({0, 0, -1}, colour, 1.0f);
    light.directional = false;
    light.position = position;
    return light;
}

// A slope at 45 degrees to a light takes cos 45 of it: 0.3 + 0.707 passes 1 and is held there;
// at half intensity 0.3 + 0.354 = 0.654 (167).
INSTANTIATE_TEST_SUITE_P(
    Lights, SceneLightTest,
    ::testing::Values(
        SceneLightCase{"RedFromTheRight", Directional({-1, 0, 0}, {255, 0, 0}, 1.0f), {77, 77, 77}, {255, 77, 77}},
        SceneLightCase{"BlueFromTheLeftAtHalf", Directional({1, 0, 0}, {0, 0, 255}, 0.5f), {77, 77, 167}, {77, 77, 77}},
        // Straight down: both slopes at 45 degrees to it.
        SceneLightCase{
            "WhiteFromAbove", Directional({0, 0, -1}, {255, 255, 255}, 0.5f), {167, 167, 167}, {167, 167, 167}},
        // Far out on the left, level with the eaves: the left slope sees it, the right one does not.
        SceneLightCase{"GreenPointOnTheLeft", Point({-1000, 0, 0}, {0, 255, 0}), {77, 255, 77}, {77, 77, 77}},
        SceneLightCase{"NoStrengthLightsNothingBeyondAmbient",
                       Directional({-1, 0, 0}, {255, 255, 255}, 0.0f),
                       {77, 77, 77},
                       {77, 77, 77}}),
    [](const ::testing::TestParamInfo<SceneLightCase> &info) { return std::string(info.param.name); });

TEST_F(LitModelTest, ASkinIsShadedByTheLight) {
    TempFile skin(SolidSkinPcx(8, 8, 200).Build(), ".pcx");
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_EQ(model.LoadSkin(skin.path, largest), 1);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    // Unlit, the decal shows the skin as it is; lit from the right, the left slope is darker.
    DrawHeadLit(scene::RenderMode::Wireframe);
    const Rgb skinColour = left;
    ASSERT_NE((Rgb{255, 255, 255}), skinColour);
    Draw(scene::RenderMode::Textured, {Directional({-1, 0, 0}, {255, 255, 255}, 1.0f)});
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(skinColour[channel], right[channel], kLevelSlack) << channel;
        EXPECT_NEAR(skinColour[channel] * 0.3, left[channel], kLevelSlack) << channel;
    }
    glDisable(GL_TEXTURE_2D);
}

// A scene whose lights are all off is lit by none of them, and not by the head light either.
TEST_F(LitModelTest, NoLightOnLeavesTheAmbientShareAlone) {
    Draw(scene::RenderMode::Shaded, {});
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(kAmbientLevel, left[channel], kLevelSlack) << channel;
        EXPECT_NEAR(kAmbientLevel, right[channel], kLevelSlack) << channel;
    }
}

TEST_F(LitModelTest, LightsPastTheEighthAreLeftOutAndCounted) {
    const std::vector<scene::LightSetting> ten(10, Directional({-1, 0, 0}, {25, 25, 25}, 1.0f));
    const scene::CSceneLighting lighting(scene::RenderMode::Shaded, ten);
    EXPECT_TRUE(lighting.Lit());
    EXPECT_EQ(2, lighting.LightsLeftOut());
    for (int i = 0; i < scene::kMostLightsOn; ++i)
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0 + i)) << i;
}

TEST_F(LitModelTest, EverythingItChangesComesBack) {
    glDisable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glColor3f(0.25f, 0.5f, 0.75f);
    Draw(scene::RenderMode::Shaded, {Directional({-1, 0, 0}, {255, 0, 0}, 1.0f), Point({0, 0, 50}, {0, 255, 0})});
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(GL_DECAL, envMode);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(0.25f, colour[0]);
    EXPECT_FLOAT_EQ(0.75f, colour[2]);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(GL_MODELVIEW, matrixMode);
    GLint stackDepth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackDepth);
    EXPECT_EQ(1, stackDepth);
}

} // namespace
