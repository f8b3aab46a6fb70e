// Splitting and joining segments, and moving a keyframe between its neighbours, frame numbers kept.
#include "anim/Retiming.h"

#include <algorithm>

namespace anim {

std::int32_t SplitSegmentAt(CAnimation &animation, std::int32_t frame, Keyframe keyframe) {
    if (frame < 0 || frame >= animation.FrameCount())
        return -1;
    const FramePlace place = animation.Locate(frame);
    if (place.kind != FrameKind::Between)
        return -1;
    Keyframe &before = animation.keyframes[static_cast<std::size_t>(place.keyframe)];
    // The in-between's place in its segment, 1 for the first.
    const std::int32_t step = place.sinceKeyframe - std::max(before.hold, 0);
    keyframe.hold = 0;
    keyframe.steps = before.steps - step;
    before.steps = step - 1;
    return animation.InsertKeyframe(place.keyframe, std::move(keyframe));
}

bool JoinWithSegmentBefore(CAnimation &animation, std::int32_t index) {
    if (index <= 0 || index >= animation.KeyframeCount())
        return false;
    const Keyframe &gone = animation.keyframes[static_cast<std::size_t>(index)];
    Keyframe &before = animation.keyframes[static_cast<std::size_t>(index - 1)];
    const std::int32_t joined = before.steps + 1 + std::max(gone.hold, 0) + std::max(gone.steps, 0);
    before.steps = std::min(joined, kMaxSteps);
    return animation.DeleteKeyframe(index);
}

KeyframeMove PlanKeyframeMove(const CAnimation &animation, std::int32_t index, std::int32_t delta) {
    KeyframeMove move;
    if (index <= 0 || index >= animation.KeyframeCount())
        return move;
    const Keyframe &before = animation.keyframes[static_cast<std::size_t>(index - 1)];
    const Keyframe &keyframe = animation.keyframes[static_cast<std::size_t>(index)];
    const bool segmentAfter = index + 1 < animation.KeyframeCount() || animation.loop;
    std::int32_t low = kMinSteps - before.steps;
    std::int32_t high = kMaxSteps - before.steps;
    if (segmentAfter) {
        low = std::max(low, keyframe.steps - kMaxSteps);
        high = std::min(high, keyframe.steps - kMinSteps);
    }
    move.delta = std::clamp(delta, std::min(low, 0), std::max(high, 0));
    move.stepsBefore = before.steps + move.delta;
    move.stepsAfter = segmentAfter ? keyframe.steps - move.delta : keyframe.steps;
    return move;
}

} // namespace anim
