// Bone frames split into turn, move and scale, each bone's taken relative to its parent's turn and move.
#include "doc/importer/ImportedRig.h"

#include "anim/Quaternion.h"
#include "export/GltfTransform.h"
#include "fw/core/Text.h"
#include "skeleton/BareSkeleton.h"
#include "skeleton/BoneWeights.h"
#include "skeleton/Matrix4Math.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonRecord.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace doc {

namespace {

// Below this a frame's axis has no length that can be divided by.
constexpr double kLeastScale = 1e-6;

struct SplitFrame {
    Matrix4 rigid; // the turn and the move
    Vector3 scale;
};

using Axis = std::array<double, 3>;

double Dot(const Axis &a, const Axis &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Axis Cross(const Axis &a, const Axis &b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// frame = rigid · scale; a shear the file's scales made under a turn is straightened out.
SplitFrame Split(const Matrix4 &frame) {
    Axis axes[3];
    double lengths[3];
    for (int c = 0; c < 3; ++c) {
        axes[c] = {frame.m[c * 4], frame.m[c * 4 + 1], frame.m[c * 4 + 2]};
        lengths[c] = std::sqrt(Dot(axes[c], axes[c]));
    }
    // A mirrored frame keeps a turn: its x axis takes the mirror as a scale of -1.
    if (Dot(Cross(axes[0], axes[1]), axes[2]) < 0.0)
        lengths[0] = -lengths[0];
    SplitFrame out{IdentityMatrix(), {1.0f, 1.0f, 1.0f}};
    const bool flat = std::any_of(std::begin(lengths), std::end(lengths),
                                  [](double length) { return std::fabs(length) < kLeastScale; });
    Axis x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    if (!flat) {
        for (int k = 0; k < 3; ++k)
            x[k] = axes[0][k] / lengths[0];
        const double along = Dot(axes[1], x);
        for (int k = 0; k < 3; ++k)
            y[k] = axes[1][k] - along * x[k];
        const double length = std::sqrt(Dot(y, y));
        for (double &value : y)
            value /= length;
        z = Cross(x, y);
        out.scale = {static_cast<float>(lengths[0]), static_cast<float>(lengths[1]), static_cast<float>(lengths[2])};
    }
    const Axis *columns[3] = {&x, &y, &z};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.rigid.m[c * 4 + r] = static_cast<float>((*columns[c])[static_cast<std::size_t>(r)]);
    for (int r = 0; r < 3; ++r)
        out.rigid.m[12 + r] = frame.m[12 + r];
    return out;
}

// The bone values whose L(b) is local, a turn and a move.
anim::BonePose PoseOfLocal(const Matrix4 &local, const Vector3 &scale) {
    const GltfTransform rigid = RigidTransform(local);
    anim::BonePose pose;
    pose.trans = {local.m[12], local.m[13], local.m[14]};
    pose.rot = anim::BoneAnglesFromQuaternion(rigid.rotation);
    pose.scale = scale;
    return pose;
}

} // namespace

std::string ImportedRigFault(const import::ImportedScene &scene, std::size_t vertexCount) {
    if (scene.bones.size() > kMaxImportedBones)
        return fw::Format("it has %zu bones, more than the 4,096 a figure may hold", scene.bones.size());
    if (scene.bones.size() * vertexCount > kMaxImportedWeightEntries)
        return fw::Format("its %zu bones and %zu vertices make weight lists longer than the 8,388,608 entries a "
                          "figure may hold",
                          scene.bones.size(), vertexCount);
    return std::string();
}

std::vector<anim::BonePose> ImportedBonePoses(const std::vector<import::ImportedBone> &bones, const Matrix4 *frames) {
    // Top bones hang from the root, whose frame is the figure's own axes.
    const Matrix4 rootFrame = IdentityMatrix();
    std::vector<Matrix4> rigidInverse(bones.size());
    std::vector<anim::BonePose> poses(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const SplitFrame split = Split(frames[i]);
        const std::int32_t parent = bones[i].parent;
        const Matrix4 &above =
            parent == import::ImportedBone::kNoParent ? rootFrame : rigidInverse[static_cast<std::size_t>(parent)];
        poses[i] = PoseOfLocal(MultiplyMatrices(above, split.rigid), split.scale);
        rigidInverse[i] = InvertRigidMatrix(split.rigid);
    }
    return poses;
}

void BuildImportedSkeleton(const import::ImportedScene &scene, const std::vector<RiggedPart> &parts,
                           std::size_t vertexCount, CSkeleton &skeleton) {
    skel::MakeBareSkeleton(skeleton, static_cast<std::int32_t>(vertexCount));
    std::vector<Matrix4> binds;
    for (const import::ImportedBone &bone : scene.bones)
        binds.push_back(bone.bind);
    const std::vector<anim::BonePose> rest = ImportedBonePoses(scene.bones, binds.data());

    skel::SkeletonRecord record;
    skel::RecordSkeleton(skeleton, record);
    record.bones.clear();
    for (std::size_t i = 0; i < scene.bones.size(); ++i) {
        skel::BoneRecord bone;
        bone.id = static_cast<std::int32_t>(i) + 1;
        bone.name = scene.bones[i].name;
        bone.parent =
            scene.bones[i].parent == import::ImportedBone::kNoParent ? skel::kParentIsRoot : scene.bones[i].parent;
        bone.trans = rest[i].trans;
        bone.rot = rest[i].rot;
        bone.scale = rest[i].scale;
        bone.weights.assign(vertexCount, CBone::kFreeWeight);
        record.bones.push_back(std::move(bone));
    }
    for (const RiggedPart &part : parts)
        for (const import::ImportedWeight &weight : part.mesh->weights)
            record.bones[weight.bone].weights[part.firstVertex + weight.vertex] += weight.weight;
    skel::BuildSkeleton(skeleton, record);

    // The rest pose's matrices, undone: the bind pose gives every vertex back where it is.
    for (std::int32_t i = 0; i < skeleton.boneCount; ++i) {
        CBone &bone = skeleton.bones[i];
        bone.bound = InvertAffineMatrix(bone.matrix, bone.bindInverse);
    }
    const std::vector<std::int32_t> all(vertexCount, 1);
    skel::NormaliseWeights(skeleton, all.data(), all.size());
}

} // namespace doc
