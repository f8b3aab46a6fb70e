// Bones from the nodes the meshes' bones name, binds from their offset matrices, animations by their keys.
#include "import/AssimpRig.h"

#include "import/ImportStream.h"

#include <assimp/anim.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace import {

namespace {

// The file's axes to the meshes' (the MD2's x forward, y left, z up, from assimp's y up, z towards
// the viewer) and its units to the scene's: p' = scale · (z, x, y).
aiMatrix4x4 FileToScene(float scale) { return aiMatrix4x4(0, 0, scale, 0, scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, 0, 1); }

// The element at row r and column c goes to m[c * 4 + r], so the translation in a4, b4 and c4 ends
// up in m[12], m[13] and m[14].
Matrix4 ToMatrix4(const aiMatrix4x4 &m) {
    // assimp's rows to OpenGL's column-major elements.
    const ai_real rows[4][4] = {
        {m.a1, m.a2, m.a3, m.a4}, {m.b1, m.b2, m.b3, m.b4}, {m.c1, m.c2, m.c3, m.c4}, {m.d1, m.d2, m.d3, m.d4}};
    Matrix4 out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[c * 4 + r] = static_cast<float>(rows[r][c]);
    return out;
}

// Asked before a bind or a frame is stored: the reading side refuses the whole scene over a single
// number that is not finite, so one bad matrix has to be stopped here.
bool Finite(const Matrix4 &m) {
    return std::all_of(std::begin(m.m), std::end(m.m), [](float v) { return std::isfinite(v); });
}

// Names are the one link between nodes, bones and channels, so each lookup in this file builds its
// key here.
std::string NameOf(const aiString &name) { return std::string(name.C_Str(), name.length); }

// The bones in the node tree's order, each under its nearest ancestor that is a bone.
class CBoneTree {
public:
    // back becomes the inverse of convert, so convert * M * back is M expressed in the scene's
    // axes and units. The binds and the scene are held by reference and must outlive the tree.
    CBoneTree(const std::map<std::string, aiMatrix4x4> &binds, const aiMatrix4x4 &toScene, ImportedScene &out)
        : bindOf(binds), convert(toScene), back(toScene), scene(out) {
        back.Inverse();
    }

    // Goes parent first, so a bone's parent has a lower number than the bone, which ReadBone
    // insists on. parent is passed by value: a bone replaces it for its own subtree only, and a
    // node that is no bone hands it on. With A a bone, B under it not, and C under B a bone, C's
    // parent is A.
    void Walk(const aiNode &node, std::int32_t parent, unsigned depth) {
        // As deep as the mesh walk goes, and no deeper.
        constexpr unsigned kMaxDepth = 1024;
        if (depth > kMaxDepth)
            return;
        const std::string name = NameOf(node.mName);
        const auto bind = bindOf.find(name);
        // Names are unique among the bones: a second node with a name already taken adds none, and
        // its children hang from the bone above it.
        if (bind != bindOf.end() && index.find(name) == index.end()) {
            ImportedBone bone;
            bone.name = name;
            bone.parent = parent;
            // The scale cancels out of the rotation and stays in the translation: at scale 2, a
            // bind moved by (1, 0, 0) in the file is moved by (0, 2, 0) here.
            bone.bind = ToMatrix4(convert * bind->second * back);
            // A bone dropped here leaves parent as it was, so its children hang from the next bone
            // up.
            if (Finite(bone.bind)) {
                // The size before the push is the new bone's number; taken after it, it would be
                // one too high.
                parent = static_cast<std::int32_t>(scene.bones.size());
                index.emplace(name, parent);
                scene.bones.push_back(std::move(bone));
            }
        }
        for (unsigned i = 0; i < node.mNumChildren; ++i)
            if (node.mChildren[i])
                Walk(*node.mChildren[i], parent, depth + 1);
    }

    // A bone the tree has no node for hangs from the root, still in its bind pose.
    void AddOrphan(const std::string &name) {
        // TakeRig calls this for the names the meshes gave, found or not, so bones the walk has
        // already added end here.
        if (index.find(name) != index.end())
            return;
        ImportedBone bone;
        bone.name = name;
        // name must be a key of the binds, or at() throws; TakeRig adds to both lists together.
        bone.bind = ToMatrix4(convert * bindOf.at(name) * back);
        if (!Finite(bone.bind))
            return;
        index.emplace(name, static_cast<std::int32_t>(scene.bones.size()));
        scene.bones.push_back(std::move(bone));
    }

    const std::map<std::string, std::int32_t> &Index() const { return index; }

private:
    const std::map<std::string, aiMatrix4x4> &bindOf;
    aiMatrix4x4 convert, back;
    ImportedScene &scene;
    std::map<std::string, std::int32_t> index;
};

// Must run once the bones are final, as weights store bone numbers. Weights of a bone that was
// dropped are left out, and the vertex's other weights are not scaled up to make good.
void TakeWeights(const aiMesh &mesh, const std::map<std::string, std::int32_t> &index, ImportedMesh &out) {
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiBone *bone = mesh.mBones[b];
        if (!bone || !bone->mWeights)
            continue;
        const auto found = index.find(NameOf(bone->mName));
        if (found == index.end())
            continue;
        for (unsigned w = 0; w < bone->mNumWeights; ++w) {
            const aiVertexWeight &weight = bone->mWeights[w];
            // Written as "not above 0" so that NaN is dropped along with zero and negative
            // weights. What is left is capped, 1.5 becoming 1, which gives the range ReadWeights
            // accepts.
            if (weight.mVertexId >= mesh.mNumVertices || !(weight.mWeight > 0.0f))
                continue;
            out.weights.push_back({weight.mVertexId, static_cast<std::uint32_t>(found->second),
                                   std::min(static_cast<float>(weight.mWeight), 1.0f)});
        }
    }
}

// Times that are not finite stay out because a NaN has no place in an order and would upset the
// sort that follows.
template <typename Key> void AddTimes(const Key *keys, unsigned count, std::vector<double> &times) {
    for (unsigned i = 0; keys && i < count; ++i)
        if (std::isfinite(keys[i].mTime))
            times.push_back(keys[i].mTime);
}

// The key's value at time: held before the first key and after the last, blended in between.
template <typename Key, typename Value, typename Blend>
Value ValueAt(const Key *keys, unsigned count, double time, const Value &none, Blend blend) {
    if (!keys || count == 0)
        return none;
    if (time <= keys[0].mTime)
        return keys[0].mValue;
    // Finds the first key later than time, which counts on the keys being in rising order. With
    // keys at 0, 10 and 30 and time 15 it stops at the key at 30: span 20, t = 5 / 20 = 0.25.
    for (unsigned i = 1; i < count; ++i)
        if (time < keys[i].mTime) {
            const double span = keys[i].mTime - keys[i - 1].mTime;
            // A span that is zero or NaN gives the earlier key's value instead of a division by
            // it.
            const float t = span > 0.0 ? static_cast<float>((time - keys[i - 1].mTime) / span) : 0.0f;
            return blend(keys[i - 1].mValue, keys[i].mValue, t);
        }
    return keys[count - 1].mValue;
}

// The node's own transform is taken apart first, so that a track without keys keeps the node's
// value: a channel with rotation keys alone still has the node's position and scale.
aiMatrix4x4 ChannelAt(const aiNodeAnim &channel, const aiMatrix4x4 &still, double time) {
    aiVector3D scaling, position;
    aiQuaternion rotation;
    still.Decompose(scaling, rotation, position);
    auto lerp = [](const aiVector3D &a, const aiVector3D &b, float t) { return a + (b - a) * t; };
    auto slerp = [](const aiQuaternion &a, const aiQuaternion &b, float t) {
        // Brought back to unit length, since a rotation matrix made from any other quaternion
        // would distort the bone.
        aiQuaternion out;
        aiQuaternion::Interpolate(out, a, b, t);
        return out.Normalize();
    };
    position = ValueAt(channel.mPositionKeys, channel.mNumPositionKeys, time, position, lerp);
    rotation = ValueAt(channel.mRotationKeys, channel.mNumRotationKeys, time, rotation, slerp);
    scaling = ValueAt(channel.mScalingKeys, channel.mNumScalingKeys, time, scaling, lerp);
    return aiMatrix4x4(scaling, rotation, position);
}

// Every node's frame at one time of an animation, the bones' kept.
class CPoseSampler {
public:
    CPoseSampler(const aiAnimation &animation, const std::map<std::string, std::int32_t> &boneIndex,
                 const aiMatrix4x4 &toScene)
        : index(boneIndex), convert(toScene), back(toScene) {
        back.Inverse();
        // Keyed by node name for the walk; if two channels name one node, the first is used. The
        // pointers are the animation's own, so it must outlive the sampler.
        for (unsigned i = 0; i < animation.mNumChannels; ++i)
            if (const aiNodeAnim *channel = animation.mChannels[i])
                channels.emplace(NameOf(channel->mNodeName), channel);
    }

    // Writes the frames of one time from first on. The caller must have sized that stretch and
    // filled it with the binds, because bones without a node, or with a frame that is not finite,
    // are not written.
    void Sample(const aiNode &root, double time, std::vector<Matrix4> &frames, std::size_t first) {
        Walk(root, aiMatrix4x4(), time, frames, first, 0);
    }

private:
    void Walk(const aiNode &node, const aiMatrix4x4 &parent, double time, std::vector<Matrix4> &frames,
              std::size_t first, unsigned depth) {
        constexpr unsigned kMaxDepth = 1024;
        if (depth > kMaxDepth)
            return;
        const std::string name = NameOf(node.mName);
        const auto channel = channels.find(name);
        // A channel replaces the node's transform and is not multiplied onto it.
        const aiMatrix4x4 local =
            channel == channels.end() ? node.mTransformation : ChannelAt(*channel->second, node.mTransformation, time);
        // Kept in the file's axes and units all the way down; the change to the scene's is made
        // once for each bone, not at each level.
        const aiMatrix4x4 global = parent * local;
        const auto bone = index.find(name);
        if (bone != index.end()) {
            const Matrix4 frame = ToMatrix4(convert * global * back);
            // A frame that is no number keeps the bind pose there.
            if (Finite(frame))
                frames[first + static_cast<std::size_t>(bone->second)] = frame;
        }
        for (unsigned i = 0; i < node.mNumChildren; ++i)
            if (node.mChildren[i])
                Walk(*node.mChildren[i], global, time, frames, first, depth + 1);
    }

    const std::map<std::string, std::int32_t> &index;
    aiMatrix4x4 convert, back;
    std::map<std::string, const aiNodeAnim *> channels;
};

// Merges the key times of all channels into one rising list and samples the whole tree at each, so
// bones keyed at different times share one set of times. Seconds count from the first key: ticks
// 10, 20 and 35 at 25 a second become 0, 0.4 and 1. out.bones must not be empty, as its size
// divides the budget.
void TakeAnimation(const aiScene &scene, const aiAnimation &source, const std::map<std::string, std::int32_t> &index,
                   const aiMatrix4x4 &toScene, std::size_t &matrixBudget, ImportedScene &out) {
    std::vector<double> ticks;
    for (unsigned i = 0; i < source.mNumChannels; ++i)
        if (const aiNodeAnim *channel = source.mChannels[i]) {
            AddTimes(channel->mPositionKeys, channel->mNumPositionKeys, ticks);
            AddTimes(channel->mRotationKeys, channel->mNumRotationKeys, ticks);
            AddTimes(channel->mScalingKeys, channel->mNumScalingKeys, ticks);
        }
    std::sort(ticks.begin(), ticks.end());
    // unique removes only neighbours that are equal, hence the sort before it.
    ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
    if (ticks.empty())
        return;
    // assimp's own default when a file gives no rate.
    constexpr double kDefaultTicksPerSecond = 25.0;
    const double perSecond = std::isfinite(source.mTicksPerSecond) && source.mTicksPerSecond > 0.0
                                 ? source.mTicksPerSecond
                                 : kDefaultTicksPerSecond;
    const std::size_t boneCount = out.bones.size();
    ImportedAnimation animation;
    animation.name = NameOf(source.mName);
    // Counts the distinct key times before any are cut, so it can be larger than the number of
    // times kept.
    animation.fileKeys = static_cast<std::uint32_t>(std::min<std::size_t>(ticks.size(), UINT32_MAX));
    std::size_t kept = std::min<std::size_t>(ticks.size(), kMaxAnimationTimes);
    // Rounds down to whole frames: a budget of 4194304 matrices and 100 bones allows 41943 times.
    // With the budget used up, the animation is still listed, without times.
    kept = std::min(kept, matrixBudget / boneCount);
    animation.frames.resize(kept * boneCount);
    CPoseSampler sampler(source, index, toScene);
    for (std::size_t t = 0; t < kept; ++t) {
        const float seconds = static_cast<float>((ticks[t] - ticks[0]) / perSecond);
        // Keys closer than a float tells apart are one key.
        if (!animation.times.empty() && !(seconds > animation.times.back()))
            continue;
        // Counted from the times kept and not from t, so a skipped key leaves no gap in frames.
        const std::size_t first = animation.times.size() * boneCount;
        for (std::size_t b = 0; b < boneCount; ++b)
            animation.frames[first + b] = out.bones[b].bind;
        sampler.Sample(*scene.mRootNode, ticks[t], animation.frames, first);
        animation.times.push_back(seconds);
    }
    // Cuts off the room that skipped keys did not use, before the budget is charged.
    animation.frames.resize(animation.times.size() * boneCount);
    matrixBudget -= animation.frames.size();
    out.animations.push_back(std::move(animation));
}

} // namespace

// The order matters: binds are gathered from the meshes, the tree and then the orphans turn them
// into bones, and only then are weights and animations taken, as both refer to bones by their
// final numbers. mesh.index must already be valid in out.meshes.
void TakeRig(const aiScene &scene, const std::vector<TakenMesh> &taken, float scale, ImportedScene &out) {
    std::map<std::string, aiMatrix4x4> binds;
    std::vector<std::string> names; // in the meshes' order
    for (const TakenMesh &mesh : taken)
        for (unsigned b = 0; mesh.source->mBones && b < mesh.source->mNumBones; ++b)
            if (const aiBone *bone = mesh.source->mBones[b]) {
                // The offset takes the mesh into the bone's frame: the bone's bind is its inverse, placed.
                aiMatrix4x4 offset = bone->mOffsetMatrix;
                if (binds.emplace(NameOf(bone->mName), mesh.placement * offset.Inverse()).second)
                    names.push_back(NameOf(bone->mName));
            }
    if (binds.empty() || !scene.mRootNode)
        return;
    const aiMatrix4x4 toScene = FileToScene(scale);
    CBoneTree tree(binds, toScene, out);
    tree.Walk(*scene.mRootNode, ImportedBone::kNoParent, 0);
    for (const std::string &name : names)
        if (out.bones.size() < kMaxBones)
            tree.AddOrphan(name);
    // The walk itself has no limit on bones. A tree with too many loses the whole rig, and the
    // meshes stay as they are, without weights or animations.
    if (out.bones.empty() || out.bones.size() > kMaxBones) {
        out.bones.clear();
        return;
    }
    for (const TakenMesh &mesh : taken)
        TakeWeights(*mesh.source, tree.Index(), out.meshes[mesh.index]);
    // One budget for all animations, lowered by each TakeAnimation, so earlier ones are served
    // first.
    std::size_t budget = kMaxAnimationMatrices;
    for (unsigned i = 0; i < scene.mNumAnimations && out.animations.size() < kMaxAnimations; ++i)
        if (scene.mAnimations[i])
            TakeAnimation(scene, *scene.mAnimations[i], tree.Index(), toScene, budget, out);
}

} // namespace import
