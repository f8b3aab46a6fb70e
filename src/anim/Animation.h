// The animation: its keyframes, the frame list they make with holds and in-betweens, and the pose at a frame.
#pragma once

#include "anim/Keyframe.h"
#include "anim/KeyframeRules.h"

#include <cstdint>
#include <vector>

class CSceneObject;

namespace anim {

enum class FrameKind { Keyframe, Hold, Between };

// Where a frame of the list stands.
struct FramePlace {
    std::int32_t keyframe = 0; // the keyframe at or before the frame
    std::int32_t next = 0;     // Between: the keyframe it leads to (the first, past the last)
    FrameKind kind = FrameKind::Keyframe;
    std::int32_t sinceKeyframe = 0; // frames after the keyframe's own
    double t = 0.0;                 // Between: how far from keyframe to next, step / (its steps + 1)
};

// Each keyframe's frame, then its hold, then its own count of in-betweens towards the next
// keyframe; the last keyframe has in-betweens after it only when the animation loops. Never
// without a keyframe.
class CAnimation {
public:
    // One keyframe, "frame1", that knows no object yet.
    CAnimation();

    std::int32_t FrameCount() const;
    // frame is held to the list's range.
    FramePlace Locate(std::int32_t frame) const;
    std::int32_t FirstFrameOf(std::int32_t keyframe) const;
    // Frames from keyframe index's own frame up to the next keyframe's (the end, after the last).
    std::int32_t SpanOf(std::int32_t index) const;
    std::int32_t KeyframeCount() const { return static_cast<std::int32_t>(keyframes.size()); }
    // The frames Loop adds: the last keyframe's in-betweens back to the first.
    std::int32_t LoopFrames() const;
    // Every segment takes steps in-betweens (held to 0 to 99), as files with one count for all had it.
    void SetStepsEverywhere(std::int32_t steps);

    // Inserts keyframe after index after (-1: at the front), named by default when its name is
    // empty; answers its index.
    std::int32_t InsertKeyframe(std::int32_t after, Keyframe keyframe);
    // The last keyframe left cannot go.
    bool CanDeleteKeyframe() const { return keyframes.size() > 1; }
    bool DeleteKeyframe(std::int32_t index);

    // Every object's pose as it stands now into keyframe index; the MD2 frames it holds stay.
    void CaptureInto(std::int32_t index, const std::vector<CSceneObject *> &objects);
    // The pose keyframe index holds for object, or null when it holds none (or there is no such keyframe).
    ObjectPose *PoseOf(std::int32_t index, const CSceneObject *object);
    // The MD2 frame keyframe index holds for object.
    void SetMd2Frame(std::int32_t index, CSceneObject &object, std::int32_t md2Frame);
    // An unnamed keyframe holding every object's pose at frame (an in-between's included).
    Keyframe KeyframeAt(std::int32_t frame, const std::vector<CSceneObject *> &objects) const;
    // Objects a keyframe does not know yet (or knows with another bone count) join it as they stand.
    void AddMissingObjects(const std::vector<CSceneObject *> &objects);
    // The pose of object at frame: a keyframe's own pose on its frame and its hold, the
    // interpolated pose in between. An object no keyframe knows answers its pose as it stands.
    ObjectPose PoseAt(std::int32_t frame, CSceneObject &object) const;
    // Puts every object not in its pose at frame into it.
    void ShowFrame(std::int32_t frame, const std::vector<CSceneObject *> &objects) const;

    std::vector<Keyframe> keyframes;
    bool loop = false;
    std::int32_t rate = kDefaultRate;
};

} // namespace anim
