// glTF export read back by tinygltf: the skinned mesh posed against the editor's own vertices, joint turns, weights,
// keys.
#include <gtest/gtest.h>

#include "EditorCorners.h"
#include "GltfReadBack.h"
#include "SampleFigure.h"
#include "anim/PoseCapture.h"
#include "anim/PosedVertices.h"
#include "export/GltfAxes.h"
#include "export/GltfObjectExport.h"
#include "export/GltfWriter.h"
#include "skeleton/Figure.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace exporttest;

namespace {

constexpr double kTurnTolerance = 1e-4;

struct Exported {
    std::vector<std::uint8_t> bytes;
    GltfTimeline timeline;
    std::vector<std::string> notes;
};

// The figure alone, animated when the animation has more than one keyframe, else at frame.
::testing::AssertionResult ExportFigure(CFigure &figure, const anim::CAnimation &animation, double metresPerUnit,
                                        GltfFileKind kind, Exported &out, std::int32_t frame = 0) {
    out.timeline = PlanGltfTimeline(animation);
    const bool animated = animation.KeyframeCount() > 1;
    GltfObjectRequest request;
    request.frame = frame;
    request.timeline = animated ? &out.timeline : nullptr;
    request.metresPerUnit = metresPerUnit;
    GltfScene scene;
    scene.objects.emplace_back();
    const GltfExportCheck planned = PlanGltfObject(figure, animation, request, scene.objects[0], out.notes);
    if (!planned.Ok())
        return ::testing::AssertionFailure() << planned.message;
    if (animated) {
        scene.animationName = "whole";
        for (const GltfKey &key : out.timeline.keys)
            scene.keyTimes.push_back(key.time);
        for (const GltfKey &key : out.timeline.frames)
            scene.frameTimes.push_back(key.time);
    }
    const GltfExportCheck encoded = EncodeGltf(scene, kind, out.bytes);
    if (!encoded.Ok())
        return ::testing::AssertionFailure() << encoded.message;
    return ::testing::AssertionSuccess();
}

int MeshNode(const GltfReadBack &file) {
    for (std::size_t i = 0; i < file.model.nodes.size(); ++i)
        if (file.model.nodes[i].mesh >= 0)
            return static_cast<int>(i);
    return -1;
}

// The sample animation with a third keyframe that holds, moves the head's pivot and scales the
// torso evenly (the neck hangs from it): what the joints' translations and scales must carry.
void AddMovedAndScaledKeyframe(CFigure &figure, anim::CAnimation &animation) {
    const std::vector<CSceneObject *> objects = {&figure};
    animation.ShowFrame(animation.FirstFrameOf(1), objects);
    const std::int32_t index = animation.InsertKeyframe(1, animation.KeyframeAt(animation.FirstFrameOf(1), objects));
    animation.keyframes[static_cast<std::size_t>(index)].hold = 3;
    // In-betweens on to the next keyframe as the sample's other segments have them.
    animation.keyframes[static_cast<std::size_t>(index)].steps = animation.keyframes[0].steps;
    CSkeleton &skeleton = figure.skeleton;
    CBone *head = skeleton.FindBoneByName("Head", &skeleton.root);
    head->trans.y += 2.0f;
    head->rot.x -= 20.0f;
    CBone *torso = skeleton.FindBoneByName("Torso", &skeleton.root);
    torso->scale = {1.25f, 1.25f, 1.25f};
    torso->rot.z += 15.0f;
    skeleton.FindBoneByName("Neck", &skeleton.root)->rot.y += 25.0f;
    // The figure's placement moves and turns too.
    skeleton.root.trans.x += 3.0f;
    skeleton.root.rot.y += 10.0f;
    animation.CaptureInto(index, objects);
    animation.ShowFrame(0, objects);
}

struct RoundTripCase {
    const char *name;
    double metresPerUnit;
    GltfFileKind kind;
    bool movedAndScaled;
};

class GltfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GltfRoundTrip, EveryKeyTimeSkinsToTheEditorsVerticesAndTurnsToItsBones) {
    const RoundTripCase &row = GetParam();
    CFigure figure;
    ASSERT_TRUE(LoadSampleFigure(figure));
    anim::CAnimation animation;
    MakeSampleAnimation(figure, animation);
    if (row.movedAndScaled)
        AddMovedAndScaledKeyframe(figure, animation);
    const anim::ObjectPose before = anim::CaptureObjectPose(figure);
    Exported exported;
    ASSERT_TRUE(ExportFigure(figure, animation, row.metresPerUnit, row.kind, exported));
    EXPECT_TRUE(exported.notes.empty()) << exported.notes.front();
    EXPECT_TRUE(anim::CaptureObjectPose(figure) == before) << "the export left the figure in another pose";

    const GltfReadBack file(exported.bytes);
    ASSERT_TRUE(file.ok) << file.error;
    ASSERT_EQ(file.model.animations.size(), 1u);
    const int mesh = MeshNode(file);
    ASSERT_GE(mesh, 0);
    ASSERT_EQ(exported.timeline.keys.size(), row.movedAndScaled ? 5u : 3u);
    for (const GltfKey &key : exported.timeline.keys) {
        std::vector<GltfTransform> locals;
        ASSERT_TRUE(file.LocalsAt(key.time, locals)) << "no key at " << key.time;
        EXPECT_TRUE(SameCorners(file.PosedCorners(mesh, file.Globals(locals)), row.metresPerUnit,
                                EditorCorners(figure, animation, key.frame)))
            << "at " << key.time << " s (frame " << key.frame << ")";
        const anim::ObjectPose pose = animation.PoseAt(key.frame, figure);
        for (std::int32_t b = 0; b < figure.skeleton.boneCount; ++b) {
            const int node = file.FindNode(figure.skeleton.bones[b].name);
            ASSERT_GE(node, 0) << figure.skeleton.bones[b].name;
            const anim::Quaternion theirs = locals[static_cast<std::size_t>(node)].rotation;
            const anim::Quaternion ours =
                GltfAxes::Turn(anim::QuaternionFromBoneAngles(pose.bones[static_cast<std::size_t>(b)].rot));
            const double sign = anim::QuaternionDot(ours, theirs) < 0.0 ? -1.0 : 1.0;
            EXPECT_NEAR(sign * theirs.w, ours.w, kTurnTolerance) << figure.skeleton.bones[b].name << " at " << key.time;
            EXPECT_NEAR(sign * theirs.x, ours.x, kTurnTolerance) << figure.skeleton.bones[b].name << " at " << key.time;
            EXPECT_NEAR(sign * theirs.y, ours.y, kTurnTolerance) << figure.skeleton.bones[b].name << " at " << key.time;
            EXPECT_NEAR(sign * theirs.z, ours.z, kTurnTolerance) << figure.skeleton.bones[b].name << " at " << key.time;
        }
    }
}

// Between the keys a viewer interpolates; for turns that is the editor's own slerp, so every frame of
// the sample animation (keyframes, in-betweens and the way back of its loop) plays as in the views.
class GltfInBetweens : public ::testing::TestWithParam<bool> {};

TEST_P(GltfInBetweens, EveryFrameOfTheSampleAnimationPlaysAsInTheEditor) {
    CFigure figure;
    ASSERT_TRUE(LoadSampleFigure(figure));
    anim::CAnimation animation;
    MakeSampleAnimation(figure, animation);
    if (GetParam())
        AddMovedAndScaledKeyframe(figure, animation);
    Exported exported;
    ASSERT_TRUE(ExportFigure(figure, animation, 1.0 / 32.0, GltfFileKind::Binary, exported));
    const GltfReadBack file(exported.bytes);
    ASSERT_TRUE(file.ok) << file.error;
    const int mesh = MeshNode(file);
    // Turns alone play right from the keyframes' keys; a moved pivot or a scaled parent needs a key
    // per frame on the paths it bends, and only there.
    const int root = file.FindNode("figure");
    std::size_t perFrame = 0;
    for (const tinygltf::AnimationChannel &channel : file.model.animations[0].channels) {
        const std::size_t keys =
            file.model
                .accessors[static_cast<std::size_t>(
                    file.model.animations[0].samplers[static_cast<std::size_t>(channel.sampler)].input)]
                .count;
        if (channel.target_node == root)
            continue;
        if (keys == exported.timeline.frames.size()) {
            ++perFrame;
        } else {
            EXPECT_EQ(keys, exported.timeline.keys.size());
        }
    }
    if (GetParam()) {
        EXPECT_GT(perFrame, 0u);
        EXPECT_LT(perFrame, 3u * static_cast<std::size_t>(figure.skeleton.boneCount));
    } else {
        EXPECT_EQ(perFrame, 0u);
    }
    for (const GltfKey &frame : exported.timeline.frames) {
        std::vector<GltfTransform> locals;
        file.InterpolatedLocalsAt(frame.time, locals);
        ASSERT_TRUE(SameCorners(file.PosedCorners(mesh, file.Globals(locals)), 1.0 / 32.0,
                                EditorCorners(figure, animation, frame.frame)))
            << "frame " << frame.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GltfInBetweens, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "moved_scaled_held" : "turns_only");
                         });

INSTANTIATE_TEST_SUITE_P(Rows, GltfRoundTrip,
                         ::testing::Values(RoundTripCase{"quake_units_binary", 1.0 / 32.0, GltfFileKind::Binary, false},
                                           RoundTripCase{"metre_units_json", 1.0, GltfFileKind::Json, false},
                                           RoundTripCase{"moved_scaled_held", 1.0 / 32.0, GltfFileKind::Binary, true}),
                         [](const ::testing::TestParamInfo<RoundTripCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(GltfStillExport, TheFrameAskedForIsThePoseAndNothingIsAnimated) {
    CFigure figure;
    ASSERT_TRUE(LoadSampleFigure(figure));
    anim::CAnimation animation;
    MakeSampleAnimation(figure, animation);
    // One keyframe left: the turned pose of the second.
    ASSERT_TRUE(animation.DeleteKeyframe(0));
    Exported exported;
    ASSERT_TRUE(ExportFigure(figure, animation, 1.0 / 32.0, GltfFileKind::Binary, exported, 5));
    const GltfReadBack file(exported.bytes);
    ASSERT_TRUE(file.ok) << file.error;
    EXPECT_TRUE(file.model.animations.empty());
    std::vector<GltfTransform> locals;
    ASSERT_TRUE(file.LocalsAt(0.0, locals));
    EXPECT_TRUE(SameCorners(file.PosedCorners(MeshNode(file), file.Globals(locals)), 1.0 / 32.0,
                            EditorCorners(figure, animation, 5)));
    // The head's turn is in its joint, not baked into the mesh.
    const int head = file.FindNode("Head");
    ASSERT_GE(head, 0);
    EXPECT_GT(std::fabs(file.NodeTransform(head).rotation.w - 1.0), 1e-3);
}

// The nodes of a figure: its root named after the MD2 file, one joint per bone with the tree kept,
// the skinned mesh beside the root, the root as joint 0.
TEST(GltfFigureNodes, OneJointPerBoneInTheBonesTreeUnderTheFiguresRoot) {
    CFigure figure;
    ASSERT_TRUE(LoadSampleFigure(figure));
    const anim::CAnimation animation;
    Exported exported;
    ASSERT_TRUE(ExportFigure(figure, animation, 1.0 / 32.0, GltfFileKind::Binary, exported));
    const GltfReadBack file(exported.bytes);
    ASSERT_TRUE(file.ok) << file.error;
    ASSERT_EQ(file.model.skins.size(), 1u);
    const tinygltf::Skin &skin = file.model.skins[0];
    const int root = file.FindNode("figure");
    ASSERT_GE(root, 0);
    EXPECT_EQ(skin.skeleton, root);
    ASSERT_EQ(skin.joints.size(), static_cast<std::size_t>(figure.skeleton.boneCount) + 1);
    EXPECT_EQ(skin.joints[0], root);
    for (std::int32_t b = 0; b < figure.skeleton.boneCount; ++b) {
        const CBone &bone = figure.skeleton.bones[b];
        const int node = skin.joints[static_cast<std::size_t>(b) + 1];
        EXPECT_EQ(file.model.nodes[static_cast<std::size_t>(node)].name, bone.name);
        const int parent = bone.parent == &figure.skeleton.root ? root : file.FindNode(bone.parent->name);
        const std::vector<int> &children = file.model.nodes[static_cast<std::size_t>(parent)].children;
        EXPECT_NE(std::find(children.begin(), children.end(), node), children.end())
            << bone.name << " is not a child of " << file.model.nodes[static_cast<std::size_t>(parent)].name;
    }
    const std::vector<int> &roots = file.model.scenes[0].nodes;
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], root);
    EXPECT_EQ(file.model.nodes[static_cast<std::size_t>(roots[1])].skin, 0);
}

// Weights of MD2 vertex 0 as the file gives them, joint index to weight.
std::map<int, double> FileWeightsOfVertexZero(const GltfReadBack &file, const CFigure &figure) {
    const tinygltf::Primitive &primitive = file.model.meshes[0].primitives[0];
    const std::vector<double> indices = file.Values(primitive.indices);
    const std::vector<double> joints = file.Values(primitive.attributes.at("JOINTS_0"));
    const std::vector<double> weights = file.Values(primitive.attributes.at("WEIGHTS_0"));
    for (std::size_t corner = 0; corner < indices.size(); ++corner)
        if (figure.mesh.triangles[corner / 3].vertex[corner % 3] == 0) {
            const std::size_t v = static_cast<std::size_t>(indices[corner]);
            std::map<int, double> out;
            for (std::size_t slot = 0; slot < 4; ++slot)
                if (weights[4 * v + slot] > 0.0)
                    out[static_cast<int>(joints[4 * v + slot])] += weights[4 * v + slot];
            return out;
        }
    return {};
}

struct WeightCase {
    const char *name;
    std::vector<float> given;       // the weights of bones 0, 1, 2 ... on vertex 0
    std::map<int, double> expected; // joint (0 the root, 1 + b bone b) to weight
    const char *note;               // a word the export's note must hold; empty: no note
};

class GltfWeights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(GltfWeights, FourStrongestNormalisedTheRestOnTheRoot) {
    const WeightCase &row = GetParam();
    CFigure figure;
    ASSERT_TRUE(LoadSampleFigure(figure));
    for (std::int32_t b = 0; b < figure.skeleton.boneCount; ++b) {
        std::vector<float> &weights = figure.skeleton.bones[b].weights;
        weights.resize(static_cast<std::size_t>(figure.GetVertexCount()), 0.0f);
        weights[0] = static_cast<std::size_t>(b) < row.given.size() ? row.given[static_cast<std::size_t>(b)] : 0.0f;
    }
    const anim::CAnimation animation;
    Exported exported;
    ASSERT_TRUE(ExportFigure(figure, animation, 1.0, GltfFileKind::Binary, exported));
    const GltfReadBack file(exported.bytes);
    ASSERT_TRUE(file.ok) << file.error;
    const std::map<int, double> got = FileWeightsOfVertexZero(file, figure);
    ASSERT_EQ(got.size(), row.expected.size());
    double sum = 0.0;
    for (const auto &[joint, weight] : row.expected) {
        ASSERT_TRUE(got.count(joint)) << "joint " << joint;
        EXPECT_NEAR(got.at(joint), weight, 1e-6) << "joint " << joint;
    }
    for (const auto &entry : got)
        sum += entry.second;
    EXPECT_FLOAT_EQ(static_cast<float>(sum), 1.0f);
    if (*row.note) {
        ASSERT_EQ(exported.notes.size(), 1u);
        EXPECT_NE(exported.notes[0].find(row.note), std::string::npos) << exported.notes[0];
    } else {
        EXPECT_TRUE(exported.notes.empty()) << exported.notes.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GltfWeights,
    ::testing::Values(
        WeightCase{"one_bone_fully", {0.0f, 1.0f}, {{2, 1.0}}, ""},
        WeightCase{"half_on_a_bone_half_stays", {0.0f, 0.0f, 0.5f}, {{3, 0.5}, {0, 0.5}}, ""},
        WeightCase{"no_bone_stays_with_the_root", {}, {{0, 1.0}}, ""},
        WeightCase{"six_bones_keep_the_four_strongest",
                   {0.04f, 0.3f, 0.06f, 0.25f, 0.2f, 0.15f},
                   {{2, 0.3 / 0.9}, {4, 0.25 / 0.9}, {5, 0.2 / 0.9}, {6, 0.15 / 0.9}},
                   "more than four"},
        WeightCase{"over_one_scaled_to_one", {0.8f, 0.0f, 0.7f}, {{1, 0.8 / 1.5}, {3, 0.7 / 1.5}}, "more than 1"}),
    [](const ::testing::TestParamInfo<WeightCase> &info) { return std::string(info.param.name); });

struct TimelineCase {
    const char *name;
    std::vector<std::int32_t> holds; // one keyframe each
    std::int32_t steps;
    bool loop;
    std::int32_t rate;
    std::vector<std::pair<double, std::int32_t>> keys; // time, the frame whose pose it takes
    std::size_t frameCount;                            // placement keys
};

class GltfTimelines : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(GltfTimelines, KeysAtKeyframesAndHoldEndsTimedByTheRate) {
    const TimelineCase &row = GetParam();
    anim::CAnimation animation;
    animation.keyframes[0].hold = row.holds[0];
    for (std::size_t i = 1; i < row.holds.size(); ++i) {
        anim::Keyframe keyframe;
        keyframe.hold = row.holds[i];
        animation.InsertKeyframe(static_cast<std::int32_t>(i) - 1, keyframe);
    }
    animation.SetStepsEverywhere(row.steps);
    animation.loop = row.loop;
    animation.rate = row.rate;
    const GltfTimeline timeline = PlanGltfTimeline(animation);
    ASSERT_EQ(timeline.keys.size(), row.keys.size());
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
        EXPECT_DOUBLE_EQ(timeline.keys[i].time, row.keys[i].first) << "key " << i;
        EXPECT_EQ(timeline.keys[i].frame, row.keys[i].second) << "key " << i;
    }
    ASSERT_EQ(timeline.frames.size(), row.frameCount);
    for (std::size_t i = 1; i < timeline.frames.size(); ++i)
        EXPECT_GT(timeline.frames[i].time, timeline.frames[i - 1].time);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GltfTimelines,
    ::testing::Values(
        // Frames 0 | 1 2 3 between | 4 keyframe, 5 6 hold | 7 8 9 between | 10.
        TimelineCase{"holds_repeat_the_key", {0, 2, 0}, 3, false, 10, {{0.0, 0}, {0.4, 4}, {0.6, 6}, {1.0, 10}}, 11},
        // The in-betweens after the last keyframe return to the first at frame 14.
        TimelineCase{"a_loop_returns_to_the_first_pose",
                     {0, 2, 0},
                     3,
                     true,
                     10,
                     {{0.0, 0}, {0.4, 4}, {0.6, 6}, {1.0, 10}, {1.4, 0}},
                     15},
        TimelineCase{"the_rate_sets_the_times", {1, 0}, 0, false, 4, {{0.0, 0}, {0.25, 1}, {0.5, 2}}, 3},
        // A looping last keyframe that holds to the end has nothing after its hold to return from.
        TimelineCase{"a_loop_without_in_betweens", {0, 1}, 0, true, 10, {{0.0, 0}, {0.1, 1}, {0.2, 2}}, 3}),
    [](const ::testing::TestParamInfo<TimelineCase> &info) { return std::string(info.param.name); });

// A model of the sample figure's MD2 (200 frames) stepping on through its own frames from each
// keyframe's, as "follow MD2 frames" plays it.
struct MorphScene {
    CModel model;
    anim::CAnimation animation;
    bool Load() {
        if (model.LoadModel(SamplePath("figure.md2")) != 1)
            return false;
        model.followMd2Frames = true;
        const std::vector<CSceneObject *> objects = {&model};
        animation.AddMissingObjects(objects);
        animation.SetMd2Frame(0, model, 10);
        animation.InsertKeyframe(0, animation.KeyframeAt(0, objects));
        animation.SetMd2Frame(1, model, 150);
        animation.SetStepsEverywhere(3);
        return true;
    }
};

GltfObject PlanMorphs(MorphScene &scene, const GltfTimeline *timeline, bool morphs, std::vector<std::string> &notes) {
    GltfObjectRequest request;
    request.timeline = timeline;
    request.metresPerUnit = 1.0 / 32.0;
    request.md2FramesAsMorphTargets = morphs;
    GltfObject out;
    EXPECT_TRUE(PlanGltfObject(scene.model, scene.animation, request, out, notes).Ok());
    return out;
}

TEST(GltfMorphTargets, EveryFrameTimeShowsTheMd2FrameTheAnimationShows) {
    MorphScene scene;
    ASSERT_TRUE(scene.Load());
    const GltfTimeline timeline = PlanGltfTimeline(scene.animation);
    std::vector<std::string> notes;
    GltfScene written;
    written.objects.push_back(PlanMorphs(scene, &timeline, true, notes));
    EXPECT_TRUE(notes.empty()) << notes.front();
    written.animationName = "whole";
    for (const GltfKey &key : timeline.keys)
        written.keyTimes.push_back(key.time);
    for (const GltfKey &key : timeline.frames)
        written.frameTimes.push_back(key.time);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodeGltf(written, GltfFileKind::Binary, bytes).Ok());
    const GltfReadBack file(bytes);
    ASSERT_TRUE(file.ok) << file.error;
    ASSERT_EQ(file.model.meshes[0].primitives[0].targets.size(), 199u);
    const int node = MeshNode(file);
    std::set<std::int32_t> shown;
    for (const GltfKey &key : timeline.frames) {
        std::vector<GltfTransform> locals;
        ASSERT_TRUE(file.LocalsAt(key.time, locals));
        const auto corners = file.PosedCorners(node, file.Globals(locals), file.MorphWeightsAt(key.time, node));
        std::vector<Vector3> posed;
        ASSERT_TRUE(anim::PosedVertices(scene.animation, key.frame, scene.model, posed));
        std::vector<Vector3> editor;
        for (std::int32_t n = 0; n < scene.model.mesh.triangleCount; ++n)
            for (int c = 0; c < MeshTriangle::kCorners; ++c)
                editor.push_back(posed[static_cast<std::size_t>(scene.model.mesh.triangles[n].vertex[c])]);
        EXPECT_TRUE(SameCorners(corners, 1.0 / 32.0, editor)) << "frame " << key.frame;
        shown.insert(scene.animation.PoseAt(key.frame, scene.model).md2Frame);
    }
    // The in-betweens step on from each keyframe's frame: more than the two keyframes' frames.
    EXPECT_EQ(shown, (std::set<std::int32_t>{10, 11, 12, 13, 150}));
}

TEST(GltfMorphTargets, OnlyWhenAskedAndOnlyForAModelOfMoreThanOneFrame) {
    MorphScene scene;
    ASSERT_TRUE(scene.Load());
    std::vector<std::string> notes;
    // A still export asked for them: the frame shown by the default weights.
    const GltfObject still = PlanMorphs(scene, nullptr, true, notes);
    ASSERT_EQ(still.mesh.morphTargets.size(), 199u);
    ASSERT_EQ(still.mesh.morphWeights.size(), 199u);
    EXPECT_EQ(std::count(still.mesh.morphWeights.begin(), still.mesh.morphWeights.end(), 1.0f), 1);
    EXPECT_EQ(still.mesh.morphWeights[9], 1.0f) << "frame 10 is target 10 - 1";
    EXPECT_TRUE(PlanMorphs(scene, nullptr, false, notes).mesh.morphTargets.empty());
    CModel crate;
    ASSERT_EQ(crate.LoadModel(SamplePath("model.md2")), 1);
    GltfObjectRequest request;
    request.md2FramesAsMorphTargets = true;
    GltfObject out;
    const anim::CAnimation animation;
    ASSERT_TRUE(PlanGltfObject(crate, animation, request, out, notes).Ok());
    EXPECT_TRUE(out.mesh.morphTargets.empty()) << "one frame: nothing to blend to";
    CFigure figure;
    ASSERT_TRUE(LoadSampleFigure(figure));
    ASSERT_TRUE(PlanGltfObject(figure, animation, request, out, notes).Ok());
    EXPECT_TRUE(out.mesh.morphTargets.empty()) << "a figure's mesh follows its bones";
}

// The scene's z (up in the views) is glTF's y; its x glTF's z; its y glTF's x; a unit is 1/32 m.
TEST(GltfAxes, QuakesZUpFrameBecomesGltfsYUpInMetres) {
    const GltfAxes axes(1.0 / 32.0);
    const std::array<std::pair<std::array<double, 3>, std::array<double, 3>>, 3> rows = {{
        {{0.0, 0.0, 32.0}, {0.0, 1.0, 0.0}},
        {{64.0, 0.0, 0.0}, {0.0, 0.0, 2.0}},
        {{0.0, -16.0, 0.0}, {-0.5, 0.0, 0.0}},
    }};
    for (const auto &[scene, gltf] : rows) {
        EXPECT_EQ(axes.Point(scene), gltf);
        EXPECT_EQ(axes.ScenePoint(gltf), scene);
    }
    // A quarter turn about the scene's up (x to y) is one about glTF's up (z to x).
    const anim::Quaternion turn = GltfAxes::Turn(anim::QuaternionFromBoneAngles({0.0f, 0.0f, 90.0f}));
    const std::array<double, 3> turned = RotateVector(turn, {0.0, 0.0, 1.0});
    EXPECT_NEAR(turned[0], 1.0, 1e-6);
    EXPECT_NEAR(turned[1], 0.0, 1e-6);
    EXPECT_NEAR(turned[2], 0.0, 1e-6);
}

// A strip of triangles with count vertices, for the index size.
GltfScene Strip(std::size_t count) {
    GltfScene scene;
    scene.objects.emplace_back();
    GltfObject &object = scene.objects[0];
    object.name = "strip";
    GltfMeshData &mesh = object.mesh;
    for (std::size_t i = 0; i < count; ++i) {
        mesh.positions.push_back({static_cast<float>(i / 2), static_cast<float>(i % 2), 0.0f});
        mesh.normals.push_back({0.0f, 0.0f, 1.0f});
        mesh.texCoords.push_back({0.0f, 0.0f});
        mesh.sourceVertices.push_back(static_cast<std::int32_t>(i));
    }
    for (std::uint32_t i = 0; i + 2 < count; ++i)
        mesh.indices.insert(mesh.indices.end(), {i, i + 1, i + 2});
    return scene;
}

TEST(GltfIndices, SixteenBitsUpTo65535VerticesThirtyTwoPast) {
    for (const auto &[count, type] : {std::pair<std::size_t, int>{65535, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                                      std::pair<std::size_t, int>{65536, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT}}) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(EncodeGltf(Strip(count), GltfFileKind::Binary, bytes).Ok());
        const GltfReadBack file(bytes);
        ASSERT_TRUE(file.ok) << file.error;
        const tinygltf::Accessor &indices =
            file.model.accessors[static_cast<std::size_t>(file.model.meshes[0].primitives[0].indices)];
        EXPECT_EQ(indices.componentType, type) << count << " vertices";
        const std::vector<double> values = file.Values(file.model.meshes[0].primitives[0].indices);
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), static_cast<double>(count - 1)) << count << " vertices";
    }
}

} // namespace
