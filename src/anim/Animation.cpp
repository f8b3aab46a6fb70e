// The frame list walked keyframe by keyframe (each with its own hold and in-betweens), keyframe edits, and poses at
// frames.
#include "anim/Animation.h"

#include "anim/PoseCapture.h"
#include "mesh/Model.h"
#include "scene/EditContext.h"
#include "scene/SceneObject.h"

#include <algorithm>

namespace anim {

namespace {

const ObjectPose *FindPose(const Keyframe &keyframe, const CSceneObject &object) {
    auto it = keyframe.poses.find(object.serial);
    return it == keyframe.poses.end() ? nullptr : &it->second;
}

// With "follow MD2 frames" the object steps on one MD2 frame per animation frame, around the mesh.
std::int32_t FollowedMd2Frame(CSceneObject &object, std::int32_t keyFrame, std::int32_t since) {
    auto *model = dynamic_cast<CModel *>(&object);
    if (!model || !model->followMd2Frames || since == 0)
        return keyFrame;
    const std::int32_t start = keyFrame == CModel::kViewMd2Frame ? kShownFrameIndex : keyFrame;
    const std::int32_t count = model->GetFrameCount();
    if (count <= 0)
        return keyFrame;
    const std::int64_t stepped = static_cast<std::int64_t>(std::clamp(start, 0, count - 1)) + since;
    return static_cast<std::int32_t>(stepped % count);
}

} // namespace

CAnimation::CAnimation() { InsertKeyframe(-1, Keyframe{}); }

std::int32_t CAnimation::SpanOf(std::int32_t index) const {
    const Keyframe &keyframe = keyframes[static_cast<std::size_t>(index)];
    const bool betweensAfter = index + 1 < KeyframeCount() || loop;
    return 1 + std::max(keyframe.hold, 0) + (betweensAfter ? std::max(keyframe.steps, 0) : 0);
}

std::int32_t CAnimation::LoopFrames() const { return std::max(keyframes.back().steps, 0); }

void CAnimation::SetStepsEverywhere(std::int32_t steps) {
    for (Keyframe &keyframe : keyframes)
        keyframe.steps = std::clamp(steps, kMinSteps, kMaxSteps);
}

std::int32_t CAnimation::FrameCount() const {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < KeyframeCount(); ++i)
        count += SpanOf(i);
    return count;
}

std::int32_t CAnimation::FirstFrameOf(std::int32_t keyframe) const {
    std::int32_t first = 0;
    for (std::int32_t i = 0; i < std::min(keyframe, KeyframeCount()); ++i)
        first += SpanOf(i);
    return first;
}

FramePlace CAnimation::Locate(std::int32_t frame) const {
    FramePlace place;
    frame = std::clamp(frame, 0, std::max(FrameCount() - 1, 0));
    for (std::int32_t i = 0; i < KeyframeCount(); ++i) {
        const std::int32_t span = SpanOf(i);
        if (frame >= span) {
            frame -= span;
            continue;
        }
        const Keyframe &keyframe = keyframes[static_cast<std::size_t>(i)];
        const std::int32_t hold = std::max(keyframe.hold, 0);
        place.keyframe = i;
        place.next = i + 1 < KeyframeCount() ? i + 1 : 0;
        place.sinceKeyframe = frame;
        if (frame == 0) {
            place.kind = FrameKind::Keyframe;
        } else if (frame <= hold) {
            place.kind = FrameKind::Hold;
        } else {
            place.kind = FrameKind::Between;
            place.t = static_cast<double>(frame - hold) / static_cast<double>(std::max(keyframe.steps, 0) + 1);
        }
        break;
    }
    return place;
}

std::int32_t CAnimation::InsertKeyframe(std::int32_t after, Keyframe keyframe) {
    if (keyframe.name.empty())
        keyframe.name = DefaultKeyframeName(keyframes);
    const std::int32_t index = std::clamp(after + 1, 0, KeyframeCount());
    keyframes.insert(keyframes.begin() + index, std::move(keyframe));
    return index;
}

bool CAnimation::DeleteKeyframe(std::int32_t index) {
    if (!CanDeleteKeyframe() || index < 0 || index >= KeyframeCount())
        return false;
    keyframes.erase(keyframes.begin() + index);
    return true;
}

void CAnimation::CaptureInto(std::int32_t index, const std::vector<CSceneObject *> &objects) {
    if (index < 0 || index >= KeyframeCount())
        return;
    Keyframe &keyframe = keyframes[static_cast<std::size_t>(index)];
    for (CSceneObject *object : objects) {
        if (!object)
            continue;
        ObjectPose pose = CaptureObjectPose(*object);
        // What the object shows on a hold may be a frame stepped on from the keyframe's: the
        // keyframe's MD2 frame changes only through SetMd2Frame.
        auto it = keyframe.poses.find(object->serial);
        if (it != keyframe.poses.end())
            pose.md2Frame = it->second.md2Frame;
        keyframe.poses[object->serial] = std::move(pose);
    }
}

ObjectPose *CAnimation::PoseOf(std::int32_t index, const CSceneObject *object) {
    if (!object || index < 0 || index >= KeyframeCount())
        return nullptr;
    Keyframe &keyframe = keyframes[static_cast<std::size_t>(index)];
    auto it = keyframe.poses.find(object->serial);
    return it == keyframe.poses.end() ? nullptr : &it->second;
}

void CAnimation::SetMd2Frame(std::int32_t index, CSceneObject &object, std::int32_t md2Frame) {
    if (index < 0 || index >= KeyframeCount())
        return;
    Keyframe &keyframe = keyframes[static_cast<std::size_t>(index)];
    auto it = keyframe.poses.find(object.serial);
    if (it == keyframe.poses.end())
        it = keyframe.poses.emplace(object.serial, CaptureObjectPose(object)).first;
    it->second.md2Frame = md2Frame;
}

Keyframe CAnimation::KeyframeAt(std::int32_t frame, const std::vector<CSceneObject *> &objects) const {
    Keyframe keyframe;
    for (CSceneObject *object : objects)
        if (object)
            keyframe.poses[object->serial] = PoseAt(frame, *object);
    return keyframe;
}

void CAnimation::AddMissingObjects(const std::vector<CSceneObject *> &objects) {
    for (CSceneObject *object : objects) {
        if (!object)
            continue;
        ObjectPose now = CaptureObjectPose(*object);
        for (Keyframe &keyframe : keyframes) {
            auto it = keyframe.poses.find(object->serial);
            // A figure whose bones were read after it joined keeps its placement, with its bones as they are.
            if (it == keyframe.poses.end())
                keyframe.poses.emplace(object->serial, now);
            else if (it->second.bones.size() != now.bones.size())
                it->second.bones = now.bones;
        }
    }
}

ObjectPose CAnimation::PoseAt(std::int32_t frame, CSceneObject &object) const {
    const FramePlace place = Locate(frame);
    const ObjectPose *from = FindPose(keyframes[static_cast<std::size_t>(place.keyframe)], object);
    if (!from)
        return CaptureObjectPose(object);
    ObjectPose pose = *from;
    if (place.kind == FrameKind::Between)
        if (const ObjectPose *to = FindPose(keyframes[static_cast<std::size_t>(place.next)], object))
            pose = InterpolatePose(object, *from, *to, place.t);
    pose.md2Frame = FollowedMd2Frame(object, from->md2Frame, place.sinceKeyframe);
    return pose;
}

void CAnimation::ShowFrame(std::int32_t frame, const std::vector<CSceneObject *> &objects) const {
    for (CSceneObject *object : objects) {
        if (!object)
            continue;
        // An object already in its pose is left alone: its bone matrices stay as they are.
        const ObjectPose pose = PoseAt(frame, *object);
        if (pose != CaptureObjectPose(*object))
            ApplyObjectPose(*object, pose);
    }
}

} // namespace anim
