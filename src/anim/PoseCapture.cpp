// Poses of models and figures: a figure's placement is its root bone, its bones the skeleton's array.
#include "anim/PoseCapture.h"

#include "anim/BoneAngles.h"
#include "mesh/Model.h"
#include "scene/VectorMath.h"
#include "skeleton/Figure.h"

#include <algorithm>

namespace anim {

namespace {

CFigure *AsFigure(CSceneObject &object) { return dynamic_cast<CFigure *>(&object); }

CModel *AsModel(CSceneObject &object) { return dynamic_cast<CModel *>(&object); }

float Blend(float a, float b, double t) { return static_cast<float>(a + t * (static_cast<double>(b) - a)); }

Vector3 Blend(const Vector3 &a, const Vector3 &b, double t) {
    return {Blend(a.x, b.x, t), Blend(a.y, b.y, t), Blend(a.z, b.z, t)};
}

} // namespace

bool operator==(const BonePose &a, const BonePose &b) {
    return SameVector(a.trans, b.trans) && SameVector(a.rot, b.rot) && SameVector(a.scale, b.scale);
}

bool operator==(const ObjectPose &a, const ObjectPose &b) {
    return SameVector(a.position, b.position) && SameVector(a.angles, b.angles) && a.md2Frame == b.md2Frame &&
           a.bones == b.bones;
}

ObjectPose CaptureObjectPose(CSceneObject &object) {
    ObjectPose pose{};
    pose.md2Frame = CModel::kViewMd2Frame;
    if (CModel *model = AsModel(object))
        pose.md2Frame = model->md2Frame;
    if (CFigure *figure = AsFigure(object)) {
        const CSkeleton &skeleton = figure->skeleton;
        pose.position = skeleton.root.trans;
        pose.angles = skeleton.root.rot;
        pose.bones.reserve(static_cast<std::size_t>(std::max(skeleton.boneCount, 0)));
        for (std::int32_t i = 0; i < skeleton.boneCount; ++i) {
            const CBone &bone = skeleton.bones[i];
            pose.bones.push_back({bone.trans, bone.rot, bone.scale});
        }
        return pose;
    }
    pose.position = object.position;
    pose.angles = {object.angles[0], object.angles[1], object.angles[2]};
    return pose;
}

void ApplyObjectPose(CSceneObject &object, const ObjectPose &pose) {
    if (CModel *model = AsModel(object))
        model->md2Frame = pose.md2Frame;
    if (CFigure *figure = AsFigure(object)) {
        CSkeleton &skeleton = figure->skeleton;
        skeleton.root.trans = pose.position;
        skeleton.root.rot = pose.angles;
        const std::size_t count =
            std::min(pose.bones.size(), static_cast<std::size_t>(std::max(skeleton.boneCount, 0)));
        for (std::size_t i = 0; i < count; ++i) {
            CBone &bone = skeleton.bones[i];
            bone.trans = pose.bones[i].trans;
            bone.rot = pose.bones[i].rot;
            bone.scale = pose.bones[i].scale;
        }
        skeleton.ComputeMatrices();
        figure->TakePlacementFromRoot();
        return;
    }
    object.position = pose.position;
    object.angles[0] = pose.angles.x;
    object.angles[1] = pose.angles.y;
    object.angles[2] = pose.angles.z;
}

ObjectPose InterpolatePose(CSceneObject &object, const ObjectPose &a, const ObjectPose &b, double t) {
    ObjectPose pose = a;
    pose.position = Blend(a.position, b.position, t);
    pose.angles = Blend(a.angles, b.angles, t);
    CFigure *figure = AsFigure(object);
    const std::size_t count = std::min(a.bones.size(), b.bones.size());
    for (std::size_t i = 0; i < count; ++i) {
        BoneAngleLimits limits{{0, 0, 0}, {0, 0, 0}};
        if (figure && i < static_cast<std::size_t>(std::max(figure->skeleton.boneCount, 0)))
            limits = {figure->skeleton.bones[i].rotMin, figure->skeleton.bones[i].rotMax};
        pose.bones[i].trans = Blend(a.bones[i].trans, b.bones[i].trans, t);
        pose.bones[i].scale = Blend(a.bones[i].scale, b.bones[i].scale, t);
        pose.bones[i].rot = InterpolateBoneAngles(a.bones[i].rot, b.bones[i].rot, t, limits);
    }
    return pose;
}

} // namespace anim
