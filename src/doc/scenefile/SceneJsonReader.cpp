// Scene JSON read back: every field checked for type, range and count before a record is given out.
#include "doc/scenefile/SceneJson.h"

#include "anim/KeyframeRules.h"

#include "doc/scenefile/JsonTape.h"
#include "doc/scenefile/SceneFormat.h"
#include "doc/scenefile/SceneJsonNames.h"
#include "doc/scenefile/SceneJsonOlderFigures.h"
#include "mesh/Model.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <charconv>
#include <cmath>
#include <limits>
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

    // Each record is appended first and then filled in place, so after a failure out still holds
    // the objects read so far, the last one half filled. Callers therefore read into a local list
    // and move it out once failed() is false.
    void ReadObjects(const CJsonValue &value, const std::string &where, std::vector<ObjectRecord> &out) {
        if (!value.isArray())
            return Fail(where, "is not a list");
        out.reserve(value.size());
        std::size_t i = 0;
        for (const CJsonValue object : value.items()) {
            if (failed())
                break;
            out.emplace_back();
            ReadObject(object, Index(where, i++), out.back());
        }
    }

    // Items are optional at the top level, and so is an item's name. An item without one still
    // adds an empty text, so the list keeps the file's count and order.
    void ReadItems(const CJsonValue &top, std::vector<std::string> &out) {
        const CJsonValue value = top.value(kItems);
        if (value.isUndefined())
            return;
        if (!value.isArray())
            return Fail(kItems, "is not a list");
        std::size_t i = 0;
        for (const CJsonValue item : value.items()) {
            if (failed())
                break;
            const std::string where = Index(kItems, i++);
            if (!item.isObject())
                return Fail(where, "is not an object");
            out.emplace_back();
            ReadText(item, kName, where, out.back(), Need::Optional);
        }
    }

    // Absent means none.
    void ReadLights(const CJsonValue &value, std::vector<LightRecord> &out) {
        // The whole value is passed in, not the object that holds it, so that the file's reader
        // and LightRecordsFromJson can share this method. An undefined value is what value() gives
        // for a missing member.
        if (value.isUndefined())
            return;
        if (!value.isArray())
            return Fail(kLights, "is not a list");
        const CJsonValue array = value;
        // The count is checked before the first light is built, so an overlong list costs no
        // records: 4096 lights pass and 4097 fail.
        if (array.size() > kMaxLights)
            return Fail(kLights,
                        "holds " + std::to_string(array.size()) + " lights, more than " + std::to_string(kMaxLights));
        std::size_t i = 0;
        for (const CJsonValue light : array.items()) {
            if (failed())
                break;
            const std::string where = Index(kLights, i++);
            if (!light.isObject())
                return Fail(where, "is not an object");
            LightRecord record;
            ReadText(light, kName, where, record.name, Need::Optional);
            std::string type;
            ReadText(light, kLightType, where, type, Need::Required);
            // The type decides what the light is, so nothing else of it is read until a type text
            // is there. The reads after it need no such stop: a failure among them ends the loop
            // at its next turn, and the callers drop the list.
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
            // ReadFlag leaves record.on alone when the field is absent, so LightRecord's own
            // initial value decides what a light without the field does. The format says such a
            // light is on, and that initial value has to agree with it.
            ReadFlag(light, kOn, where, record.on);
            out.push_back(record);
        }
    }

    void ReadViews(const CJsonValue &top, std::vector<ViewRecord> &out) {
        const CJsonValue value = top.value(kViews);
        if (value.isUndefined())
            return;
        if (!value.isArray())
            return Fail(kViews, "is not a list");
        const CJsonValue array = value;
        if (array.size() > kMaxViews)
            return Fail(kViews,
                        "holds " + std::to_string(array.size()) + " views, more than " + std::to_string(kMaxViews));
        std::size_t i = 0;
        for (const CJsonValue view : array.items()) {
            if (failed())
                break;
            const std::string where = Index(kViews, i++);
            if (!view.isObject())
                return Fail(where, "is not an object");
            ViewRecord record;
            // Plain integers take the looked-up values because ReadName serves several enums
            // through one NamedValue table type. They are cast back once both names have been
            // read.
            std::int32_t mode = 0;
            std::int32_t orientation = 0;
            ReadName(view, kRenderMode, where, kRenderModeNames, mode);
            ReadName(view, kOrientation, where, kOrientationNames, orientation);
            ReadVector(view, kCameraPosition, where, record.cameraPosition);
            ReadVector(view, kCameraAngles, where, record.cameraAngles);
            record.renderMode = static_cast<scene::RenderMode>(mode);
            record.orientation = static_cast<scene::ViewOrientation>(orientation);
            // A Front or Back view is stored as "custom" plus a facing, so the facing is looked up
            // only after the orientation has come out as Custom. "custom" with "front" ends as
            // Front, "custom" alone stays Custom, and "left" with a facing stays Left, the facing
            // not even being checked.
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
    void ReadAnimation(const CJsonValue &top, const std::vector<ObjectRecord> &objects, std::size_t lightCount,
                       AnimationRecord &out) {
        // With no animation block, out is left untouched and present is not set, which is how
        // later code can tell such a file from one that has keyframes.
        const CJsonValue value = top.value(kAnimation);
        if (value.isUndefined())
            return;
        if (!value.isObject())
            return Fail(kAnimation, "is not an object");
        const CJsonValue animation = value;
        const std::string where = kAnimation;
        out.present = true;
        // The animation's steps must be read before the keyframes, since a keyframe without steps
        // of its own copies this value further down.
        out.steps = ReadInteger(animation, kSteps, where, anim::kMinSteps, anim::kMaxSteps);
        out.rate = ReadInteger(animation, kRate, where, anim::kMinRate, anim::kMaxRate);
        // The check covers sign and integer range alone. The number of frames is not worked out
        // here, so a frame past the end of the list passes and has to be held to the list by
        // whoever uses the record.
        out.frame = ReadInteger(animation, kFrame, where, 0, INT32_MAX);
        // Unlike the flags that go through ReadFlag, loop is required: a missing one is a failure
        // and does not fall back to a default.
        const CJsonValue loop = animation.value(kLoop);
        if (!loop.isBool())
            return Fail(Field(where, kLoop), loop.isUndefined() ? "is missing" : "is not true or false");
        out.loop = loop.toBool();
        const CJsonValue list = animation.value(kKeyframes);
        const std::string listAt = Field(where, kKeyframes);
        // An empty list is refused along with a missing one, so a record with present set that is
        // given out has at least one keyframe.
        if (!list.isArray() || list.size() == 0)
            return Fail(listAt, "is not a list of at least one keyframe");
        const CJsonValue keyframes = list;
        if (keyframes.size() > kMaxKeyframes)
            return Fail(listAt, "holds " + std::to_string(keyframes.size()) + " keyframes, more than " +
                                    std::to_string(kMaxKeyframes));
        std::size_t k = 0;
        for (const CJsonValue keyframe : keyframes.items()) {
            if (failed())
                break;
            const std::string at = Index(listAt, k++);
            if (!keyframe.isObject())
                return Fail(at, "is not an object");
            KeyframeRecord record;
            ReadText(keyframe, kName, at, record.name, Need::Required);
            if (!failed() && anim::CheckKeyframeName(record.name) != anim::NameProblem::None)
                return Fail(Field(at, kName), "is \"" + record.name + "\", not 1 to 15 letters, digits or '_'");
            record.hold = ReadInteger(keyframe, kHold, at, anim::kMinHold, anim::kMaxHold);
            // The fallback is settled here, so the record holds a definite number either way. With
            // 4 steps for the animation, a keyframe without the field gets 4, and one that says 0
            // keeps 0.
            record.steps = keyframe.contains(kSteps)
                               ? ReadInteger(keyframe, kSteps, at, anim::kMinSteps, anim::kMaxSteps)
                               : out.steps;
            // An absent run leaves record.run as it was made, meaning that no run starts here. A
            // run that is present must obey the same rule as a keyframe's name, so an empty text
            // is refused and cannot pass for "none".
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

    // Poses carry no object name or id: pose i belongs to object i. That is why the count must
    // match exactly, and why the objects have to be read before the animation.
    void ReadPoses(const CJsonValue &keyframe, const std::string &where, const std::vector<ObjectRecord> &objects,
                   std::vector<anim::ObjectPose> &out) {
        const CJsonValue value = keyframe.value(kPoses);
        if (!value.isArray() || value.size() != static_cast<std::size_t>(objects.size()))
            return Fail(where, "is not a list of one pose per object (" + std::to_string(objects.size()) + ")");
        std::size_t i = 0;
        for (const CJsonValue pose : value.items()) {
            if (failed())
                break;
            const std::string at = Index(where, i);
            if (!pose.isObject())
                return Fail(at, "is not an object");
            anim::ObjectPose record{};
            ReadVector(pose, kPosition, at, record.position);
            ReadVector(pose, kAngles, at, record.angles);
            record.md2Frame = ReadInteger(pose, kMd2Frame, at, -1, INT32_MAX);
            // The index moves on here, after the place text was built from it, so the message and
            // the object looked up speak of the same pose. The count check above keeps i inside
            // objects.
            const ObjectRecord &object = objects[i++];
            // A model counts as having no bones, whatever its skeleton record holds, so the test
            // below then accepts either no bone list or an empty one.
            const std::size_t boneCount = object.kind == scene::ObjectKind::Figure ? object.skeleton.bones.size() : 0;
            const CJsonValue bones = pose.value(kBoneList);
            const std::string bonesAt = Field(at, kBoneList);
            // Leaving the list out is allowed only where there is nothing to list. A figure with
            // 12 bones needs exactly 12 bone poses, in the order of its skeleton's bones, and a
            // missing list fails the next test.
            if (boneCount == 0 && bones.isUndefined()) {
                out.push_back(std::move(record));
                continue;
            }
            if (!bones.isArray() || bones.size() != static_cast<std::size_t>(boneCount))
                return Fail(bonesAt,
                            "is not a list of one pose per bone of the object (" + std::to_string(boneCount) + ")");
            std::size_t b = 0;
            for (const CJsonValue bone : bones.items()) {
                if (failed())
                    break;
                const std::string boneAt = Index(bonesAt, b++);
                if (!bone.isObject())
                    return Fail(boneAt, "is not an object");
                anim::BonePose bonePose{};
                ReadVector(bone, kTrans, boneAt, bonePose.trans);
                ReadVector(bone, kRot, boneAt, bonePose.rot);
                ReadVector(bone, kScale, boneAt, bonePose.scale);
                record.bones.push_back(bonePose);
            }
            out.push_back(std::move(record));
        }
    }

    void ReadLightPoses(const CJsonValue &keyframe, const std::string &where, std::size_t lightCount,
                        std::vector<anim::ObjectPose> &out) {
        const CJsonValue value = keyframe.value(kLightPoses);
        // Without the field the list stays empty, so in a record that is given out lightPoses
        // holds either nothing or one entry per light. Code that indexes it by light has to allow
        // for the empty case.
        if (value.isUndefined())
            return;
        if (!value.isArray() || value.size() != lightCount)
            return Fail(where, "is not a list of one placement per light (" + std::to_string(lightCount) + ")");
        std::size_t i = 0;
        for (const CJsonValue placement : value.items()) {
            if (failed())
                break;
            const std::string at = Index(where, i++);
            if (!placement.isObject())
                return Fail(at, "is not an object");
            anim::ObjectPose pose{};
            // Lights borrow the objects' pose type but have no MD2 frame of their own, and the
            // file gives none, so the field is set to the value that stands for the view's frame.
            pose.md2Frame = CModel::kViewMd2Frame;
            ReadVector(placement, kPosition, at, pose.position);
            ReadVector(placement, kAngles, at, pose.angles);
            out.push_back(pose);
        }
    }

    // Made for every object, bone and pose: built in one allocation.
    static std::string Index(const std::string &where, std::size_t i) {
        // 24 characters hold the longest 64-bit index, which has 20 digits. to_chars writes no
        // terminating zero, so the digits are appended by their end pointer and not as a C string.
        // The 2 in the reserve is for the brackets.
        char digits[24];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, i);
        std::string place;
        place.reserve(where.size() + static_cast<std::size_t>(end.ptr - digits) + 2);
        place += where;
        place += '[';
        place.append(digits, end.ptr);
        place += ']';
        return place;
    }
    // An empty where stands for the top level and gives the bare key, without a leading dot.
    // Otherwise "objects[2]" and "skin" give "objects[2].skin".
    static std::string Field(const std::string &where, const char *key) {
        return where.empty() ? std::string(key) : where + "." + key;
    }

    // The first failure is kept and later ones are dropped, because reading often goes on for a
    // few fields after one and would otherwise replace the real cause with a follow-on. It returns
    // void so that void readers can write "return Fail(...)".
    void Fail(const std::string &where, const std::string &what) {
        if (failure.has)
            return;
        failure.has = true;
        failure.text = where + " " + what;
    }

    void ReadObject(const CJsonValue &value, const std::string &where, ObjectRecord &record) {
        if (!value.isObject())
            return Fail(where, "is not an object");
        const CJsonValue object = value;
        std::string kind;
        // The kind comes first because it decides which of the later fields are read. A figure's
        // "vertices" and a model's "skeleton" or "bones" are never looked at, so nothing in them
        // can make the file fail.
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
        // An empty path passes ReadText, which asks only for a text, so it is caught here. The
        // failed() test keeps the check to a path that was really read.
        if (!failed() && record.modelPath.empty())
            Fail(Field(where, kModel), "is empty");
        ReadText(object, kSkin, where, record.skinPath, Need::Optional);
        ReadNumbers(object, kColor, where, record.color);
        float position[3];
        ReadNumbers(object, kPosition, where, position);
        record.position = {position[0], position[1], position[2]};
        ReadNumbers(object, kAngles, where, record.angles);
        ReadFlag(object, kFollowMd2Frames, where, record.followMd2Frames);
        // A frame kept on the object is optional: without it the record's initial value stands.
        // When it is present, the lowest value allowed is the one that means the view's frame.
        if (object.contains(kMd2Frame))
            record.md2Frame = ReadInteger(object, kMd2Frame, where, CModel::kViewMd2Frame, INT32_MAX);
        // Absent leaves the record's initial value, which marks an MD2. A present value runs from
        // -1, the whole file's meshes, to 65535. Whether the model file has that many meshes can't
        // be known here, as it is not opened.
        if (object.contains(kImportedMesh))
            record.importedMesh = ReadInteger(object, kImportedMesh, where, kAllImportedMeshes, kMaxImportedMesh);
        if (record.kind == scene::ObjectKind::Model) {
            ReadVertices(object, where, record.vertices);
        } else {
            ReadText(object, kBones, where, record.bonesPath, Need::Optional);
            ReadSkeleton(object, where, record.skeleton);
        }
    }

    void ReadVertices(const CJsonValue &object, const std::string &where, std::vector<Vector3> &out) {
        const CJsonValue value = object.value(kVertices);
        if (value.isUndefined())
            return;
        if (!value.isArray())
            return Fail(Field(where, kVertices), "is not a list");
        const CJsonValue array = value;
        // The flat list is three numbers per vertex: 9 numbers make 3 vertices, while 10 leave a
        // remainder of 1 and fail. Both this and the limit below come before the resize, so a bad
        // or huge count allocates nothing here.
        if (array.size() % 3 != 0)
            return Fail(Field(where, kVertices),
                        "holds " + std::to_string(array.size()) + " numbers, not three per vertex");
        if (array.size() / 3 > kMaxVertices)
            return Fail(Field(where, kVertices), "holds " + std::to_string(array.size() / 3) + " vertices, more than " +
                                                     std::to_string(kMaxVertices));
        out.resize(array.size() / 3);
        // One iterator walks the flat list across both loops, so the numbers are taken in order
        // without looking elements up by index. The count is exactly three per vertex, so it is
        // not read past the end, and an empty list never reads it.
        CJsonValue::Iterator number = array.items().begin();
        for (std::size_t i = 0; i < out.size() && !failed(); ++i) {
            float xyz[3];
            for (std::size_t c = 0; c < 3; ++c, ++number)
                xyz[c] = ToFloat(*number, where, kVertices, i * 3 + c);
            out[i] = {xyz[0], xyz[1], xyz[2]};
        }
    }

    void ReadSkeleton(const CJsonValue &object, const std::string &where, SkeletonRecord &skeleton) {
        const std::string at = Field(where, kSkeleton);
        const CJsonValue value = object.value(kSkeleton);
        if (value.isUndefined())
            return Fail(at, "is missing");
        if (!value.isObject())
            return Fail(at, "is not an object");
        const CJsonValue record = value;
        // This comes before the bones because ReadBone sizes their weight lists by it and holds
        // the vertex numbers in them below it. A failure returns before that, since the count
        // would then be 0 and mean nothing.
        skeleton.vertexCount = ReadInteger(record, kVertexCount, at, 0, kMaxVertices);
        // The total is per skeleton, so it starts again here. The root is read through ReadBone as
        // well, and its weight list counts towards the same total.
        weightEntries = 0;
        if (failed())
            return;
        const CJsonValue root = record.value(kRoot);
        if (!root.isObject())
            return Fail(Field(at, kRoot), root.isUndefined() ? "is missing" : "is not an object");
        ReadBone(root, Field(at, kRoot), skeleton.vertexCount, skeleton.root);
        // ReadBone leaves the parent to its caller. The root's is set here without looking at the
        // file, so a "parent" written on the root has no effect.
        skeleton.root.parent = kNoParent;

        const CJsonValue bones = record.value(kBoneList);
        const std::string bonesAt = Field(at, kBoneList);
        if (!bones.isArray())
            return Fail(bonesAt, bones.isUndefined() ? "is missing" : "is not a list");
        const CJsonValue array = bones;
        if (array.size() > kMaxBones)
            return Fail(bonesAt,
                        "holds " + std::to_string(array.size()) + " bones, more than " + std::to_string(kMaxBones));
        // All the bones exist before the first is read, so each is filled in its final place, and
        // a bone's index here is the one that parents and keyframe poses use.
        skeleton.bones.resize(array.size());
        std::size_t i = 0;
        for (const CJsonValue bone : array.items()) {
            if (failed())
                break;
            const std::string boneAt = Index(bonesAt, i);
            if (!bone.isObject())
                return Fail(boneAt, "is not an object");
            BoneRecord &out = skeleton.bones[i++];
            ReadBone(bone, boneAt, skeleton.vertexCount, out);
            ReadParent(bone, boneAt, static_cast<std::int32_t>(array.size()), out.parent);
        }
        // This has to wait until the loop is done: a parent may stand later in the list than its
        // child, so the links can't be followed while some are still unread. After a failure some
        // parents are not set at all, and the walk is skipped.
        if (!failed())
            CheckTree(skeleton, bonesAt);
    }

    void ReadBone(const CJsonValue &bone, const std::string &where, std::int32_t vertexCount, BoneRecord &out) {
        out.id = ReadInteger(bone, kId, where, INT32_MIN, INT32_MAX);
        ReadText(bone, kName, where, out.name, Need::Optional);
        ReadVector(bone, kTrans, where, out.trans);
        ReadVector(bone, kRot, where, out.rot);
        ReadVector(bone, kScale, where, out.scale);
        ReadVector(bone, kRotMin, where, out.rotMin);
        ReadVector(bone, kRotMax, where, out.rotMax);
        ReadFlag(bone, kIkRoot, where, out.ikRoot);
        ReadBindInverse(bone, where, out);
        // The stop comes before the weight list, so a bone already known to be broken does not
        // have vertexCount floats allocated for it.
        if (failed())
            return;
        const CJsonValue weights = bone.value(kWeights);
        // No list and an empty list are different things. Absent or null leaves out.weights empty,
        // while "[]" goes on and gives vertexCount weights of 0.
        if (weights.isUndefined() || weights.isNull())
            return; // the bone has no weight list
        if (!weights.isArray())
            return Fail(Field(where, kWeights), "is not a list");
        // Pairs of a vertex and its weight, vertices rising; every vertex not named weighs 0.
        const CJsonValue array = weights;
        if (array.size() % 2 != 0)
            return Fail(Field(where, kWeights),
                        "holds " + std::to_string(array.size()) + " numbers, not pairs of a vertex and a weight");
        // A short list stands for vertexCount weights: the skeleton's lists together stay bounded.
        weightEntries += vertexCount;
        // The sum is tested before the list is allocated, because a few characters in the file can
        // stand for a large one. With 65536 vertices, 128 lists reach the limit of 8388608 exactly
        // and the 129th is refused, however short it is in the file.
        if (weightEntries > kMaxWeights)
            return Fail(Field(where, kWeights), "makes the skeleton's weight lists longer than " +
                                                    std::to_string(kMaxWeights) + " entries together");
        out.weights.assign(static_cast<std::size_t>(vertexCount), kUnnamedVertexWeight);
        // Starting at -1 lets vertex 0 come first, as a vertex must be greater than the one before
        // it.
        std::int64_t previous = -1;
        CJsonValue::Iterator item = array.items().begin();
        for (std::size_t i = 0; i + 1 < array.size() && !failed(); i += 2) {
            const CJsonValue vertex = *item;
            const CJsonValue weight = *++item;
            ++item;
            // Something that is not a number becomes -1, which can never be greater than previous,
            // so the one test below refuses it too. The message then looks at the type again to
            // say which it was.
            const double index = vertex.isDouble() ? vertex.toDouble() : -1.0;
            // Rising order also rules out a vertex named twice. With vertexCount 4, [0, 0.5, 2, 1]
            // gives the weights 0.5, 0, 1, 0, while [2, 1, 2, 0.5] fails at element 2 because 2 is
            // not above 2. The first comparison is negated so that a NaN fails it as well. The
            // upper bound must hold before the index is cast and used to write.
            if (!(index > static_cast<double>(previous)) || index >= vertexCount || index != std::floor(index))
                return Fail(Index(Field(where, kWeights), i),
                            vertex.isDouble()
                                ? "is not a vertex after the one before it and below " + std::to_string(vertexCount)
                                : std::string("is not a number"));
            previous = static_cast<std::int64_t>(index);
            out.weights[static_cast<std::size_t>(previous)] = ToFloat(weight, where, kWeights, i + 1);
        }
    }

    void ReadParent(const CJsonValue &bone, const std::string &where, std::int32_t boneCount, std::int32_t &parent) {
        const CJsonValue value = bone.value(kParent);
        if (value.isUndefined() || value.isNull()) {
            parent = kNoParent;
            return;
        }
        // The file's -1 is the root, and null or no field is no parent at all. With 3 bones the
        // range is -1 to 2. A bone that names itself passes here and is caught by CheckTree as a
        // cycle.
        parent = ReadInteger(bone, kParent, where, kParentRootIndex, boneCount - 1);
        // The file's number for the root is turned into the constant that the skeleton code uses,
        // so the two need not be equal. CheckTree relies on kParentIsRoot and kNoParent both being
        // negative.
        if (parent < 0 && !failed())
            parent = kParentIsRoot;
    }

    // Every bone reaches the root (or has no parent) without meeting itself.
    void CheckTree(const SkeletonRecord &skeleton, const std::string &where) {
        const std::size_t count = skeleton.bones.size();
        // 0: not seen, 1: on the walk now, 2: known to end at the root or at no parent.
        std::vector<std::uint8_t> state(count, 0);
        // The bones met since start, kept so that they can be marked 2 together once the walk has
        // ended well. A later walk stops as soon as it meets one of them, so no bone is walked
        // twice and a long chain does not cost its length again for each bone.
        std::vector<std::size_t> walk;
        for (std::size_t start = 0; start < count; ++start) {
            walk.clear();
            std::size_t at = start;
            while (true) {
                if (state[at] == 2)
                    break;
                // State 1 can only come from this same walk, since earlier ones were all turned to
                // 2. With parents 0 to 1, 1 to 2 and 2 to 1, the walk marks 0, 1 and 2, then meets
                // 1 again and the message names bones[1].parent.
                if (state[at] == 1)
                    return Fail(Index(where, static_cast<std::size_t>(at)) + "." + kParent,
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

    void ReadText(const CJsonValue &object, const char *key, const std::string &where, std::string &out, Need need) {
        const CJsonValue value = object.value(key);
        // An absent optional text leaves out as it was, and the callers pass fresh records, so it
        // reads as empty. An empty text in the file is accepted here even for a required field;
        // callers that can't use one check for it themselves.
        if (value.isUndefined()) {
            if (need == Need::Required)
                Fail(Field(where, key), "is missing");
            return;
        }
        if (!value.isString())
            return Fail(Field(where, key), "is not a text");
        out.assign(value.text());
    }

    template <std::size_t N>
    void ReadName(const CJsonValue &object, const char *key, const std::string &where, const NamedValue (&names)[N],
                  std::int32_t &out) {
        std::string text;
        ReadText(object, key, where, text, Need::Required);
        if (failed())
            return;
        // The match is exact, case included. On a failure out keeps the caller's value, which is
        // then of no use, as the whole read has failed.
        for (const NamedValue &entry : names)
            if (text == entry.text) {
                out = entry.value;
                return;
            }
        Fail(Field(where, key), "is \"" + text + "\", which is not one of its names");
    }

    std::int32_t ReadInteger(const CJsonValue &object, const char *key, const std::string &where, std::int64_t low,
                             std::int64_t high) {
        const CJsonValue value = object.value(key);
        if (value.isUndefined()) {
            Fail(Field(where, key), "is missing");
            return 0;
        }
        if (!value.isDouble()) {
            Fail(Field(where, key), "is not a number");
            return 0;
        }
        const double number = value.toDouble();
        // JSON has a single number type, so whole numbers arrive as doubles: 3.0 counts as 3 and
        // 3.5 is refused. Infinity equals its own floor and needs the separate finite test.
        if (!std::isfinite(number) || number != std::floor(number)) {
            Fail(Field(where, key), "is not a whole number");
            return 0;
        }
        // The range is tested while the number is still a double, because converting a double that
        // does not fit an int32 is undefined in C++. For the same reason low and high must
        // themselves lie within the int32 range, though they are passed as 64-bit.
        if (number < static_cast<double>(low) || number > static_cast<double>(high)) {
            Fail(Field(where, key), "is " + QByteArray::number(number, 'g', 17).toStdString() + ", outside " +
                                        std::to_string(low) + " to " + std::to_string(high));
            return 0;
        }
        return static_cast<std::int32_t>(number);
    }

    // Element index of the list key of where; the place is spelt out only for a failure.
    float ToFloat(const CJsonValue &value, const std::string &where, const char *key, std::size_t index) {
        if (!value.isDouble()) {
            Fail(Index(Field(where, key), index), "is not a number");
            return 0.0f;
        }
        // 3.5e38 is an ordinary double but above the largest float, about 3.4028e38, and is
        // refused here instead of becoming infinity. At the other end nothing is refused: 1e-60 is
        // too small for a float and becomes 0.
        const double number = value.toDouble();
        // Finite as a double is not enough: the value must also fit the float it becomes.
        if (!std::isfinite(number) || std::fabs(number) >= kBeyondFloat) {
            Fail(Index(Field(where, key), index), "is not a finite number");
            return 0.0f;
        }
        return static_cast<float>(number);
    }

    // A number from low to high, required.
    float ReadNumber(const CJsonValue &object, const char *key, const std::string &where, double low, double high) {
        const CJsonValue value = object.value(key);
        if (value.isUndefined()) {
            Fail(Field(where, key), "is missing");
            return 0.0f;
        }
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            Fail(Field(where, key), "is not a number");
            return 0.0f;
        }
        const double number = value.toDouble();
        // Both ends are allowed, so an intensity of 0 or 100 passes. There is no separate test for
        // fitting a float, so low and high must be within a float's range.
        if (number < low || number > high) {
            Fail(Field(where, key), "is " + QByteArray::number(number, 'g', 17).toStdString() + ", outside " +
                                        QByteArray::number(low).toStdString() + " to " +
                                        QByteArray::number(high).toStdString());
            return 0.0f;
        }
        return static_cast<float>(number);
    }

    // true or false; absent leaves out as it is (files before the field).
    void ReadFlag(const CJsonValue &object, const char *key, const std::string &where, bool &out) {
        const CJsonValue value = object.value(key);
        if (value.isUndefined())
            return;
        if (!value.isBool())
            return Fail(Field(where, key), "is not true or false");
        out = value.toBool();
    }

    void ReadNumbers(const CJsonValue &object, const char *key, const std::string &where, float (&out)[3]) {
        const CJsonValue value = object.value(key);
        if (value.isUndefined())
            return Fail(Field(where, key), "is missing");
        // The exact count is also what keeps i inside out[3] in the loop below.
        if (!value.isArray() || value.size() != 3)
            return Fail(Field(where, key), "is not a list of three numbers");
        std::size_t i = 0;
        for (const CJsonValue number : value.items()) {
            if (failed())
                break;
            out[i] = ToFloat(number, where, key, i);
            ++i;
        }
    }

    // An imported bone's: its vertices enter its frame through this matrix.
    void ReadBindInverse(const CJsonValue &bone, const std::string &where, BoneRecord &out) {
        const CJsonValue value = bone.value(kBindInverse);
        // failed() is asked here too because ReadBone calls this after a row of other reads
        // without stopping between them.
        if (value.isUndefined() || value.isNull() || failed())
            return;
        if (!value.isArray() || value.size() != kMatrixNumbers)
            return Fail(Field(where, kBindInverse), "is not a list of sixteen numbers");
        std::size_t i = 0;
        for (const CJsonValue number : value.items()) {
            if (failed())
                break;
            // The numbers go in as they stand, with no transposing: the file and Matrix4 both run
            // down the columns, so elements 12 to 14 are the translation.
            out.bindInverse.m[i] = ToFloat(number, where, kBindInverse, i);
            ++i;
        }
        // Set only after all sixteen numbers have been read. A bone without the field returns
        // earlier and keeps the record's initial value, so bound tells whether bindInverse came
        // from the file.
        out.bound = !failed();
    }

    void ReadVector(const CJsonValue &object, const char *key, const std::string &where, Vector3 &out) {
        // The zeros matter when the read fails: ReadNumbers may then return without writing
        // anything, and the array is copied into out regardless.
        float xyz[3] = {0, 0, 0};
        ReadNumbers(object, key, where, xyz);
        out = {xyz[0], xyz[1], xyz[2]};
    }

    struct {
        bool has = false;
        std::string text;
    } failure;
    // A member and not a local, because the lists are met one bone at a time in separate ReadBone
    // calls and their sum has to carry over. ReadSkeleton must reset it for each skeleton.
    std::int64_t weightEntries = 0; // of the skeleton being read
};

// "major.minor" with both parts whole numbers; false for anything else.
bool ParseVersion(const std::string &text, std::int32_t &major, std::int32_t &minor) {
    const std::size_t dot = text.find('.');
    // Each part needs 1 to 6 characters, which keeps the numbers well inside what std::stoi can
    // return. ".9" and "1." fail for an empty part, and "1.2.3" fails in the loop below, where the
    // second dot is not a digit.
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size() || dot > 6 || text.size() - dot - 1 > 6)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != dot && (text[i] < '0' || text[i] > '9'))
            return false;
    major = std::stoi(text.substr(0, dot));
    // The parts are separate whole numbers, not a decimal fraction: "1.10" gives minor 10, which
    // is later than "1.9".
    minor = std::stoi(text.substr(dot + 1));
    return true;
}

// Qt's words for what is wrong with a text the tape refused, and where; ours where Qt takes it.
std::string WhyNotJson(const char *data, std::size_t size, const CJsonTape &tape) {
    // The text is parsed a second time only once it has been refused, for the sake of a better
    // message. The error starts as NoError, so a text too long for a QByteArray skips Qt and falls
    // through to the tape's own reason, as does one that Qt accepts.
    QJsonParseError error{};
    if (size <= static_cast<std::size_t>(std::numeric_limits<qsizetype>::max()))
        QJsonDocument::fromJson(QByteArray::fromRawData(data, static_cast<qsizetype>(size)), &error);
    if (error.error != QJsonParseError::NoError)
        return error.errorString().toStdString() + " at byte " + std::to_string(error.offset);
    const char *what = tape.error() == JsonTapeError::TooDeep    ? "too deeply nested document"
                       : tape.error() == JsonTapeError::TooLarge ? "too large document"
                                                                 : "not JSON";
    return what + std::string(" at byte ") + std::to_string(tape.errorOffset());
}

// The first byte that is not white space, or 0.
char FirstByte(const char *data, std::size_t size) {
    // These are the four characters JSON counts as white space. An empty or blank text gives 0,
    // which the caller takes as not starting an object.
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] != ' ' && data[i] != '\t' && data[i] != '\r' && data[i] != '\n')
            return data[i];
    return 0;
}

} // namespace

SceneReadResult ReadSceneJson(const char *data, std::size_t size, SceneRecord &scene) {
    // scene is emptied before anything can fail, and the file is read into a separate record that
    // is moved in at the very end. No early return can therefore leave part of a file in it.
    scene = SceneRecord();
    SceneReadResult result;
    CJsonTape json;
    // A text that does not parse can't be asked for its format name, so its first byte decides: a
    // scene cut off halfway still starts with '{' and is reported as damaged, while an image or
    // plain text is not a scene.
    if (!json.Read(data, size)) {
        // Our files start with an object; anything else was never one of them.
        if (FirstByte(data, size) != '{')
            return {SceneReadCode::NotAScene, std::string()};
        return {SceneReadCode::Damaged, "it is not complete, well-formed JSON (" + WhyNotJson(data, size, json) + ")"};
    }
    const CJsonValue top = json.root();
    // The format name is checked before the version, so well-formed JSON of some other kind is
    // reported as not a scene and not as a broken one.
    if (!top.isObject() || top.value(kFormat).text() != kFormatName)
        return {SceneReadCode::NotAScene, std::string()};
    const CJsonValue version = top.value(kVersion);
    std::int32_t major = 0, minor = 0;
    if (!version.isString() || !ParseVersion(version.toString(), major, minor))
        return {SceneReadCode::Damaged, "its version is not of the form major.minor"};
    // A later major version is reported before any of its fields are looked at, since they may
    // follow other rules. The minor version is not limited: "1.12" is read like "1.9", and fields
    // this reader never asks for go unnoticed.
    if (major > kMajorVersion)
        return {SceneReadCode::NewerVersion, version.toString()};
    if (major < kMajorVersion)
        return {SceneReadCode::Damaged, "its version " + version.toString() + " was never written"};

    CSceneChecker checker;
    SceneRecord read;
    const CJsonValue objects = top.value(kObjects);
    // The object list is the one block that must be there, though it may be empty. Items, lights,
    // views and animation may each be missing.
    if (objects.isUndefined())
        return {SceneReadCode::Damaged, std::string(kObjects) + " is missing"};
    checker.ReadObjects(objects, kObjects, read.objects);
    if (!checker.failed())
        checker.ReadItems(top, read.items);
    if (!checker.failed())
        checker.ReadLights(top.value(kLights), read.lights);
    if (!checker.failed())
        checker.ReadViews(top, read.views);
    // The animation comes last because it is checked against the objects, their bone counts and
    // the number of lights, which must all have been read by then.
    if (!checker.failed())
        checker.ReadAnimation(top, read.objects, read.lights.size(), read.animation);
    if (checker.failed())
        return {SceneReadCode::Damaged, checker.message()};
    // This has to follow ReadAnimation, as it changes the keyframes' poses along with the figures,
    // and it must run once, since it works on the placement it finds. A 1.4 file is converted and
    // a 1.5 file is left alone.
    if (minor <= kLastMinorWithTurnedFigures)
        PlaceOlderFiguresAsShown(read);
    scene = std::move(read);
    return result;
}

namespace {

// The clipboard's few objects and lights go through the same checks as a file's, from the same
// kind of text: the value as the member key of an object (none when the value is undefined).
// The tape reads out of text, which must stay while it is used.
bool ReadMemberText(const char *key, const QJsonValue &value, QByteArray &text, CJsonTape &json) {
    QJsonObject holder;
    // Inserting an undefined value into a QJsonObject removes the key, so the holder stays empty.
    // The text is then "{}", and looking the key up gives undefined again, which ReadLights takes
    // as no lights.
    holder.insert(QLatin1String(key), value);
    text = QJsonDocument(holder).toJson(QJsonDocument::Compact);
    return json.Read(text.constData(), static_cast<std::size_t>(text.size()));
}

constexpr const char *kNotJson = "they are not well-formed JSON";

} // namespace

// A list alone carries no version, so figures are taken as placed by the current rules. A caller
// whose list comes from an older version has to call PlaceOlderObjectAsShown for its objects
// itself.
SceneReadResult ObjectRecordsFromJson(const QJsonArray &array, std::vector<ObjectRecord> &objects) {
    objects.clear();
    // text is declared before the tape so that it is destroyed after it, as the tape reads out of
    // its bytes.
    QByteArray text;
    CJsonTape json;
    if (!ReadMemberText(kObjects, array, text, json))
        return {SceneReadCode::Damaged, kNotJson};
    CSceneChecker checker;
    std::vector<ObjectRecord> read;
    checker.ReadObjects(json.root().value(kObjects), kObjects, read);
    if (checker.failed())
        return {SceneReadCode::Damaged, checker.message()};
    objects = std::move(read);
    return {};
}

SceneReadResult LightRecordsFromJson(const QJsonValue &value, std::vector<LightRecord> &lights) {
    lights.clear();
    QByteArray text;
    CJsonTape json;
    if (!ReadMemberText(kLights, value, text, json))
        return {SceneReadCode::Damaged, kNotJson};
    CSceneChecker checker;
    std::vector<LightRecord> read;
    // Unlike the object list, which must be a list, an undefined value succeeds here with no
    // lights. The 4096 limit applies as it does to a file.
    checker.ReadLights(json.root().value(kLights), read);
    if (checker.failed())
        return {SceneReadCode::Damaged, checker.message()};
    lights = std::move(read);
    return {};
}

} // namespace doc
