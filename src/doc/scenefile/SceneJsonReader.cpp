// Scene JSON read back: every field checked for type, range and count before a record is given out.
#include "doc/scenefile/SceneJson.h"

#include "anim/KeyframeRules.h"

#include "doc/scenefile/SceneFormat.h"
#include "doc/scenefile/SceneJsonNames.h"
#include "doc/scenefile/SceneJsonOlderFigures.h"
#include "mesh/Model.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <utility>

namespace doc {

namespace {

using namespace sceneformat;
using scenejson::kFacingNames;
using scenejson::kOrientationNames;
using scenejson::kRenderModeNames;
using scenejson::NamedValue;

constexpr float kUnnamedVertexWeight = 0.0f; // a vertex a weight list does not name

// The first double that rounds to infinity as a float: FLT_MAX and half its last place.
constexpr double kBeyondFloat = 0x1.ffffffp+127;

// Reads one JSON value tree into records; the first failure stops it, and its message says where
// in the file ("objects[2].skeleton.bones[5].weights") and what is wrong.
class CSceneChecker {
public:
    bool failed() const { return failure.has; }
    const std::string &message() const { return failure.text; }

    void ReadObjects(const QJsonValue &value, const std::string &where, std::vector<ObjectRecord> &out) {
        if (!value.isArray())
            return Fail(where, "is not a list");
        const QJsonArray array = value.toArray();
        out.reserve(static_cast<std::size_t>(array.size()));
        for (qsizetype i = 0; i < array.size() && !failed(); ++i) {
            out.emplace_back();
            ReadObject(array.at(i), Index(where, i), out.back());
        }
    }

    void ReadItems(const QJsonObject &top, std::vector<std::string> &out) {
        const QJsonValue value = top.value(kItems);
        if (value.isUndefined())
            return;
        if (!value.isArray())
            return Fail(kItems, "is not a list");
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size() && !failed(); ++i) {
            const std::string where = Index(kItems, i);
            if (!array.at(i).isObject())
                return Fail(where, "is not an object");
            out.emplace_back();
            ReadText(array.at(i).toObject(), kName, where, out.back(), Need::Optional);
        }
    }

    // Absent means none.
    void ReadLights(const QJsonValue &value, std::vector<LightRecord> &out) {
        if (value.isUndefined())
            return;
        if (!value.isArray())
            return Fail(kLights, "is not a list");
        const QJsonArray array = value.toArray();
        if (array.size() > kMaxLights)
            return Fail(kLights,
                        "holds " + std::to_string(array.size()) + " lights, more than " + std::to_string(kMaxLights));
        for (qsizetype i = 0; i < array.size() && !failed(); ++i) {
            const std::string where = Index(kLights, i);
            if (!array.at(i).isObject())
                return Fail(where, "is not an object");
            const QJsonObject light = array.at(i).toObject();
            LightRecord record;
            ReadText(light, kName, where, record.name, Need::Optional);
            std::string type;
            ReadText(light, kLightType, where, type, Need::Required);
            if (failed())
                return;
            if (type != kPointLight && type != kDirectionalLight)
                return Fail(Field(where, kLightType),
                            "is \"" + type + "\", which is neither \"point\" nor \"directional\"");
            record.directional = type == kDirectionalLight;
            ReadNumbers(light, kColor, where, record.color);
            float position[3] = {0, 0, 0};
            ReadNumbers(light, kPosition, where, position);
            record.position = {position[0], position[1], position[2]};
            ReadNumbers(light, kAngles, where, record.angles);
            record.intensity = ReadNumber(light, kIntensity, where, 0.0, kMaxIntensity);
            ReadFlag(light, kOn, where, record.on);
            out.push_back(record);
        }
    }

    void ReadViews(const QJsonObject &top, std::vector<ViewRecord> &out) {
        const QJsonValue value = top.value(kViews);
        if (value.isUndefined())
            return;
        if (!value.isArray())
            return Fail(kViews, "is not a list");
        const QJsonArray array = value.toArray();
        if (array.size() > kMaxViews)
            return Fail(kViews,
                        "holds " + std::to_string(array.size()) + " views, more than " + std::to_string(kMaxViews));
        for (qsizetype i = 0; i < array.size() && !failed(); ++i) {
            const std::string where = Index(kViews, i);
            if (!array.at(i).isObject())
                return Fail(where, "is not an object");
            const QJsonObject view = array.at(i).toObject();
            ViewRecord record;
            std::int32_t mode = 0;
            std::int32_t orientation = 0;
            ReadName(view, kRenderMode, where, kRenderModeNames, mode);
            ReadName(view, kOrientation, where, kOrientationNames, orientation);
            ReadVector(view, kCameraPosition, where, record.cameraPosition);
            ReadVector(view, kCameraAngles, where, record.cameraAngles);
            record.renderMode = static_cast<scene::RenderMode>(mode);
            record.orientation = static_cast<scene::ViewOrientation>(orientation);
            if (view.contains(kFacing) && record.orientation == scene::ViewOrientation::Custom) {
                ReadName(view, kFacing, where, kFacingNames, orientation);
                record.orientation = static_cast<scene::ViewOrientation>(orientation);
            }
            ReadFlag(view, kShowGrid, where, record.showGrid);
            ReadFlag(view, kShowAxes, where, record.showAxes);
            out.push_back(record);
        }
    }

    // The animation block: checked against the objects and lights already read (one pose per
    // object, a figure's bones one per bone of its skeleton, one placement per light).
    void ReadAnimation(const QJsonObject &top, const std::vector<ObjectRecord> &objects, std::size_t lightCount,
                       AnimationRecord &out) {
        const QJsonValue value = top.value(kAnimation);
        if (value.isUndefined())
            return;
        if (!value.isObject())
            return Fail(kAnimation, "is not an object");
        const QJsonObject animation = value.toObject();
        const std::string where = kAnimation;
        out.present = true;
        out.steps = ReadInteger(animation, kSteps, where, anim::kMinSteps, anim::kMaxSteps);
        out.rate = ReadInteger(animation, kRate, where, anim::kMinRate, anim::kMaxRate);
        out.frame = ReadInteger(animation, kFrame, where, 0, INT32_MAX);
        const QJsonValue loop = animation.value(kLoop);
        if (!loop.isBool())
            return Fail(Field(where, kLoop), loop.isUndefined() ? "is missing" : "is not true or false");
        out.loop = loop.toBool();
        const QJsonValue list = animation.value(kKeyframes);
        const std::string listAt = Field(where, kKeyframes);
        if (!list.isArray() || list.toArray().isEmpty())
            return Fail(listAt, "is not a list of at least one keyframe");
        const QJsonArray keyframes = list.toArray();
        if (keyframes.size() > kMaxKeyframes)
            return Fail(listAt, "holds " + std::to_string(keyframes.size()) + " keyframes, more than " +
                                    std::to_string(kMaxKeyframes));
        for (qsizetype k = 0; k < keyframes.size() && !failed(); ++k) {
            const std::string at = Index(listAt, k);
            if (!keyframes.at(k).isObject())
                return Fail(at, "is not an object");
            const QJsonObject keyframe = keyframes.at(k).toObject();
            KeyframeRecord record;
            ReadText(keyframe, kName, at, record.name, Need::Required);
            if (!failed() && anim::CheckKeyframeName(record.name) != anim::NameProblem::None)
                return Fail(Field(at, kName), "is \"" + record.name + "\", not 1 to 15 letters, digits or '_'");
            record.hold = ReadInteger(keyframe, kHold, at, anim::kMinHold, anim::kMaxHold);
            record.steps = keyframe.contains(kSteps)
                               ? ReadInteger(keyframe, kSteps, at, anim::kMinSteps, anim::kMaxSteps)
                               : out.steps;
            if (keyframe.contains(kRun)) {
                ReadText(keyframe, kRun, at, record.run, Need::Required);
                if (!failed() && anim::CheckKeyframeName(record.run) != anim::NameProblem::None)
                    return Fail(Field(at, kRun), "is \"" + record.run + "\", not 1 to 15 letters, digits or '_'");
            }
            ReadPoses(keyframe, Field(at, kPoses), objects, record.poses);
            ReadLightPoses(keyframe, Field(at, kLightPoses), lightCount, record.lightPoses);
            out.keyframes.push_back(std::move(record));
        }
    }

private:
    enum class Need { Required, Optional };

    void ReadPoses(const QJsonObject &keyframe, const std::string &where, const std::vector<ObjectRecord> &objects,
                   std::vector<anim::ObjectPose> &out) {
        const QJsonValue value = keyframe.value(kPoses);
        if (!value.isArray() || value.toArray().size() != static_cast<qsizetype>(objects.size()))
            return Fail(where, "is not a list of one pose per object (" + std::to_string(objects.size()) + ")");
        const QJsonArray poses = value.toArray();
        for (qsizetype i = 0; i < poses.size() && !failed(); ++i) {
            const std::string at = Index(where, i);
            if (!poses.at(i).isObject())
                return Fail(at, "is not an object");
            const QJsonObject pose = poses.at(i).toObject();
            anim::ObjectPose record{};
            ReadVector(pose, kPosition, at, record.position);
            ReadVector(pose, kAngles, at, record.angles);
            record.md2Frame = ReadInteger(pose, kMd2Frame, at, -1, INT32_MAX);
            const std::size_t boneCount = objects[static_cast<std::size_t>(i)].kind == scene::ObjectKind::Figure
                                              ? objects[static_cast<std::size_t>(i)].skeleton.bones.size()
                                              : 0;
            const QJsonValue bones = pose.value(kBoneList);
            const std::string bonesAt = Field(at, kBoneList);
            if (boneCount == 0 && bones.isUndefined()) {
                out.push_back(std::move(record));
                continue;
            }
            if (!bones.isArray() || bones.toArray().size() != static_cast<qsizetype>(boneCount))
                return Fail(bonesAt,
                            "is not a list of one pose per bone of the object (" + std::to_string(boneCount) + ")");
            const QJsonArray list = bones.toArray();
            for (qsizetype b = 0; b < list.size() && !failed(); ++b) {
                const std::string boneAt = Index(bonesAt, b);
                if (!list.at(b).isObject())
                    return Fail(boneAt, "is not an object");
                const QJsonObject bone = list.at(b).toObject();
                anim::BonePose bonePose{};
                ReadVector(bone, kTrans, boneAt, bonePose.trans);
                ReadVector(bone, kRot, boneAt, bonePose.rot);
                ReadVector(bone, kScale, boneAt, bonePose.scale);
                record.bones.push_back(bonePose);
            }
            out.push_back(std::move(record));
        }
    }

    void ReadLightPoses(const QJsonObject &keyframe, const std::string &where, std::size_t lightCount,
                        std::vector<anim::ObjectPose> &out) {
        const QJsonValue value = keyframe.value(kLightPoses);
        if (value.isUndefined())
            return;
        if (!value.isArray() || value.toArray().size() != static_cast<qsizetype>(lightCount))
            return Fail(where, "is not a list of one placement per light (" + std::to_string(lightCount) + ")");
        const QJsonArray poses = value.toArray();
        for (qsizetype i = 0; i < poses.size() && !failed(); ++i) {
            const std::string at = Index(where, i);
            if (!poses.at(i).isObject())
                return Fail(at, "is not an object");
            anim::ObjectPose pose{};
            pose.md2Frame = CModel::kViewMd2Frame;
            ReadVector(poses.at(i).toObject(), kPosition, at, pose.position);
            ReadVector(poses.at(i).toObject(), kAngles, at, pose.angles);
            out.push_back(pose);
        }
    }

    static std::string Index(const std::string &where, qsizetype i) { return where + "[" + std::to_string(i) + "]"; }
    static std::string Field(const std::string &where, const char *key) {
        return where.empty() ? std::string(key) : where + "." + key;
    }

    void Fail(const std::string &where, const std::string &what) {
        if (failure.has)
            return;
        failure.has = true;
        failure.text = where + " " + what;
    }

    void ReadObject(const QJsonValue &value, const std::string &where, ObjectRecord &record) {
        if (!value.isObject())
            return Fail(where, "is not an object");
        const QJsonObject object = value.toObject();
        std::string kind;
        ReadText(object, kKind, where, kind, Need::Required);
        if (failed())
            return;
        if (kind == kKindModel)
            record.kind = scene::ObjectKind::Model;
        else if (kind == kKindFigure)
            record.kind = scene::ObjectKind::Figure;
        else
            return Fail(Field(where, kKind), "is \"" + kind + "\", which is neither \"model\" nor \"figure\"");
        ReadText(object, kName, where, record.name, Need::Optional);
        ReadText(object, kModel, where, record.modelPath, Need::Required);
        if (!failed() && record.modelPath.empty())
            Fail(Field(where, kModel), "is empty");
        ReadText(object, kSkin, where, record.skinPath, Need::Optional);
        ReadNumbers(object, kColor, where, record.color);
        float position[3];
        ReadNumbers(object, kPosition, where, position);
        record.position = {position[0], position[1], position[2]};
        ReadNumbers(object, kAngles, where, record.angles);
        ReadFlag(object, kFollowMd2Frames, where, record.followMd2Frames);
        if (object.contains(kMd2Frame))
            record.md2Frame = ReadInteger(object, kMd2Frame, where, CModel::kViewMd2Frame, INT32_MAX);
        if (object.contains(kImportedMesh))
            record.importedMesh = ReadInteger(object, kImportedMesh, where, kAllImportedMeshes, kMaxImportedMesh);
        if (record.kind == scene::ObjectKind::Model) {
            ReadVertices(object, where, record.vertices);
        } else {
            ReadText(object, kBones, where, record.bonesPath, Need::Optional);
            ReadSkeleton(object, where, record.skeleton);
        }
    }

    void ReadVertices(const QJsonObject &object, const std::string &where, std::vector<Vector3> &out) {
        const QJsonValue value = object.value(kVertices);
        if (value.isUndefined())
            return;
        const std::string at = Field(where, kVertices);
        if (!value.isArray())
            return Fail(at, "is not a list");
        const QJsonArray array = value.toArray();
        if (array.size() % 3 != 0)
            return Fail(at, "holds " + std::to_string(array.size()) + " numbers, not three per vertex");
        if (array.size() / 3 > kMaxVertices)
            return Fail(at, "holds " + std::to_string(array.size() / 3) + " vertices, more than " +
                                std::to_string(kMaxVertices));
        out.resize(static_cast<std::size_t>(array.size() / 3));
        for (std::size_t i = 0; i < out.size() && !failed(); ++i) {
            float xyz[3];
            for (int c = 0; c < 3; ++c)
                xyz[c] = ToFloat(array.at(static_cast<qsizetype>(i * 3 + c)), at, static_cast<qsizetype>(i * 3 + c));
            out[i] = {xyz[0], xyz[1], xyz[2]};
        }
    }

    void ReadSkeleton(const QJsonObject &object, const std::string &where, SkeletonRecord &skeleton) {
        const std::string at = Field(where, kSkeleton);
        const QJsonValue value = object.value(kSkeleton);
        if (value.isUndefined())
            return Fail(at, "is missing");
        if (!value.isObject())
            return Fail(at, "is not an object");
        const QJsonObject record = value.toObject();
        skeleton.vertexCount = ReadInteger(record, kVertexCount, at, 0, kMaxVertices);
        weightEntries = 0;
        if (failed())
            return;
        const QJsonValue root = record.value(kRoot);
        if (!root.isObject())
            return Fail(Field(at, kRoot), root.isUndefined() ? "is missing" : "is not an object");
        ReadBone(root.toObject(), Field(at, kRoot), skeleton.vertexCount, skeleton.root);
        skeleton.root.parent = kNoParent;

        const QJsonValue bones = record.value(kBoneList);
        const std::string bonesAt = Field(at, kBoneList);
        if (!bones.isArray())
            return Fail(bonesAt, bones.isUndefined() ? "is missing" : "is not a list");
        const QJsonArray array = bones.toArray();
        if (array.size() > kMaxBones)
            return Fail(bonesAt,
                        "holds " + std::to_string(array.size()) + " bones, more than " + std::to_string(kMaxBones));
        skeleton.bones.resize(static_cast<std::size_t>(array.size()));
        for (qsizetype i = 0; i < array.size() && !failed(); ++i) {
            const std::string boneAt = Index(bonesAt, i);
            if (!array.at(i).isObject())
                return Fail(boneAt, "is not an object");
            const QJsonObject bone = array.at(i).toObject();
            BoneRecord &out = skeleton.bones[static_cast<std::size_t>(i)];
            ReadBone(bone, boneAt, skeleton.vertexCount, out);
            ReadParent(bone, boneAt, static_cast<std::int32_t>(array.size()), out.parent);
        }
        if (!failed())
            CheckTree(skeleton, bonesAt);
    }

    void ReadBone(const QJsonObject &bone, const std::string &where, std::int32_t vertexCount, BoneRecord &out) {
        out.id = ReadInteger(bone, kId, where, INT32_MIN, INT32_MAX);
        ReadText(bone, kName, where, out.name, Need::Optional);
        ReadVector(bone, kTrans, where, out.trans);
        ReadVector(bone, kRot, where, out.rot);
        ReadVector(bone, kScale, where, out.scale);
        ReadVector(bone, kRotMin, where, out.rotMin);
        ReadVector(bone, kRotMax, where, out.rotMax);
        ReadFlag(bone, kIkRoot, where, out.ikRoot);
        ReadBindInverse(bone, where, out);
        if (failed())
            return;
        const QJsonValue weights = bone.value(kWeights);
        if (weights.isUndefined() || weights.isNull())
            return; // the bone has no weight list
        const std::string at = Field(where, kWeights);
        if (!weights.isArray())
            return Fail(at, "is not a list");
        // Pairs of a vertex and its weight, vertices rising; every vertex not named weighs 0.
        const QJsonArray array = weights.toArray();
        if (array.size() % 2 != 0)
            return Fail(at, "holds " + std::to_string(array.size()) + " numbers, not pairs of a vertex and a weight");
        // A short list stands for vertexCount weights: the skeleton's lists together stay bounded.
        weightEntries += vertexCount;
        if (weightEntries > kMaxWeights)
            return Fail(at, "makes the skeleton's weight lists longer than " + std::to_string(kMaxWeights) +
                                " entries together");
        out.weights.assign(static_cast<std::size_t>(vertexCount), kUnnamedVertexWeight);
        std::int64_t previous = -1;
        for (qsizetype i = 0; i + 1 < array.size() && !failed(); i += 2) {
            const QJsonValue vertex = array.at(i);
            const double index = vertex.isDouble() ? vertex.toDouble() : -1.0;
            if (!(index > static_cast<double>(previous)) || index >= vertexCount || index != std::floor(index))
                return Fail(Index(at, i), vertex.isDouble() ? "is not a vertex after the one before it and below " +
                                                                  std::to_string(vertexCount)
                                                            : std::string("is not a number"));
            previous = static_cast<std::int64_t>(index);
            out.weights[static_cast<std::size_t>(previous)] = ToFloat(array.at(i + 1), at, i + 1);
        }
    }

    void ReadParent(const QJsonObject &bone, const std::string &where, std::int32_t boneCount, std::int32_t &parent) {
        const QJsonValue value = bone.value(kParent);
        if (value.isUndefined() || value.isNull()) {
            parent = kNoParent;
            return;
        }
        parent = ReadInteger(bone, kParent, where, kParentRootIndex, boneCount - 1);
        if (parent < 0 && !failed())
            parent = kParentIsRoot;
    }

    // Every bone reaches the root (or has no parent) without meeting itself.
    void CheckTree(const SkeletonRecord &skeleton, const std::string &where) {
        const std::size_t count = skeleton.bones.size();
        // 0: not seen, 1: on the walk now, 2: known to end at the root or at no parent.
        std::vector<std::uint8_t> state(count, 0);
        std::vector<std::size_t> walk;
        for (std::size_t start = 0; start < count; ++start) {
            walk.clear();
            std::size_t at = start;
            while (true) {
                if (state[at] == 2)
                    break;
                if (state[at] == 1)
                    return Fail(Index(where, static_cast<qsizetype>(at)) + "." + kParent,
                                "closes a cycle in the bone tree");
                state[at] = 1;
                walk.push_back(at);
                const std::int32_t parent = skeleton.bones[at].parent;
                if (parent < 0)
                    break;
                at = static_cast<std::size_t>(parent);
            }
            for (std::size_t bone : walk)
                state[bone] = 2;
        }
    }

    void ReadText(const QJsonObject &object, const char *key, const std::string &where, std::string &out, Need need) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) {
            if (need == Need::Required)
                Fail(Field(where, key), "is missing");
            return;
        }
        if (!value.isString())
            return Fail(Field(where, key), "is not a text");
        out = value.toString().toStdString();
    }

    template <std::size_t N>
    void ReadName(const QJsonObject &object, const char *key, const std::string &where, const NamedValue (&names)[N],
                  std::int32_t &out) {
        std::string text;
        ReadText(object, key, where, text, Need::Required);
        if (failed())
            return;
        for (const NamedValue &entry : names)
            if (text == entry.text) {
                out = entry.value;
                return;
            }
        Fail(Field(where, key), "is \"" + text + "\", which is not one of its names");
    }

    std::int32_t ReadInteger(const QJsonObject &object, const char *key, const std::string &where, std::int64_t low,
                             std::int64_t high) {
        const QJsonValue value = object.value(key);
        const std::string at = Field(where, key);
        if (value.isUndefined()) {
            Fail(at, "is missing");
            return 0;
        }
        if (!value.isDouble()) {
            Fail(at, "is not a number");
            return 0;
        }
        const double number = value.toDouble();
        if (!std::isfinite(number) || number != std::floor(number)) {
            Fail(at, "is not a whole number");
            return 0;
        }
        if (number < static_cast<double>(low) || number > static_cast<double>(high)) {
            Fail(at, "is " + QByteArray::number(number, 'g', 17).toStdString() + ", outside " + std::to_string(low) +
                         " to " + std::to_string(high));
            return 0;
        }
        return static_cast<std::int32_t>(number);
    }

    // Element index of the list at where; the place is spelt out only for a failure.
    float ToFloat(const QJsonValue &value, const std::string &where, qsizetype index) {
        if (!value.isDouble()) {
            Fail(Index(where, index), "is not a number");
            return 0.0f;
        }
        const double number = value.toDouble();
        // Finite as a double is not enough: the value must also fit the float it becomes.
        if (!std::isfinite(number) || std::fabs(number) >= kBeyondFloat) {
            Fail(Index(where, index), "is not a finite number");
            return 0.0f;
        }
        return static_cast<float>(number);
    }

    // A number from low to high, required.
    float ReadNumber(const QJsonObject &object, const char *key, const std::string &where, double low, double high) {
        const QJsonValue value = object.value(key);
        const std::string at = Field(where, key);
        if (value.isUndefined()) {
            Fail(at, "is missing");
            return 0.0f;
        }
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            Fail(at, "is not a number");
            return 0.0f;
        }
        const double number = value.toDouble();
        if (number < low || number > high) {
            Fail(at, "is " + QByteArray::number(number, 'g', 17).toStdString() + ", outside " +
                         QByteArray::number(low).toStdString() + " to " + QByteArray::number(high).toStdString());
            return 0.0f;
        }
        return static_cast<float>(number);
    }

    // true or false; absent leaves out as it is (files before the field).
    void ReadFlag(const QJsonObject &object, const char *key, const std::string &where, bool &out) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return;
        if (!value.isBool())
            return Fail(Field(where, key), "is not true or false");
        out = value.toBool();
    }

    void ReadNumbers(const QJsonObject &object, const char *key, const std::string &where, float (&out)[3]) {
        const QJsonValue value = object.value(key);
        const std::string at = Field(where, key);
        if (value.isUndefined())
            return Fail(at, "is missing");
        if (!value.isArray() || value.toArray().size() != 3)
            return Fail(at, "is not a list of three numbers");
        const QJsonArray array = value.toArray();
        for (int i = 0; i < 3 && !failed(); ++i)
            out[i] = ToFloat(array.at(i), at, i);
    }

    // An imported bone's: its vertices enter its frame through this matrix.
    void ReadBindInverse(const QJsonObject &bone, const std::string &where, BoneRecord &out) {
        const QJsonValue value = bone.value(kBindInverse);
        if (value.isUndefined() || value.isNull() || failed())
            return;
        const std::string at = Field(where, kBindInverse);
        if (!value.isArray() || value.toArray().size() != kMatrixNumbers)
            return Fail(at, "is not a list of sixteen numbers");
        const QJsonArray array = value.toArray();
        for (int i = 0; i < kMatrixNumbers && !failed(); ++i)
            out.bindInverse.m[i] = ToFloat(array.at(i), at, i);
        out.bound = !failed();
    }

    void ReadVector(const QJsonObject &object, const char *key, const std::string &where, Vector3 &out) {
        float xyz[3] = {0, 0, 0};
        ReadNumbers(object, key, where, xyz);
        out = {xyz[0], xyz[1], xyz[2]};
    }

    struct {
        bool has = false;
        std::string text;
    } failure;
    std::int64_t weightEntries = 0; // of the skeleton being read
};

// "major.minor" with both parts whole numbers; false for anything else.
bool ParseVersion(const std::string &text, std::int32_t &major, std::int32_t &minor) {
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size() || dot > 6 || text.size() - dot - 1 > 6)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != dot && (text[i] < '0' || text[i] > '9'))
            return false;
    major = std::stoi(text.substr(0, dot));
    minor = std::stoi(text.substr(dot + 1));
    return true;
}

// The first byte that is not white space, or 0.
char FirstByte(const char *data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] != ' ' && data[i] != '\t' && data[i] != '\r' && data[i] != '\n')
            return data[i];
    return 0;
}

} // namespace

SceneReadResult ReadSceneJson(const char *data, std::size_t size, SceneRecord &scene) {
    scene = SceneRecord();
    SceneReadResult result;
    QJsonParseError error{};
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromRawData(data, static_cast<qsizetype>(size)), &error);
    if (error.error != QJsonParseError::NoError) {
        // Our files start with an object; anything else was never one of them.
        if (FirstByte(data, size) != '{')
            return {SceneReadCode::NotAScene, std::string()};
        return {SceneReadCode::Damaged, "it is not complete, well-formed JSON (" + error.errorString().toStdString() +
                                            " at byte " + std::to_string(error.offset) + ")"};
    }
    const QJsonObject top = json.object();
    if (!json.isObject() || top.value(kFormat).toString() != kFormatName)
        return {SceneReadCode::NotAScene, std::string()};
    const QJsonValue version = top.value(kVersion);
    std::int32_t major = 0, minor = 0;
    if (!version.isString() || !ParseVersion(version.toString().toStdString(), major, minor))
        return {SceneReadCode::Damaged, "its version is not of the form major.minor"};
    if (major > kMajorVersion)
        return {SceneReadCode::NewerVersion, version.toString().toStdString()};
    if (major < kMajorVersion)
        return {SceneReadCode::Damaged, "its version " + version.toString().toStdString() + " was never written"};

    CSceneChecker checker;
    SceneRecord read;
    const QJsonValue objects = top.value(kObjects);
    if (objects.isUndefined())
        return {SceneReadCode::Damaged, std::string(kObjects) + " is missing"};
    checker.ReadObjects(objects, kObjects, read.objects);
    if (!checker.failed())
        checker.ReadItems(top, read.items);
    if (!checker.failed())
        checker.ReadLights(top.value(kLights), read.lights);
    if (!checker.failed())
        checker.ReadViews(top, read.views);
    if (!checker.failed())
        checker.ReadAnimation(top, read.objects, read.lights.size(), read.animation);
    if (checker.failed())
        return {SceneReadCode::Damaged, checker.message()};
    if (minor <= kLastMinorWithTurnedFigures)
        PlaceOlderFiguresAsShown(read);
    scene = std::move(read);
    return result;
}

SceneReadResult ObjectRecordsFromJson(const QJsonArray &array, std::vector<ObjectRecord> &objects) {
    objects.clear();
    CSceneChecker checker;
    std::vector<ObjectRecord> read;
    checker.ReadObjects(array, kObjects, read);
    if (checker.failed())
        return {SceneReadCode::Damaged, checker.message()};
    objects = std::move(read);
    return {};
}

SceneReadResult LightRecordsFromJson(const QJsonValue &value, std::vector<LightRecord> &lights) {
    lights.clear();
    CSceneChecker checker;
    std::vector<LightRecord> read;
    checker.ReadLights(value, read);
    if (checker.failed())
        return {SceneReadCode::Damaged, checker.message()};
    lights = std::move(read);
    return {};
}

} // namespace doc
