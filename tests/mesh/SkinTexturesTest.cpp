// Two models with two skins in offscreen contexts: each draws its own skin, in each context, until it goes.
#include "FeedbackCapture.h"
#include "Md2Builder.h"
#include "SkinPcx.h"
#include "TempFile.h"

#include "OffscreenGL.h"
#include "TextureLimit.h"
#include "mesh/Model.h"
#include "mesh/SkinTextures.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

namespace {

constexpr int kViewSize = 100;
constexpr float kSceneHalf = 10.0f;
// Palette entry i of the test skins is (i, 255 - i, i / 2).
constexpr std::uint8_t kLeftSkinIndex = 40;
constexpr std::uint8_t kRightSkinIndex = 200;

// Names EGL contexts as the program's window side names Qt's: a number per context, never reused.
class EglContextIdentity : public mesh::CGLContextIdentity {
public:
    EglContextIdentity() { mesh::SetGLContextIdentity(this); }
    ~EglContextIdentity() override { mesh::SetGLContextIdentity(nullptr); }

    mesh::GLContextId CurrentContext() override {
        const EGLContext context = eglGetCurrentContext();
        if (context == EGL_NO_CONTEXT)
            return mesh::kNoGLContext;
        auto [it, added] = ids.emplace(context, nextId);
        if (added)
            ++nextId;
        return it->second;
    }
    // The current context is about to go: what a view's context does as it ends.
    void EndCurrent() {
        mesh::ReleaseContextTextures(CurrentContext());
        ids.erase(eglGetCurrentContext());
    }

private:
    std::map<EGLContext, mesh::GLContextId> ids;
    static inline mesh::GLContextId nextId = 1; // across fixtures too, as in the program
};

// A 4 x 4 triangle whose lower left corner is at (x, y); every corner on the skin's texel (1, 1).
Md2Description TriangleAt(float x, float y) {
    Md2Description d;
    d.texCoords = {{1, 1}};
    d.triangles = {{0, 1, 2, 0, 0, 0}};
    Md2Frame f;
    f.translate[0] = x;
    f.translate[1] = y;
    f.vertices = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    d.frames = {f};
    return d;
}

std::unique_ptr<CModel> SkinnedModel(float x, float y, std::uint8_t skinIndex) {
    auto model = std::make_unique<CModel>();
    TempFile md2(TriangleAt(x, y).Build(), ".md2");
    EXPECT_EQ(model->LoadModel(md2.path), 1);
    TempFile pcx(SolidSkinPcx(3, 3, skinIndex).Build(), ".pcx");
    EXPECT_EQ(model->LoadSkin(pcx.path, testsupport::kTestMaxTextureSize), 1);
    return model;
}

// The textured render mode's state over the scene box -10..10.
void SetUpTexturedView() {
    feedbacktest::SetOrthoView(kViewSize, kViewSize, -kSceneHalf, kSceneHalf, -kSceneHalf, kSceneHalf, -kSceneHalf,
                               kSceneHalf);
    glEnable(GL_TEXTURE_2D);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(GL_DECAL));
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

int WindowOf(float scene) { return static_cast<int>((scene + kSceneHalf) * kViewSize / (2 * kSceneHalf)); }

std::array<int, 3> PixelAt(float x, float y) {
    std::array<std::uint8_t, 4> rgba{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(WindowOf(x), WindowOf(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return {rgba[0], rgba[1], rgba[2]};
}

std::array<int, 3> SkinColour(std::uint8_t index) { return {index, 255 - index, index / 2}; }

class SkinTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(first.ok());
        ASSERT_TRUE(second.ok());
        ASSERT_TRUE(first.MakeCurrent());
        baseline = mesh::LiveSkinTextureCount();
        left = SkinnedModel(-8, -8, kLeftSkinIndex);
        right = SkinnedModel(2, 2, kRightSkinIndex);
    }

    // Models first, then each context ends: nothing of the test may stay behind.
    void TearDown() override {
        left.reset();
        right.reset();
        for (testsupport::OffscreenGL *gl : {&first, &second}) {
            ASSERT_TRUE(gl->MakeCurrent());
            identity.EndCurrent();
        }
        EXPECT_EQ(mesh::LiveSkinTextureCount(), baseline);
    }

    // Draws both models in the current context and checks each shows its own skin.
    void DrawAndExpectOwnSkins() {
        SetUpTexturedView();
        EditContext ctx{};
        ctx.selectionMode = scene::SelectionMode::Objects;
        ctx.frameIndex = kShownFrameIndex;
        GLint bound = -1;
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(left->Draw(&ctx), 1);
        EXPECT_EQ(right->Draw(&ctx), 1);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0) << "the binding is left as found";
        glFinish();
        EXPECT_EQ(PixelAt(-7, -7), SkinColour(kLeftSkinIndex)) << "left model";
        EXPECT_EQ(PixelAt(3, 3), SkinColour(kRightSkinIndex)) << "right model";
        EXPECT_EQ(PixelAt(-2, 8), (std::array<int, 3>{0, 0, 0})) << "background";
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    EglContextIdentity identity;
    testsupport::OffscreenGL first{kViewSize, kViewSize};
    testsupport::OffscreenGL second{kViewSize, kViewSize};
    std::size_t baseline = 0;
    std::unique_ptr<CModel> left, right;
};

} // namespace

TEST_F(SkinTexturesTest, EachModelDrawsItsOwnSkinInOneContext) {
    DrawAndExpectOwnSkins();
    EXPECT_NE(left->SkinTexture(), right->SkinTexture());
    EXPECT_EQ(mesh::LiveSkinTextureCount(), baseline + 2);
    // Drawn again, nothing new is made.
    DrawAndExpectOwnSkins();
    EXPECT_EQ(mesh::LiveSkinTextureCount(), baseline + 2);
}

TEST_F(SkinTexturesTest, ASecondContextGetsTexturesOfItsOwn) {
    DrawAndExpectOwnSkins();
    ASSERT_TRUE(second.MakeCurrent());
    DrawAndExpectOwnSkins();
    EXPECT_EQ(left->SkinTextureContextCount(), 2u);
    EXPECT_EQ(right->SkinTextureContextCount(), 2u);
    EXPECT_EQ(mesh::LiveSkinTextureCount(), baseline + 4);
    // Back in the first, its pictures are unchanged.
    ASSERT_TRUE(first.MakeCurrent());
    DrawAndExpectOwnSkins();
}

TEST_F(SkinTexturesTest, AnEndingContextFreesItsTexturesAndTheOtherKeepsDrawing) {
    DrawAndExpectOwnSkins();
    const GLuint leftInFirst = left->SkinTexture();
    ASSERT_TRUE(second.MakeCurrent());
    DrawAndExpectOwnSkins();
    identity.EndCurrent();
    EXPECT_EQ(mesh::LiveSkinTextureCount(), baseline + 2);
    EXPECT_EQ(left->SkinTextureContextCount(), 1u);
    ASSERT_TRUE(first.MakeCurrent());
    EXPECT_TRUE(glIsTexture(leftInFirst));
    DrawAndExpectOwnSkins();
    identity.EndCurrent();
    EXPECT_FALSE(glIsTexture(leftInFirst));
    EXPECT_EQ(mesh::LiveSkinTextureCount(), baseline);
}

TEST_F(SkinTexturesTest, AModelThatGoesFreesItsTexturesInEveryContext) {
    DrawAndExpectOwnSkins();
    const GLuint leftInFirst = left->SkinTexture();
    ASSERT_TRUE(second.MakeCurrent());
    DrawAndExpectOwnSkins();
    const GLuint leftInSecond = left->SkinTexture();
    left.reset(); // the second context is current: its texture goes at once
    EXPECT_FALSE(glIsTexture(leftInSecond));
    EXPECT_EQ(mesh::LiveSkinTextureCount(), baseline + 3) << "the first context's copy waits for it";
    ASSERT_TRUE(first.MakeCurrent());
    EXPECT_TRUE(glIsTexture(leftInFirst));
    EditContext ctx{};
    ctx.selectionMode = scene::SelectionMode::Objects;
    ctx.frameIndex = kShownFrameIndex;
    EXPECT_EQ(right->Draw(&ctx), 1); // the next skin drawn here deletes what waits
    EXPECT_FALSE(glIsTexture(leftInFirst));
    EXPECT_EQ(mesh::LiveSkinTextureCount(), baseline + 2);
}

TEST_F(SkinTexturesTest, AModelWithoutSkinDrawsWithNoTextureBound) {
    DrawAndExpectOwnSkins();
    CModel bare;
    TempFile md2(TriangleAt(-8, -8).Build(), ".md2");
    ASSERT_EQ(bare.LoadModel(md2.path), 1);
    EXPECT_EQ(bare.SkinTexture(), 0u);
    SetUpTexturedView();
    EditContext ctx{};
    ctx.selectionMode = scene::SelectionMode::Objects;
    ctx.frameIndex = kShownFrameIndex;
    glBindTexture(GL_TEXTURE_2D, right->SkinTexture()); // left bound by someone else
    bare.color[0] = 1.0f;
    bare.color[1] = 0.0f;
    bare.color[2] = 0.0f;
    EXPECT_EQ(bare.Draw(&ctx), 1);
    glFinish();
    EXPECT_EQ(PixelAt(-7, -7), (std::array<int, 3>{255, 0, 0})) << "its own colour, not another's skin";
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), right->SkinTexture());
    glBindTexture(GL_TEXTURE_2D, 0);
}
