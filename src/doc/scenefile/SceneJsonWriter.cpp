// Scene records written as JSON: the whole file, or the clipboard's list of objects.
#include "doc/scenefile/SceneJson.h"

#include "doc/scenefile/ReadableJson.h"
#include "doc/scenefile/SceneFormat.h"
#include "doc/scenefile/SceneJsonNames.h"
#include "mesh/Model.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace doc {

namespace {

using namespace sceneformat;
using scenejson::kFacingNames;
using scenejson::kOrientationNames;
using scenejson::kRenderModeNames;
using scenejson::NameOf;

// A number the writer can always read back: a non-finite value (only a hand-made bones file can
// bring one) is written as 0, since JSON has no way to hold it.
double Finite(float value) { return std::isfinite(value) ? static_cast<double>(value) : 0.0; }

// The values are read by raw pointer with no bounds check, so the caller must pass a count the
// array really holds. Each number goes through Finite, so an array never gets shorter because of a
// bad value and the later numbers keep their places.
QJsonArray Numbers(const float *values, int count) {
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(Finite(values[i]));
    return array;
}

// The components are copied into a local array, so nothing here depends on how Vector3 lays out
// its members.
QJsonArray Numbers(const Vector3 &v) {
    const float xyz[3] = {v.x, v.y, v.z};
    return Numbers(xyz, 3);
}

// The root and the listed bones share this layout. ObjectToJson passes withParent as false for the
// root, which then has no parent key at all, unlike a listed bone without a parent, whose key is
// present and null.
QJsonObject BoneToJson(const BoneRecord &bone, bool withParent) {
    QJsonObject out;
    out.insert(kId, bone.id);
    out.insert(kName, QString::fromStdString(bone.name));
    // The record's two special parent values do not reach the file as they are: kNoParent becomes
    // null and kParentIsRoot becomes kParentRootIndex. Any other value is written unchanged.
    if (withParent)
        out.insert(kParent, bone.parent == kNoParent
                                ? QJsonValue(QJsonValue::Null)
                                : QJsonValue(bone.parent == kParentIsRoot ? kParentRootIndex : bone.parent));
    out.insert(kTrans, Numbers(bone.trans));
    out.insert(kRot, Numbers(bone.rot));
    out.insert(kScale, Numbers(bone.scale));
    out.insert(kRotMin, Numbers(bone.rotMin));
    out.insert(kRotMax, Numbers(bone.rotMax));
    // Written when set only, as the fields of 1.2 are.
    if (bone.ikRoot)
        out.insert(kIkRoot, true);
    // The matrix counts only once the bone is bound, so an absent key stands for an unbound bone.
    if (bone.bound)
        out.insert(kBindInverse, Numbers(bone.bindInverse.m, kMatrixNumbers));
    // Mostly zeros: only the vertices with a weight are written, each as vertex, weight.
    if (!bone.weights.empty()) {
        // Pairs lie flat in one array: weights 0, 0.5, 0, 1 are written as 1, 0.5, 3, 1. The test
        // uses Finite, so a non-finite weight is left out like a zero. A list holding nothing but
        // zeros still gives an empty array, while an empty list gives no key.
        QJsonArray weights;
        for (std::size_t i = 0; i < bone.weights.size(); ++i)
            if (Finite(bone.weights[i]) != 0.0) {
                weights.append(static_cast<double>(i));
                weights.append(Finite(bone.weights[i]));
            }
        out.insert(kWeights, weights);
    }
    return out;
}

// Any kind other than Figure is written as a model. Optional fields are left out when empty or at
// their default, but the model path is written even if empty.
QJsonObject ObjectToJson(const ObjectRecord &record) {
    QJsonObject out;
    const bool figure = record.kind == scene::ObjectKind::Figure;
    out.insert(kKind, figure ? kKindFigure : kKindModel);
    if (!record.name.empty())
        out.insert(kName, QString::fromStdString(record.name));
    out.insert(kModel, QString::fromStdString(record.modelPath));
    if (!record.skinPath.empty())
        out.insert(kSkin, QString::fromStdString(record.skinPath));
    out.insert(kColor, Numbers(record.color, 3));
    out.insert(kPosition, Numbers(record.position));
    out.insert(kAngles, Numbers(record.angles, 3));
    // Written only when set: an object that does not follow is written as before the field.
    if (record.followMd2Frames)
        out.insert(kFollowMd2Frames, true);
    // Likewise only an object's own choice: a pasted copy shows the frame its original showed.
    if (record.md2Frame != CModel::kViewMd2Frame)
        out.insert(kMd2Frame, record.md2Frame);
    if (record.importedMesh != CModel::kNotImported)
        out.insert(kImportedMesh, record.importedMesh);
    // A model ends here, with its own vertices if it has some. A figure's record.vertices are not
    // written; it goes on to its bones path and skeleton instead.
    if (!figure) {
        if (!record.vertices.empty()) {
            // Three numbers per vertex with no nesting, so vertices (1, 2, 3) and (4, 5, 6) become
            // 1, 2, 3, 4, 5, 6.
            QJsonArray vertices;
            for (const Vector3 &v : record.vertices) {
                vertices.append(Finite(v.x));
                vertices.append(Finite(v.y));
                vertices.append(Finite(v.z));
            }
            out.insert(kVertices, vertices);
        }
        return out;
    }
    if (!record.bonesPath.empty())
        out.insert(kBones, QString::fromStdString(record.bonesPath));
    QJsonObject skeleton;
    // The sparse weight pairs do not tell how many vertices there are, as those with zero weight
    // are missing, so the count is stored beside them.
    skeleton.insert(kVertexCount, record.skeleton.vertexCount);
    skeleton.insert(kRoot, BoneToJson(record.skeleton.root, false));
    QJsonArray bones;
    for (const BoneRecord &bone : record.skeleton.bones)
        bones.append(BoneToJson(bone, true));
    skeleton.insert(kBoneList, bones);
    out.insert(kSkeleton, skeleton);
    return out;
}

// Poses carry no name or id, so their place in the array is the only thing that ties them to what
// they pose. Keep the record's order and do not skip entries.
QJsonObject AnimationToJson(const AnimationRecord &animation) {
    QJsonArray keyframes;
    for (const KeyframeRecord &keyframe : animation.keyframes) {
        QJsonArray poses;
        for (const anim::ObjectPose &pose : keyframe.poses) {
            QJsonObject out;
            out.insert(kPosition, Numbers(pose.position));
            out.insert(kAngles, Numbers(pose.angles));
            // Written for every pose, even at the default frame, unlike the object's own field in
            // ObjectToJson.
            out.insert(kMd2Frame, pose.md2Frame);
            if (!pose.bones.empty()) {
                QJsonArray bones;
                for (const anim::BonePose &bone : pose.bones)
                    bones.append(QJsonObject{
                        {kTrans, Numbers(bone.trans)}, {kRot, Numbers(bone.rot)}, {kScale, Numbers(bone.scale)}});
                out.insert(kBoneList, bones);
            }
            poses.append(out);
        }
        QJsonObject entry{{kName, QString::fromStdString(keyframe.name)},
                          {kHold, keyframe.hold},
                          {kSteps, keyframe.steps},
                          {kPoses, poses}};
        if (!keyframe.run.empty())
            entry.insert(kRun, QString::fromStdString(keyframe.run));
        // Only a scene with lights has them: one without reads as before.
        if (!keyframe.lightPoses.empty()) {
            // Light poses use the same ObjectPose type, but only position and angles are kept; its
            // frame and bones are dropped.
            QJsonArray lightPoses;
            for (const anim::ObjectPose &pose : keyframe.lightPoses)
                lightPoses.append(QJsonObject{{kPosition, Numbers(pose.position)}, {kAngles, Numbers(pose.angles)}});
            entry.insert(kLightPoses, lightPoses);
        }
        keyframes.append(entry);
    }
    // Readers before 1.4 take one count for every segment: the first keyframe's is the nearest.
    const std::int32_t steps = animation.keyframes.empty() ? animation.steps : animation.keyframes.front().steps;
    // With keyframes of 10 and 20 steps this top-level count is 10, and each keyframe still holds
    // its own. The animation's own steps value is written only when there are no keyframes.
    return QJsonObject{{kSteps, steps},
                       {kLoop, animation.loop},
                       {kRate, animation.rate},
                       {kFrame, animation.frame},
                       {kKeyframes, keyframes}};
}

} // namespace

std::string CurrentSceneVersion() { return std::to_string(kMajorVersion) + "." + std::to_string(kMinorVersion); }

// Objects, items and views are always present, even as empty arrays; lights and animation appear
// only when the scene has them.
QByteArray WriteSceneJson(const SceneRecord &scene) {
    QJsonObject top;
    top.insert(kFormat, kFormatName);
    top.insert(kVersion, QString::fromStdString(CurrentSceneVersion()));
    top.insert(kObjects, ObjectRecordsToJson(scene.objects));
    QJsonArray items;
    for (const std::string &name : scene.items)
        items.append(QJsonObject{{kName, QString::fromStdString(name)}});
    top.insert(kItems, items);
    QJsonArray views;
    for (const ViewRecord &view : scene.views) {
        // The array's size is the number of views already written, so the first kMaxViews are kept
        // and the rest are dropped without an error.
        if (views.size() >= kMaxViews)
            break;
        QJsonObject out;
        out.insert(kRenderMode, NameOf(kRenderModeNames, static_cast<std::int32_t>(view.renderMode)));
        // Front and Back are split over two keys: orientation says Custom and facing holds the
        // real direction. A reader that knows only orientation still gets a valid name, with the
        // camera position and angles to go with it.
        const bool facing =
            view.orientation == scene::ViewOrientation::Front || view.orientation == scene::ViewOrientation::Back;
        const auto orientation = facing ? scene::ViewOrientation::Custom : view.orientation;
        out.insert(kOrientation, NameOf(kOrientationNames, static_cast<std::int32_t>(orientation)));
        // The name is looked up from view.orientation, not from the substituted Custom value.
        if (facing)
            out.insert(kFacing, NameOf(kFacingNames, static_cast<std::int32_t>(view.orientation)));
        out.insert(kCameraPosition, Numbers(view.cameraPosition));
        out.insert(kCameraAngles, Numbers(view.cameraAngles));
        // Written when on only, as the fields of 1.2 are.
        if (view.showGrid)
            out.insert(kShowGrid, true);
        if (view.showAxes)
            out.insert(kShowAxes, true);
        views.append(out);
    }
    top.insert(kViews, views);
    // Only a scene with lights has the list: one without reads as before lights.
    if (!scene.lights.empty())
        top.insert(kLights, LightRecordsToJson(scene.lights));
    if (scene.animation.present)
        top.insert(kAnimation, AnimationToJson(scene.animation));
    // QJsonObject does not keep insertion order, so the order of the inserts above does not decide
    // the order of keys in the text.
    return WriteReadableJson(
        top, {kFormat, kVersion, kKind, kModel, kSkin, kVertexCount, kRoot, kBones, kId, kName, kParent, kLightType});
}

// Apart from the name, every field is written whatever its value, so a light that is off has an
// explicit false.
QJsonArray LightRecordsToJson(const std::vector<LightRecord> &lights) {
    QJsonArray array;
    for (const LightRecord &light : lights) {
        QJsonObject out;
        if (!light.name.empty())
            out.insert(kName, QString::fromStdString(light.name));
        out.insert(kLightType, light.directional ? kDirectionalLight : kPointLight);
        out.insert(kColor, Numbers(light.color, 3));
        out.insert(kPosition, Numbers(light.position));
        out.insert(kAngles, Numbers(light.angles, 3));
        out.insert(kIntensity, Finite(light.intensity));
        out.insert(kOn, light.on);
        array.append(out);
    }
    return array;
}

// Array order follows the vector, and an empty vector gives an empty array.
QJsonArray ObjectRecordsToJson(const std::vector<ObjectRecord> &objects) {
    QJsonArray array;
    for (const ObjectRecord &record : objects)
        array.append(ObjectToJson(record));
    return array;
}

} // namespace doc
