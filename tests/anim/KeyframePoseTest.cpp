// Poses in keyframes: capture and apply, in-between poses of figures and models, MD2 frames, posed vertices.
#include "BonesFileFixture.h"
#include "FigureMeshFixture.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"

#include "anim/Animation.h"
#include "anim/PoseCapture.h"
#include "anim/PosedVertices.h"
#include "anim/Retiming.h"
#include "mesh/Model.h"
#include "skeleton/Figure.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using anim::CAnimation;
using figuretest::FillMesh;

// Checks that keyframes record the poses of scene objects and give them back, blended, at a frame.
// The usual path is AddMissingObjects to enter the objects into the keyframes, InsertKeyframe for
// a second one, a change to the objects, CaptureInto to store it, and ShowFrame to write a frame's
// pose back into the same objects. ShowFrame overwrites what the objects hold, so a change not
// captured first is lost. The tests share small figures and models whose mesh frames differ in one
// coordinate, which shows the frame in use. Vectors are compared within this tolerance because
// blended turns are not exact.
constexpr float kTolerance = 1e-4f;

// A root, a pelvis and an arm that owns vertices 2 and 3; the arm may turn 90 degrees each way.
const char *const kBones = "BONES\n# root\nNAME Figure\nID 0\nNUMBER 2\n# pelvis\nNAME Pelvis\nID 1\nPARENT 0\n"
                           "# arm\nNAME Arm\nID 2\nPARENT 1\nTRANS 0 0 4\nROT_MIN -90 -90 -90\nROT_MAX 90 90 90\n"
                           "ASSIGN 2 3\n";

// Only vertex 3 changes between mesh frames, with z at 6, 7, 8. It belongs to the arm, so a wrong
// mesh frame and a wrong arm pose both show in it.
std::unique_ptr<CFigure> MakeFigure(int frames = 3) {
    auto figure = std::make_unique<CFigure>();
    std::vector<std::vector<Vector3>> meshFrames;
    for (int f = 0; f < frames; ++f)
        meshFrames.push_back({{0, 0, 0}, {1, 0, 0}, {0, 0, 5}, {1, 0, 6 + static_cast<float>(f)}});
    FillMesh(figure->mesh, meshFrames);
    testsupport::MessageRecorder quiet;
    // The bones are loaded after the mesh is filled, because the loader is given the figure's
    // vertex count.
    EXPECT_EQ(figure->skeleton.LoadBones(bonestest::WriteTempFile(kBones), figure->GetVertexCount()), 1);
    return figure;
}

// One vertex whose x is the number of its mesh frame, so vertices[0].x tells which frame was
// drawn.
std::unique_ptr<CModel> MakeModel(int frames) {
    auto model = std::make_unique<CModel>();
    std::vector<std::vector<Vector3>> meshFrames;
    for (int f = 0; f < frames; ++f)
        meshFrames.push_back({{static_cast<float>(f), 0, 0}});
    FillMesh(model->mesh, meshFrames);
    return model;
}

// Returns a reference into the figure, so tests can write through it. The lookup result is not
// checked: the figure must have its bones loaded.
CBone &Arm(CFigure &figure) { return *figure.skeleton.FindBoneByName("Arm", &figure.skeleton.root); }

void ExpectVector(const Vector3 &actual, Vector3 expected, const char *what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Two keyframes four frames apart (three in-betweens): the figure walks and turns its arm.
class TwoKeyframes : public ::testing::Test {
protected:
    // Keyframe 0 takes the rest pose and keyframe 1 starts as a copy of it. With 3 steps keyframe
    // 1 is frame 4; the objects are shown there, changed, and captured into it.
    void SetUp() override {
        objects = {figure.get(), model.get()};
        animation.AddMissingObjects(objects);
        animation.InsertKeyframe(0, animation.KeyframeAt(0, objects));
        animation.SetStepsEverywhere(3);
        animation.ShowFrame(animation.FirstFrameOf(1), objects);
        figure->skeleton.root.trans = {8, 0, 0};
        figure->skeleton.root.rot = {0, 40, 0};
        Arm(*figure).rot = {0, 0, 80};
        Arm(*figure).trans = {0, 4, 4};
        Arm(*figure).scale = {2, 1, 1};
        model->position = {0, 4, 0};
        model->angles[2] = 100.0f;
        // Until here the changes exist only in the objects, and the next ShowFrame would wipe them
        // out.
        animation.CaptureInto(1, objects);
    }

    // The members are built before SetUp runs, so both pointers are ready when it fills objects.
    // The vector holds plain pointers and owns nothing.
    std::unique_ptr<CFigure> figure = MakeFigure();
    std::unique_ptr<CModel> model = MakeModel(3);
    std::vector<CSceneObject *> objects;
    CAnimation animation;
};

// Frame 2 is in-between 2 of 3, so t is 2/4 and each value is half of keyframe 1's change from
// rest. The arm turns about one axis only, where a slerp agrees with plain proportion: 40 of 80
// degrees, and 20 at t = 1/4.
TEST_F(TwoKeyframes, InBetweensBlendPlacementsTranslationsAndScalesAndSlerpTurns) {
    ASSERT_EQ(animation.FrameCount(), 5);
    animation.ShowFrame(2, objects); // half way
    ExpectVector(figure->skeleton.root.trans, {4, 0, 0}, "figure placement");
    ExpectVector(figure->skeleton.root.rot, {0, 20, 0}, "figure angles");
    ExpectVector(Arm(*figure).rot, {0, 0, 40}, "arm turn");
    ExpectVector(Arm(*figure).trans, {0, 2, 4}, "arm translation");
    ExpectVector(Arm(*figure).scale, {1.5f, 1, 1}, "arm scale");
    ExpectVector(model->position, {0, 2, 0}, "model placement");
    EXPECT_NEAR(model->angles[2], 50.0f, kTolerance);
    animation.ShowFrame(1, objects);
    ExpectVector(Arm(*figure).rot, {0, 0, 20}, "a quarter of the way");
    // The keyframes' own frames give their poses back exactly.
    animation.ShowFrame(0, objects);
    ExpectVector(Arm(*figure).rot, {0, 0, 0}, "first keyframe");
    ExpectVector(figure->skeleton.root.trans, {0, 0, 0}, "first keyframe placement");
    animation.ShowFrame(4, objects);
    ExpectVector(Arm(*figure).rot, {0, 0, 80}, "second keyframe");
}

TEST_F(TwoKeyframes, ApplyingAPoseMovesTheMeshWithoutABonesDraw) {
    animation.ShowFrame(0, objects);
    // A copy and not a reference, since the next ShowFrame changes the arm's matrix in place.
    const Matrix4 rest = Arm(*figure).matrix;
    animation.ShowFrame(4, objects);
    // The bone matrices follow the pose at once: the mesh need not wait for a draw in Bones mode.
    EXPECT_NE(rest.m[0], Arm(*figure).matrix.m[0]);
}

// The 2 held frames push the in-betweens to frames 3, 4 and 5, so half way moves from frame 2 to
// frame 4.
TEST_F(TwoKeyframes, HoldStaysOnTheKeyframe) {
    animation.keyframes[0].hold = 2;
    ASSERT_EQ(animation.FrameCount(), 7);
    animation.ShowFrame(2, objects);
    ExpectVector(Arm(*figure).rot, {0, 0, 0}, "held");
    animation.ShowFrame(4, objects); // in-between 2 of 3, after the two held frames
    ExpectVector(Arm(*figure).rot, {0, 0, 40}, "then on its way");
}

// The last keyframe's 3 steps now count, giving 5 + 3 = 8 frames. Frames 5 to 7 lead from keyframe
// 1 back to keyframe 0, and frame 6 is their middle.
TEST_F(TwoKeyframes, LoopInBetweensLeadBackToTheFirst) {
    animation.loop = true;
    ASSERT_EQ(animation.FrameCount(), 8);
    animation.ShowFrame(6, objects); // half way back
    ExpectVector(Arm(*figure).rot, {0, 0, 40}, "on the way back");
    ExpectVector(figure->skeleton.root.trans, {4, 0, 0}, "placement on the way back");
}

// An ordinary insert adds time: the new keyframe brings 3 in-betweens and the old ones stay, so 1
// + 3 + 1 + 3 + 1 = 9 frames. Splitting the segment, as in the next test, keeps the count.
TEST_F(TwoKeyframes, KeyframeAtAnInBetweenHoldsWhatTheFrameShows) {
    anim::Keyframe inserted = animation.KeyframeAt(1, objects);
    inserted.steps = 3;
    const std::int32_t index = animation.InsertKeyframe(0, inserted);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(animation.keyframes[1].name, "frame3");
    animation.ShowFrame(animation.FirstFrameOf(1), objects);
    ExpectVector(Arm(*figure).rot, {0, 0, 20}, "the in-between, now a keyframe");
    // The frame list grew by the new keyframe and its in-betweens.
    EXPECT_EQ(animation.FrameCount(), 9);
}

// Splitting at frame 1 must share the 3 in-betweens out: none before the new keyframe and 2 after
// it, so the total stays 1 + 0 + 1 + 2 + 1 = 5. The arm then goes from 20 to 80 in thirds, which
// gives 40 and 60 as before.
TEST_F(TwoKeyframes, AnInBetweenMadeAKeyframeLeavesEveryFramesPoseWhereItWas) {
    struct Shown {
        Vector3 placement, armTurn, armTrans, armScale, model;
    };
    // Reads the frame count anew at each call, so the same lambda serves the list before and after
    // the split.
    auto showAll = [this] {
        std::vector<Shown> frames;
        for (std::int32_t frame = 0; frame < animation.FrameCount(); ++frame) {
            animation.ShowFrame(frame, objects);
            frames.push_back({figure->skeleton.root.trans, Arm(*figure).rot, Arm(*figure).trans, Arm(*figure).scale,
                              model->position});
        }
        return frames;
    };
    const std::vector<Shown> before = showAll();
    // KeyframeAt is evaluated before the split begins, so the new keyframe holds the pose of the
    // unsplit animation. The result is the new keyframe's index.
    ASSERT_EQ(anim::SplitSegmentAt(animation, 1, animation.KeyframeAt(1, objects)), 1);
    const std::vector<Shown> after = showAll();
    // Fatal on failure, because the loop uses an index of before to read after.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::string at = "frame " + std::to_string(i);
        ExpectVector(after[i].placement, before[i].placement, at.c_str());
        ExpectVector(after[i].armTurn, before[i].armTurn, at.c_str());
        ExpectVector(after[i].armTrans, before[i].armTrans, at.c_str());
        ExpectVector(after[i].armScale, before[i].armScale, at.c_str());
        ExpectVector(after[i].model, before[i].model, at.c_str());
    }
}

// The object is entered with the same position in both keyframes, so blending between them also
// gives 7, 7, 7.
TEST_F(TwoKeyframes, AnObjectAddedLaterJoinsEveryKeyframeAsItStands) {
    auto late = MakeModel(1);
    late->position = {7, 7, 7};
    objects.push_back(late.get());
    animation.AddMissingObjects(objects);
    for (std::int32_t frame = 0; frame < animation.FrameCount(); ++frame) {
        // Moved away first, so the check passes only if ShowFrame really writes the position.
        late->position = {0, 0, 0};
        animation.ShowFrame(frame, objects);
        ExpectVector(late->position, {7, 7, 7}, "the late object stays put");
    }
}

// The first call stores a pose without bones. The second must not skip the figure just because it
// is known, but has to add the missing bones to that pose: the pelvis and the arm, with the root
// not counted.
TEST(KeyframePoses, AFigureWhoseBonesCameLaterGetsThemInEveryKeyframe) {
    auto figure = std::make_unique<CFigure>();
    FillMesh(figure->mesh, {{{0, 0, 0}, {1, 0, 0}, {0, 0, 5}, {1, 0, 6}}});
    std::vector<CSceneObject *> objects = {figure.get()};
    CAnimation animation;
    animation.AddMissingObjects(objects); // no bones yet
    testsupport::MessageRecorder quiet;
    ASSERT_EQ(figure->skeleton.LoadBones(bonestest::WriteTempFile(kBones), 4), 1);
    animation.AddMissingObjects(objects);
    EXPECT_EQ(animation.keyframes[0].poses.at(figure->serial).bones.size(), 2u);
}

// AddMissingObjects is left out on purpose, so no keyframe knows the model and PoseAt falls back
// to the object's present pose.
TEST(KeyframePoses, ObjectsKnownByNoKeyframeKeepTheirPose) {
    auto model = MakeModel(1);
    model->position = {1, 2, 3};
    CAnimation animation;
    const anim::ObjectPose pose = animation.PoseAt(0, *model);
    ExpectVector(pose.position, {1, 2, 3}, "as it stands");
}

// With 1 step the frames are keyframe, in-between, keyframe. A mesh frame number cannot be blended
// like a position, so the in-between takes the earlier keyframe's.
TEST(Md2Frames, KeyframesHoldEachObjectsFrameAndCaptureKeepsIt) {
    auto model = MakeModel(40);
    std::vector<CSceneObject *> objects = {model.get()};
    CAnimation animation;
    animation.SetStepsEverywhere(1);
    animation.AddMissingObjects(objects);
    EXPECT_EQ(animation.keyframes[0].poses.at(model->serial).md2Frame, CModel::kViewMd2Frame);
    animation.InsertKeyframe(0, animation.KeyframeAt(0, objects));
    animation.SetMd2Frame(1, *model, 12);
    animation.ShowFrame(2, objects);
    EXPECT_EQ(model->md2Frame, 12);
    // The in-between shows the MD2 frame of the keyframe before it.
    animation.ShowFrame(1, objects);
    EXPECT_EQ(model->md2Frame, CModel::kViewMd2Frame);
    model->md2Frame = 30; // as if a drag had captured an object showing another frame
    // Capturing keeps the frame number stored in the keyframe, so 12 survives although the model
    // shows 30.
    animation.CaptureInto(1, objects);
    EXPECT_EQ(animation.keyframes[1].poses.at(model->serial).md2Frame, 12);
}

// When following, the mesh frame is the keyframe's number plus the frames since that keyframe,
// wrapped at the mesh's 20: 17 + 3 = 20 gives 0. The second keyframe starts again from its own
// number, 2.
TEST(Md2Frames, FollowingStepsThroughTheMeshFramesFromEachKeyframe) {
    auto model = MakeModel(20);
    model->followMd2Frames = true;
    std::vector<CSceneObject *> objects = {model.get()};
    CAnimation animation;
    animation.SetStepsEverywhere(4);
    animation.AddMissingObjects(objects);
    animation.SetMd2Frame(0, *model, 17);
    animation.InsertKeyframe(0, animation.KeyframeAt(0, objects));
    animation.SetMd2Frame(1, *model, 2);
    std::vector<std::int32_t> shown;
    for (std::int32_t frame = 0; frame < animation.FrameCount(); ++frame) {
        animation.ShowFrame(frame, objects);
        shown.push_back(model->md2Frame);
    }
    // Round the 20 frames of the mesh, then from the second keyframe's frame.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{17, 18, 19, 0, 1, 2}));
    model->followMd2Frames = false;
    // The same frame 3 that gave 0 now gives 17, since without following the keyframe's number
    // stands still.
    animation.ShowFrame(3, objects);
    EXPECT_EQ(model->md2Frame, 17);
}

// Draw copies the mesh frame into vertices when the frame to show differs from the one copied
// before. Drawing again on an unchanged frame must not copy, or it would undo vertex edits.
TEST(Md2Frames, AModelDrawsItsOwnFrameAndAFreshCopyWhenItChanges) {
    auto model = MakeModel(3);
    EditContext ctx{};
    ctx.selectionMode = scene::SelectionMode::Objects;
    ctx.frameIndex = kShownFrameIndex; // beyond the mesh: the last frame
    // Made before the first Draw, which needs a current OpenGL context; the test ends here if
    // there is none.
    testsupport::OffscreenGL gl;
    ASSERT_TRUE(gl.ok());
    model->Draw(&ctx);
    EXPECT_FLOAT_EQ(model->vertices[0].x, 2.0f);
    model->md2Frame = 1;
    model->Draw(&ctx);
    EXPECT_FLOAT_EQ(model->vertices[0].x, 1.0f);
    model->vertices[0].y = 5.0f; // a vertex edit stays while the frame does
    model->Draw(&ctx);
    EXPECT_FLOAT_EQ(model->vertices[0].y, 5.0f);
}

// What an export reads at a frame is what the view draws there.
TEST_F(TwoKeyframes, PosedVerticesAreTheDrawnVerticesAndLeaveTheObjectAlone) {
    testsupport::OffscreenGL gl;
    ASSERT_TRUE(gl.ok());
    EditContext ctx{};
    ctx.selectionMode = scene::SelectionMode::Objects;
    ctx.frameIndex = kShownFrameIndex;
    // Makes the mesh frame change along with the arm's pose, so the comparison covers both.
    figure->followMd2Frames = true;
    animation.ShowFrame(0, objects);
    // A copy of the arm's turn at frame 0, to compare with after PosedVertices has worked on the
    // figure.
    const Vector3 armBefore = Arm(*figure).rot;
    for (std::int32_t frame = 0; frame < animation.FrameCount(); ++frame) {
        std::vector<Vector3> posed;
        ASSERT_TRUE(anim::PosedVertices(animation, frame, *figure, posed));
        // Must come before ShowFrame, which changes the arm itself and would hide a pose left
        // behind by PosedVertices.
        ExpectVector(Arm(*figure).rot, armBefore, "the object's own pose is back");
        animation.ShowFrame(frame, objects);
        // Draw fills figure->vertices for the shown frame, and those are what the computed
        // vertices are held against.
        ASSERT_EQ(figure->Draw(&ctx), 1);
        ASSERT_EQ(posed.size(), 4u);
        for (std::size_t i = 0; i < posed.size(); ++i)
            ExpectVector(posed[i], figure->vertices[i], "posed vertex");
        // Puts the figure back at frame 0, so that armBefore is the right value in the next round
        // too.
        animation.ShowFrame(0, objects);
    }
    std::vector<Vector3> none;
    // A bare scene object is neither figure nor model: the call reports false and leaves the
    // output empty.
    CSceneObject plain;
    EXPECT_FALSE(anim::PosedVertices(animation, 0, plain, none));
    EXPECT_TRUE(none.empty());
}

} // namespace
