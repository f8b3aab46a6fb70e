// Exporting scene objects: the sample figure posed and unposed, models, frame names, warnings.
#include <gtest/gtest.h>

#include "ExportFixtures.h"
#include "Md2FileView.h"
#include "OffscreenGL.h"
#include "SampleFigure.h"
#include "anim/Animation.h"
#include "anim/PosedVertices.h"
#include "export/Md2ObjectExport.h"
#include "export/Md2PlayerTemplate.h"
#include "export/Md2Writer.h"
#include "mesh/Mesh.h"
#include "scene/VectorMath.h"

#include <algorithm>
#include <cmath>

using namespace exporttest;

namespace {

std::vector<std::uint8_t> Exported(CModel &object, const Md2AnimationFrames &frames, const Md2ExportSettings &settings,
                                   Md2ExportPlan &plan) {
    const Md2ExportCheck planned = PlanMd2Export(object, frames, settings, SamplePath("out.md2"), plan);
    EXPECT_TRUE(planned.Ok()) << planned.message;
    std::vector<std::uint8_t> bytes;
    const Md2ExportCheck encoded = EncodeMd2(plan.model, settings.box, bytes);
    EXPECT_TRUE(encoded.Ok()) << encoded.message;
    return bytes;
}

// The figure as it stands: an animation whose one keyframe knows no object yet.
const anim::CAnimation &AsItStands() {
    static const anim::CAnimation animation;
    return animation;
}

class SampleFigureExport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadSampleFigure(figure)); }

    CFigure figure;
    Md2ExportSettings settings;
    Md2ExportPlan plan;
};

TEST_F(SampleFigureExport, UnturnedFigureExportsItsShownMeshFrameBackWithinTheStep) {
    const std::vector<std::uint8_t> bytes = Exported(figure, AnimationFrames(AsItStands(), figure), settings, plan);
    const Md2FileView file(bytes);
    CMesh back;
    ASSERT_EQ(back.LoadFromMemory(bytes.data(), bytes.size()), 1);
    ASSERT_EQ(back.frameCount, 1);
    ASSERT_EQ(back.vertexCount, figure.GetVertexCount());
    EXPECT_TRUE(SameTriangles(back, plan.model.triangles));
    // The figure's own triangles on its own skin size: texels as they are, held inside the skin.
    std::vector<MeshTriangle> inside(figure.mesh.triangles, figure.mesh.triangles + figure.mesh.triangleCount);
    for (MeshTriangle &triangle : inside)
        for (MeshTexel &texel : triangle.texel)
            texel = {std::clamp(texel.s, 0, 255), std::clamp(texel.t, 0, 255)};
    EXPECT_TRUE(SameTriangles(back, inside));
    // Against the sample file's own frame, not the pose the export made.
    Md2ExportModel original = plan.model;
    original.frames[0].vertices.assign(figure.mesh.frames[kShownFrame],
                                       figure.mesh.frames[kShownFrame] + figure.GetVertexCount());
    EXPECT_TRUE(WithinStep(back, file, original));
    EXPECT_EQ(file.frames[0].name, "frame1");
    EXPECT_EQ(file.skins, std::vector<std::string>{"figure.pcx"});
    EXPECT_EQ(file.header.skinWidth, 256);
    EXPECT_TRUE(plan.warnings.empty());
}

// Quake II stands a model on +z and looks along +x: the exported figure must too, however its
// root is placed in the scene (the placement is the scene's, not the file's).
TEST_F(SampleFigureExport, ExportStandsAlongPlusZAndFacesPlusX) {
    figure.skeleton.root.trans = {30.0f, -12.0f, 7.0f};
    figure.skeleton.root.rot = {0.0f, 0.0f, 90.0f};
    const std::vector<std::uint8_t> bytes = Exported(figure, AnimationFrames(AsItStands(), figure), settings, plan);
    CMesh back;
    ASSERT_EQ(back.LoadFromMemory(bytes.data(), bytes.size()), 1);
    ASSERT_EQ(back.frameCount, 1);
    Vector3 low = {1e9f, 1e9f, 1e9f}, high = {-1e9f, -1e9f, -1e9f};
    for (std::int32_t i = 0; i < back.vertexCount; ++i) {
        const Vector3 &p = back.frames[0][i];
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    EXPECT_GT(high.z - low.z, 1.5f * (high.y - low.y)) << "the height is not along z";
    EXPECT_GT(high.z - low.z, 3.0f * (high.x - low.x)) << "the height is not along z";
    const CBone *head = figure.skeleton.FindBoneByName("Head", &figure.skeleton.root);
    ASSERT_NE(head, nullptr);
    float headLowest = 1e9f, toesFront = -1e9f, heelsBack = 1e9f;
    for (std::int32_t i = 0; i < back.vertexCount; ++i) {
        const Vector3 &p = back.frames[0][i];
        if (head->weights[static_cast<std::size_t>(i)] > 0.0f)
            headLowest = std::min(headLowest, p.z);
        if (p.z < low.z + 1.0f) {
            toesFront = std::max(toesFront, p.x);
            heelsBack = std::min(heelsBack, p.x);
        }
    }
    EXPECT_GT(headLowest, low.z + 0.75f * (high.z - low.z)) << "the head is not at the top";
    // The feet reach forward of the legs, towards where the figure looks.
    EXPECT_GT(toesFront, 1.0f);
    EXPECT_GT(toesFront, -heelsBack + 1.0f);
}

TEST_F(SampleFigureExport, ATurnedBoneMovesItsOwnVerticesOnlyAndThePoseStays) {
    CBone *head = figure.skeleton.FindBoneByName("Head", &figure.skeleton.root);
    ASSERT_NE(head, nullptr);
    head->rot.x += 40.0f;
    const Vector3 turned = head->rot;
    const std::vector<std::uint8_t> bytes = Exported(figure, AnimationFrames(AsItStands(), figure), settings, plan);
    EXPECT_EQ(head->rot.x, turned.x) << "the export changed the pose";
    CMesh back;
    ASSERT_EQ(back.LoadFromMemory(bytes.data(), bytes.size()), 1);
    const Md2FileView file(bytes);
    std::int32_t moved = 0;
    for (std::int32_t i = 0; i < figure.GetVertexCount(); ++i) {
        const Vector3 &was = figure.mesh.frames[kShownFrame][i];
        const Vector3 &now = back.frames[0][i];
        const float distance = std::hypot(now.x - was.x, now.y - was.y, now.z - was.z);
        const bool owned = head->weights[static_cast<std::size_t>(i)] > 0.0f;
        if (owned && distance > 1.0f)
            ++moved;
        if (!owned) {
            EXPECT_LE(distance, std::hypot(file.frames[0].scale[0], file.frames[0].scale[1], file.frames[0].scale[2]))
                << "vertex " << i << " follows no turned bone";
        }
    }
    EXPECT_GT(moved, 10);
}

// The draw deforms in the mesh's own axes and leaves the root's placement to the matrix stack, so
// its vertices are the exported pose, wherever the root stands.
TEST_F(SampleFigureExport, CurrentPoseIsWhatTheFiguresDrawDeforms) {
    testsupport::OffscreenGL gl{64, 64};
    ASSERT_TRUE(gl.ok());
    figure.skeleton.FindBoneByName("RightArm", &figure.skeleton.root)->rot.y += 60.0f;
    figure.skeleton.root.trans = {5.0f, -3.0f, 2.0f};
    EditContext ctx{};
    ctx.selectionMode = scene::SelectionMode::Objects;
    ctx.frameIndex = kShownFrame;
    // The skeleton's draw computes the matrices the figure's draw then deforms with.
    ctx.selectionMode = scene::SelectionMode::Bones;
    figure.Draw(&ctx);
    ctx.selectionMode = scene::SelectionMode::Objects;
    figure.Draw(&ctx);
    std::vector<Vector3> pose;
    ASSERT_TRUE(AnimationFrames(AsItStands(), figure).pose(0, pose));
    std::int32_t differing = 0;
    for (std::int32_t i = 0; i < figure.GetVertexCount(); ++i) {
        EXPECT_NEAR(pose[i].x, figure.vertices[i].x, 1e-4f) << i;
        EXPECT_NEAR(pose[i].y, figure.vertices[i].y, 1e-4f) << i;
        EXPECT_NEAR(pose[i].z, figure.vertices[i].z, 1e-4f) << i;
        const Vector3 &was = figure.mesh.frames[kShownFrame][i];
        differing += std::hypot(pose[i].x - was.x, pose[i].y - was.y, pose[i].z - was.z) > 1.0f;
    }
    EXPECT_GT(differing, 10) << "the turned arm must show in the pose";
}

class SampleFigureFrames : public SampleFigureExport, public ::testing::WithParamInterface<Md2BoxMode> {};

TEST_P(SampleFigureFrames, All200MeshFramesRoundTripWithinTheirStepAndAreNamedInOneRun) {
    settings.box = GetParam();
    const std::vector<std::uint8_t> bytes = Exported(figure, EveryMeshFrame(figure, "idle"), settings, plan);
    CMesh back;
    ASSERT_EQ(back.LoadFromMemory(bytes.data(), bytes.size()), 1);
    const Md2FileView file(bytes);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(back.frameCount, 200);
    EXPECT_TRUE(WithinStep(back, file, plan.model));
    EXPECT_EQ(file.frames[0].name, "idle001");
    EXPECT_EQ(file.frames[199].name, "idle200");
}

INSTANTIATE_TEST_SUITE_P(Boxes, SampleFigureFrames, ::testing::Values(Md2BoxMode::PerFrame, Md2BoxMode::OneForAll));

TEST_F(SampleFigureExport, TheSampleAnimationExportsEveryFrameNamedAfterItsKeyframes) {
    anim::CAnimation animation;
    MakeSampleAnimation(figure, animation);
    const std::vector<std::uint8_t> bytes = Exported(figure, AnimationFrames(animation, figure), settings, plan);
    CMesh back;
    ASSERT_EQ(back.LoadFromMemory(bytes.data(), bytes.size()), 1);
    const Md2FileView file(bytes);
    ASSERT_EQ(back.frameCount, 200);
    EXPECT_TRUE(WithinStep(back, file, plan.model));
    EXPECT_EQ(file.frames[0].name, "idle001");
    EXPECT_EQ(file.frames[100].name, "idle101");
    EXPECT_EQ(file.frames[199].name, "idle200");
    // Frame 0 is the figure at rest, frame 100 the second keyframe with the head turned.
    const CBone *head = figure.skeleton.FindBoneByName("Head", &figure.skeleton.root);
    float headMoved = 0.0f, restOff = 0.0f;
    for (std::int32_t i = 0; i < figure.GetVertexCount(); ++i) {
        const Vector3 &was = figure.mesh.frames[kShownFrame][i];
        const Vector3 &at0 = back.frames[0][i], &at100 = back.frames[100][i];
        restOff = std::max(restOff, std::hypot(at0.x - was.x, at0.y - was.y, at0.z - was.z));
        if (head->weights[static_cast<std::size_t>(i)] > 0.0f)
            headMoved = std::max(headMoved, std::hypot(at100.x - was.x, at100.y - was.y, at100.z - was.z));
    }
    EXPECT_LT(restOff, std::hypot(file.frames[0].scale[0], file.frames[0].scale[1], file.frames[0].scale[2]));
    EXPECT_GT(headMoved, 2.0f);
    // Each frame is what the animation poses there, in the mesh's axes.
    std::vector<Vector3> posed;
    ASSERT_TRUE(anim::PosedVertices(animation, 57, figure, posed, anim::PoseSpace::Mesh));
    for (std::int32_t i = 0; i < figure.GetVertexCount(); ++i)
        EXPECT_EQ(plan.model.frames[57].vertices[static_cast<std::size_t>(i)].x, posed[static_cast<std::size_t>(i)].x);
}

TEST_F(SampleFigureExport, PlayerSettingsNameTheSkinAndCheckTheFrameNames) {
    settings.skinName = Md2SkinNameStyle::PlayerFolder;
    settings.playerName = "figure";
    settings.playerTemplate = true;
    Md2AnimationFrames frames = EveryMeshFrame(figure, "stand");
    frames.keyframeNames.resize(40);
    Exported(figure, frames, settings, plan);
    EXPECT_EQ(plan.model.skins, std::vector<std::string>{"players/figure/skin.pcx"});
    EXPECT_EQ(plan.model.frames[39].name, "stand40");
    ASSERT_EQ(plan.warnings.size(), 1u);
    EXPECT_EQ(plan.warnings[0].rfind("Missing from the player frames: run1, run2", 0), 0u) << plan.warnings[0];
}

TEST_F(SampleFigureExport, OversizedSkinsWarnButThePlanStands) {
    // A skin the model read: the size is then the model's own.
    constexpr std::int32_t kWidth = 700, kHeight = 500;
    std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[std::size_t(kWidth) * kHeight * 4]());
    ASSERT_FALSE(
        figure.SetSkinPixels(std::move(pixels), kWidth, kHeight, figure.skinPath, CModel::kNoTextureLimit).Refused());
    ASSERT_EQ(figure.skinWidth, kWidth);
    Exported(figure, AnimationFrames(AsItStands(), figure), settings, plan);
    EXPECT_EQ(plan.warnings.size(), 2u);
}

TEST_F(SampleFigureExport, TooManyFramesAreRefusedBeforeAnyIsPosed) {
    std::int32_t posed = 0;
    Md2AnimationFrames frames;
    frames.keyframeNames.assign(513, "run");
    frames.pose = [&posed](std::int32_t, std::vector<Vector3> &) { return ++posed > 0; };
    const Md2ExportCheck check = PlanMd2Export(figure, frames, settings, SamplePath("out.md2"), plan);
    EXPECT_EQ(check.error, Md2ExportError::TooManyFrames);
    EXPECT_EQ(check.message, "The animation has 513 frames; an MD2 file holds at most 512.");
    EXPECT_EQ(posed, 0);
}

TEST(Md2ObjectExport, AnObjectWithoutMeshOrWithAFailingPoseIsRefusedInWords) {
    CModel empty;
    Md2ExportPlan plan;
    const Md2ExportCheck none = PlanMd2Export(empty, AnimationFrames(AsItStands(), empty), {}, "/tmp/x.md2", plan);
    EXPECT_EQ(none.error, Md2ExportError::NoMesh);
    EXPECT_EQ(none.message, "The object has no mesh to export.");

    CFigure figure;
    ASSERT_TRUE(LoadSampleFigure(figure));
    Md2AnimationFrames failing;
    failing.keyframeNames = {"run1", "run2"};
    failing.pose = [](std::int32_t frame, std::vector<Vector3> &) { return frame == 0; };
    const Md2ExportCheck check = PlanMd2Export(figure, failing, {}, "/tmp/x.md2", plan);
    EXPECT_EQ(check.error, Md2ExportError::PoseFailed);
    EXPECT_EQ(check.message, "The pose of frame \"run2\" could not be made.");
}

TEST(Md2ObjectExport, AModelExportsTheMd2FrameItShowsOneFramePerAnimationFrame) {
    CModel model;
    ASSERT_EQ(model.LoadModel(SamplePath("model.md2")), 1);
    anim::CAnimation animation;
    animation.SetStepsEverywhere(2); // one keyframe: no in-betweens after the last unless it loops
    animation.loop = true;
    Md2ExportPlan plan;
    ASSERT_TRUE(PlanMd2Export(model, AnimationFrames(animation, model), {}, "/tmp/crate.md2", plan).Ok());
    ASSERT_EQ(plan.model.frames.size(), 3u);
    for (const Md2ExportFrame &frame : plan.model.frames)
        for (std::int32_t i = 0; i < model.GetVertexCount(); ++i)
            EXPECT_EQ(frame.vertices[static_cast<std::size_t>(i)].z, model.mesh.frames[0][i].z);
    EXPECT_EQ(plan.model.frames[2].name, "frame3");
    EXPECT_TRUE(plan.model.skins.empty()) << "a model without a skin names none";
}

} // namespace

namespace {

// The crate with the animation's frames named by runs where they are set, by keyframes before them.
std::vector<std::string> ExportedNames(anim::CAnimation &animation, bool playerTemplate,
                                       std::vector<std::string> *warnings = nullptr) {
    CModel model;
    EXPECT_EQ(model.LoadModel(SamplePath("model.md2")), 1);
    Md2ExportSettings settings;
    settings.playerTemplate = playerTemplate;
    Md2ExportPlan plan;
    EXPECT_TRUE(PlanMd2Export(model, AnimationFrames(animation, model), settings, "/tmp/crate.md2", plan).Ok());
    if (warnings)
        *warnings = plan.warnings;
    std::vector<std::string> names;
    for (const Md2ExportFrame &frame : plan.model.frames)
        names.push_back(frame.name);
    return names;
}

anim::Keyframe Named(const char *name, const char *run, std::int32_t steps) {
    anim::Keyframe keyframe;
    keyframe.name = name;
    keyframe.run = run;
    keyframe.steps = steps;
    return keyframe;
}

TEST(Md2RunNames, FramesAreNamedByTheirRunAndBeforeAnyRunByTheirKeyframes) {
    anim::CAnimation animation;
    // "pose7" before any run, a run "walk2" (its digits are its own) over two keyframes, then "jump".
    animation.keyframes = {Named("pose7", "", 1), Named("a", "walk2", 2), Named("b", "", 0), Named("c", "jump", 1),
                           Named("d", "", 0)};
    EXPECT_EQ(ExportedNames(animation, false), (std::vector<std::string>{"pose1", "pose2", "walk21", "walk22", "walk23",
                                                                         "walk24", "jump1", "jump2", "jump3"}));
}

TEST(Md2RunNames, TheLongestRunNameKeepsItsNumberWithin15Bytes) {
    anim::CAnimation animation;
    animation.keyframes = {Named("a", "abcdefghijklmno", 10), Named("b", "", 0)};
    const std::vector<std::string> names = ExportedNames(animation, false);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[0], "abcdefghijklm01");
    EXPECT_EQ(names[11], "abcdefghijklm12");
}

TEST(Md2RunNames, ThePlayerTemplatesSceneExportsThePlayerFramesWithNoWarning) {
    anim::CAnimation animation;
    animation.keyframes = anim::PlayerTemplateKeyframes(animation.keyframes[0]);
    std::vector<std::string> warnings;
    const std::vector<std::string> names = ExportedNames(animation, true, &warnings);
    EXPECT_EQ(names.size(), 198u);
    EXPECT_EQ(names, Md2PlayerFrameNames());
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(CheckPlayerFrames(names).Matches());
}

} // namespace
