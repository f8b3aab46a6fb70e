// The root placement of older scenes' figures: the old draw's matrix product, taken apart into angles.
#include "doc/scenefile/SceneJsonOlderFigures.h"

#include "scene/VectorMath.h"
#include "skeleton/Bone.h"
#include "skeleton/BoneTransform.h"
#include "skeleton/Matrix4Math.h"

#include <cmath>

namespace doc {

namespace {

constexpr float kOldTurnAboutX = -90.0f;
constexpr float kOldTurnAboutZ = 90.0f;
// |sin y| beyond this is a quarter turn about y, where only z - x (or z + x) is known.
constexpr double kGimbalSine = 0.9999995;

float Degrees(double radians) { return static_cast<float>(radians / static_cast<double>(kRadiansPerDegree)); }

// Angles (x, y, z) with turn = Rz(z) · Ry(y) · Rx(x), from the turn part of a column-major matrix.
Vector3 AnglesOfTurn(const Matrix4 &m) {
    const double r00 = m.m[0], r10 = m.m[1], r20 = m.m[2];
    const double r01 = m.m[4], r11 = m.m[5], r21 = m.m[6], r22 = m.m[10];
    const double sinY = std::fmax(-1.0, std::fmin(1.0, -r20));
    if (std::fabs(sinY) > kGimbalSine)
        return {0.0f, sinY > 0.0 ? 90.0f : -90.0f, Degrees(std::atan2(-r01, r11))};
    return {Degrees(std::atan2(r21, r22)), Degrees(std::asin(sinY)), Degrees(std::atan2(r10, r00))};
}

} // namespace

void OlderFigureRootAsShown(Vector3 &trans, Vector3 &rot) {
    CBone root;
    root.trans = trans;
    root.rot = rot;
    const Matrix4 local = BoneLocalMatrix(root);
    const Matrix4 turn = MultiplyMatrices(RotationAboutX(kOldTurnAboutX), RotationAboutZ(kOldTurnAboutZ));
    const Matrix4 shown = MultiplyMatrices(MultiplyMatrices(local, turn), MultiplyMatrices(local, local));
    trans = {shown.m[12], shown.m[13], shown.m[14]};
    rot = AnglesOfTurn(shown);
}

void PlaceOlderObjectAsShown(ObjectRecord &object) {
    if (object.kind != scene::ObjectKind::Figure)
        return;
    OlderFigureRootAsShown(object.skeleton.root.trans, object.skeleton.root.rot);
    object.position = object.skeleton.root.trans;
    object.angles[0] = object.skeleton.root.rot.x;
    object.angles[1] = object.skeleton.root.rot.y;
    object.angles[2] = object.skeleton.root.rot.z;
}

void PlaceOlderFiguresAsShown(SceneRecord &scene) {
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        ObjectRecord &object = scene.objects[i];
        if (object.kind != scene::ObjectKind::Figure)
            continue;
        PlaceOlderObjectAsShown(object);
        for (KeyframeRecord &keyframe : scene.animation.keyframes)
            if (i < keyframe.poses.size())
                OlderFigureRootAsShown(keyframe.poses[i].position, keyframe.poses[i].angles);
    }
}

} // namespace doc
