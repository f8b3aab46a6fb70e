// A file's animations as keyframes: one per key, run names from the animations, the pose of each key as the file skins
// it.
#include "doc/importer/ImportedKeyframes.h"
#include "anim/PoseCapture.h"
#include "doc/importer/ImportedObjects.h"
#include "import/AssimpImport.h"
#include "skeleton/Figure.h"
#include "skeleton/Matrix4Math.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

// Checks that the animations of an imported scene turn into named keyframes whose poses move the
// figure as the file would. Small scenes built by hand pin down the naming, the in-between counts
// and the keyframe limit. Sample models are then read twice, once through the importer into a
// figure and once by assimp directly, whose node tree and bone offsets AssimpSkinnedAt evaluates
// on its own. KeyTicks gives the key times in rising order, which is what lets key k be matched
// with keyframe k. The sample tests need assimp's models installed under kModels.
const std::string kModels = "/usr/share/assimp/models/";

// One call of RunNameFor: the animation's name, the characters the result may take, the names
// already used, and the name expected back.
struct RunNameCase {
    const char *animation;
    std::size_t room;
    std::vector<std::string> taken;
    const char *name;
};

// The cases cover dropped '|' characters, a fallback to "anim" when nothing is left, and numbers
// against duplicates. A number counts towards the room: "abcdefghijklm" fills all 13 characters,
// so its second use loses the "m" to become "abcdefghijkl2".
TEST(ImportedKeyframesTest, RunNamesKeepTheAnimationsLettersAndStayUnlikeTheOthers) {
    const RunNameCase cases[] = {
        {"walk", 13, {}, "walk"},
        {"Armature|ArmatureAction", 13, {}, "ArmatureArmat"},
        {"", 13, {}, "anim"},
        {"|||", 13, {"anim"}, "anim2"},
        {"walk", 13, {"walk", "walk2"}, "walk3"},
        {"abcdefghijklm", 13, {"abcdefghijklm"}, "abcdefghijkl2"},
        {"run_fast", 3, {}, "run"},
    };
    for (const RunNameCase &c : cases)
        EXPECT_EQ(doc::RunNameFor(c.animation, c.room, c.taken), c.name) << c.animation;
}

// One bone, its turn about z keyed three times.
import::ImportedScene TurningScene(){import::ImportedScene scene;
import::ImportedMesh mesh;
mesh.name = "flag";
mesh.positions = {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}};
mesh.triangles = {0, 1, 2};
// Each entry is vertex, bone, weight: all three vertices hang fully on bone 0.
mesh.weights = {{0, 0, 1.0f}, {1, 0, 1.0f}, {2, 0, 1.0f}};
scene.meshes.push_back(mesh);
import::ImportedBone pole;
pole.name = "pole";
// An identity bind puts the joint at the origin, so a turn of the bone turns the mesh about (0, 0,
// 0).
pole.bind = IdentityMatrix();
scene.bones.push_back(pole);
import::ImportedAnimation wave;
wave.name = "wave";
wave.fileKeys = 3;
wave.times = {0.0f, 0.5f, 0.55f};
// With a single bone there is one matrix for each entry of times, in the same order.
wave.frames = {IdentityMatrix(), RotationAboutZ(90.0f), RotationAboutZ(180.0f)};
scene.animations.push_back(wave);
return scene;
} // namespace

TEST(ImportedKeyframesTest, EachKeyIsAKeyframeOfItsRunWithTheTimeToTheNextAsInBetweens) {
    const import::ImportedScene scene = TurningScene();
    doc::ImportedObjects built = doc::BuildImportedObjects(scene, "/x/flag.gltf", doc::ImportedKind::Model, false);
    ASSERT_EQ(built.fault, "");
    // The pointer is borrowed from built.objects, so built has to outlive its use. The cast gives
    // null if the import made something other than a figure.
    auto *figure = dynamic_cast<CFigure *>(built.objects[0].get());
    ASSERT_NE(figure, nullptr);
    const doc::ImportedKeyframes made = doc::KeyframesOfAnimations(scene, {figure}, {}, {}, 10, 10000);
    ASSERT_EQ(made.keyframes.size(), 3u);
    EXPECT_EQ(made.fileKeys, 3u);
    // The key's number, counted from 1, follows the run's name.
    const char *names[] = {"wave1", "wave2", "wave3"};
    // 0 s, 0.5 s and 0.55 s at ten frames a second: frames 0, 5 and 6 (0.55 rounds up).
    const std::int32_t steps[] = {4, 0, 0};
    // Only the first keyframe carries the run name; the later ones leave it empty. The steps are
    // the frames strictly between two keys: 5 - 0 - 1 = 4, then 6 - 5 - 1 = 0, and 0 for the last
    // key, which has no next one.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(made.keyframes[k].name, names[k]);
        EXPECT_EQ(made.keyframes[k].run, k == 0 ? "wave" : "");
        EXPECT_EQ(made.keyframes[k].steps, steps[k]) << k;
        ASSERT_EQ(made.keyframes[k].poses.count(figure->serial), 1u);
    }
    // The second key turns the bone a quarter about z: the flag's tip goes from (4, 0) to (0, 4).
    anim::ApplyObjectPose(*figure, made.keyframes[1].poses.at(figure->serial));
    const Vector3 *frame = figure->FrameVertices(0);
    // Deform gets separate input and output arrays, so the rest positions in base are not the ones
    // written to.
    std::vector<Vector3> base(frame, frame + 3), out(base);
    figure->Deform(figure->skeleton.root.child, base.data(), out.data());
    EXPECT_NEAR(out[1].x, 0.0f, 1e-4f);
    EXPECT_NEAR(out[1].y, 4.0f, 1e-4f);
    EXPECT_NEAR(out[1].z, 0.0f, 1e-4f);
}

TEST(ImportedKeyframesTest, KeyframesStopAtTheLimitWithTheFilesCountKept) {
    import::ImportedScene scene = TurningScene();
    // Appending a vector's own element is allowed: push_back copies it properly even when the
    // storage has to grow.
    scene.animations.push_back(scene.animations[0]); // a second "wave"
    doc::ImportedObjects built = doc::BuildImportedObjects(scene, "/x/flag.gltf", doc::ImportedKind::Model, false);
    auto *figure = dynamic_cast<CFigure *>(built.objects[0].get());
    CModel bystander;
    const std::vector<anim::Keyframe> existing(2);
    // Two keyframes there already and a limit of six: the second animation keeps one key.
    const doc::ImportedKeyframes made = doc::KeyframesOfAnimations(scene, {figure}, {&bystander}, existing, 10, 6);
    // Six less the two existing leaves room for four: three keys of the first animation and one of
    // the second. fileKeys still counts 3 + 3 = 6, so a caller can tell that keys were left out.
    ASSERT_EQ(made.keyframes.size(), 4u);
    EXPECT_EQ(made.fileKeys, 6u);
    // This is key 1 of the run "wave2", not key 21 of "wave": the second animation's name was
    // taken and got a 2.
    EXPECT_EQ(made.keyframes[3].name, "wave21");
    EXPECT_EQ(made.keyframes[3].run, "wave2");
    // Everything else in the scene stands in them as it stands.
    EXPECT_EQ(made.keyframes[3].poses.count(bystander.serial), 1u);
}

// The two Blend overloads let keyAt treat vector keys and rotation keys with the same code; the
// type of the key's value picks one.
aiVector3D Blend(const aiVector3D &a, const aiVector3D &b, float t) { return a + (b - a) * t; }
aiQuaternion Blend(const aiQuaternion &a, const aiQuaternion &b, float t) {
    aiQuaternion out;
    aiQuaternion::Interpolate(out, a, b, t);
    // Interpolation can leave the length slightly off 1, and a matrix made from such a quaternion
    // would no longer be a pure turn.
    return out.Normalize();
}

// Every time any channel of the animation has a key at, in ticks.
std::vector<double> KeyTicks(const aiAnimation &animation) {
    // The set sorts the times and merges equal ones across channels: keys at 0 and 10 in one
    // channel and 0 and 5 in another give 0, 5, 10.
    std::set<double> ticks;
    for (unsigned c = 0; c < animation.mNumChannels; ++c) {
        const aiNodeAnim &channel = *animation.mChannels[c];
        for (unsigned i = 0; i < channel.mNumPositionKeys; ++i)
            ticks.insert(channel.mPositionKeys[i].mTime);
        for (unsigned i = 0; i < channel.mNumRotationKeys; ++i)
            ticks.insert(channel.mRotationKeys[i].mTime);
        for (unsigned i = 0; i < channel.mNumScalingKeys; ++i)
            ticks.insert(channel.mScalingKeys[i].mTime);
    }
    return std::vector<double>(ticks.begin(), ticks.end());
}

// The file's own skinning at a key time: every vertex by its bones' frames at that time and
// their offsets, in the editor's axes (scale units to the file's one, z forward, x left, y up).
std::vector<Vector3> AssimpSkinnedAt(const aiScene &scene, const aiMesh &mesh, const aiAnimation &animation,
                                     double ticks, float scale) {
    // Channels are tied to nodes by name only, so the walk below looks each node up here.
    std::map<std::string, const aiNodeAnim *> channels;
    for (unsigned i = 0; i < animation.mNumChannels; ++i)
        channels[animation.mChannels[i]->mNodeName.C_Str()] = animation.mChannels[i];
    // Held before the first key and after the last, blended in between (slerp for turns).
    auto keyAt = [ticks](auto *keys, unsigned count, auto still) {
        // A channel may lack one kind of key; that part then keeps the value from the node's own
        // transformation.
        if (count == 0)
            return still;
        if (ticks <= keys[0].mTime)
            return keys[0].mValue;
        for (unsigned i = 1; i < count; ++i)
            if (ticks <= keys[i].mTime) {
                // The divisor cannot be zero here: ticks is past the previous key and not past
                // this one, so their times differ. With keys at 10 and 20, tick 15 gives t = 0.5.
                const float t = static_cast<float>((ticks - keys[i - 1].mTime) / (keys[i].mTime - keys[i - 1].mTime));
                return Blend(keys[i - 1].mValue, keys[i].mValue, t);
            }
        return keys[count - 1].mValue;
    };
    std::map<std::string, aiMatrix4x4> globals;
    // A std::function rather than a plain lambda, because the walk has to call itself by name for
    // the children.
    std::function<void(const aiNode &, const aiMatrix4x4 &)> walk = [&](const aiNode &node, const aiMatrix4x4 &up) {
        aiMatrix4x4 local = node.mTransformation;
        const auto found = channels.find(node.mName.C_Str());
        if (found != channels.end()) {
            aiVector3D s, p;
            aiQuaternion r;
            // Split first, so that scale, turn and position can each be replaced by its keys or
            // kept as it is.
            local.Decompose(s, r, p);
            const aiNodeAnim &c = *found->second;
            local =
                aiMatrix4x4(keyAt(c.mScalingKeys, c.mNumScalingKeys, s), keyAt(c.mRotationKeys, c.mNumRotationKeys, r),
                            keyAt(c.mPositionKeys, c.mNumPositionKeys, p));
        }
        // The parent's frame stands on the left, so a vertex goes through the node's own
        // transformation first and its ancestors' after.
        globals[node.mName.C_Str()] = up * local;
        for (unsigned i = 0; i < node.mNumChildren; ++i)
            walk(*node.mChildren[i], up * local);
    };
    walk(*scene.mRootNode, aiMatrix4x4());
    std::vector<aiVector3D> skinned(mesh.mNumVertices, aiVector3D(0, 0, 0));
    // The totals need a pass of their own, since a vertex's share can only be worked out once all
    // bones have been added. Weights of 0.75 and 0.75 sum to 1.5 and count as 0.5 each.
    std::vector<float> sums(mesh.mNumVertices, 0.0f);
    for (unsigned b = 0; b < mesh.mNumBones; ++b)
        for (unsigned w = 0; w < mesh.mBones[b]->mNumWeights; ++w)
            sums[mesh.mBones[b]->mWeights[w].mVertexId] += mesh.mBones[b]->mWeights[w].mWeight;
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiBone &bone = *mesh.mBones[b];
        // The offset matrix takes a vertex from the mesh's space into the bone's, and the bone's
        // frame at this time takes it on into the scene. A bone that names no node makes at()
        // throw, which fails the test.
        const aiMatrix4x4 skin = globals.at(bone.mName.C_Str()) * bone.mOffsetMatrix;
        // Weights that add up to more than 1 (as this FBX's do) share the vertex as renderers share it.
        for (unsigned w = 0; w < bone.mNumWeights; ++w)
            skinned[bone.mWeights[w].mVertexId] += (skin * mesh.mVertices[bone.mWeights[w].mVertexId]) *
                                                   (bone.mWeights[w].mWeight / sums[bone.mWeights[w].mVertexId]);
    }
    // The axes are cycled and scaled: at scale 32 a file vertex (1, 2, 3) comes out as (96, 32,
    // 64).
    std::vector<Vector3> out;
    for (const aiVector3D &v : skinned)
        out.push_back({v.z * scale, v.x * scale, v.y * scale});
    return out;
}

struct AnimatedModel {
    const char *path;
    float scale; // scene units per unit of the file
};

class AnimatedFileTest : public ::testing::TestWithParam<AnimatedModel> {};

TEST_P(AnimatedFileTest, EveryKeyIsAKeyframeThatPosesTheFigureAsTheFileDoes) {
    const std::string path = kModels + GetParam().path;
    // The importer owns the scene that ReadFile returns, so it has to live as long as file is
    // used.
    Assimp::Importer importer;
    const aiScene *file = importer.ReadFile(path, import::AssimpImportSteps());
    // The rest of the test reads animation 0 and mesh 0 only, so a model with more of either would
    // be compared in part.
    ASSERT_TRUE(file && file->mNumAnimations == 1 && file->mNumMeshes == 1);
    import::ImportedScene scene;
    ASSERT_EQ(import::ImportFile(path, scene), "");
    doc::ImportedObjects built = doc::BuildImportedObjects(scene, path, doc::ImportedKind::Model, false);
    ASSERT_EQ(built.fault, "");
    auto *figure = dynamic_cast<CFigure *>(built.objects[0].get());
    ASSERT_NE(figure, nullptr);
    const doc::ImportedKeyframes made = doc::KeyframesOfAnimations(scene, {figure}, {}, {}, 10, 10000);
    const aiAnimation &animation = *file->mAnimations[0];
    const std::vector<double> keys = KeyTicks(animation);
    // This also guards the loop, which indexes keys by the keyframe's number.
    ASSERT_EQ(made.keyframes.size(), keys.size());
    // A file may leave its tick rate unset, which assimp reports as 0; 25 ticks a second then
    // stand in.
    const double ticksPerSecond = animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond : 25.0;
    for (std::size_t k = 0; k < made.keyframes.size(); ++k) {
        SCOPED_TRACE(k);
        const double ticks = keys[k];
        // Imported times start at 0 with the first key: with keys at ticks 10 and 35 and 25 ticks
        // a second, the second stands at 1 s.
        EXPECT_NEAR(scene.animations[0].times[k], (ticks - keys[0]) / ticksPerSecond, 1e-5);
        anim::ApplyObjectPose(*figure, made.keyframes[k].poses.at(figure->serial));
        // The order matters: the pose changes the bones' values, the matrices are worked out from
        // those, and Deform comes last.
        figure->skeleton.ComputeMatrices();
        const Vector3 *frame = figure->FrameVertices(0);
        std::vector<Vector3> base(frame, frame + figure->GetVertexCount()), drawn(base);
        figure->Deform(figure->skeleton.root.child, base.data(), drawn.data());
        const std::vector<Vector3> want = AssimpSkinnedAt(*file, *file->mMeshes[0], animation, ticks, GetParam().scale);
        ASSERT_EQ(drawn.size(), want.size());
        // The gap is judged against the largest coordinate, so one tolerance fits models of
        // different sizes. Starting size at 1 keeps tiny models from dividing by almost nothing.
        double gap = 0.0, size = 1.0;
        for (std::size_t v = 0; v < want.size(); ++v) {
            gap = std::max({gap, std::fabs(double(drawn[v].x - want[v].x)), std::fabs(double(drawn[v].y - want[v].y)),
                            std::fabs(double(drawn[v].z - want[v].z))});
            size = std::max(
                {size, std::fabs(double(want[v].x)), std::fabs(double(want[v].y)), std::fabs(double(want[v].z))});
        }
        // A model reaching out to 100 units may be off by less than 0.1 on an axis.
        EXPECT_LT(gap / size, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(DebianModels, AnimatedFileTest,
                         ::testing::Values(AnimatedModel{"glTF2/simple_skin/simple_skin.gltf", 32.0f},
                                           AnimatedModel{"Collada/box_nested_animation.dae", 1.0f},
                                           AnimatedModel{"FBX/animation_with_skeleton.fbx", 1.0f}));

} // namespace
