// Edits of the frame list that keep frame numbers: an in-between made a keyframe, and a keyframe moved between its
// neighbours.
#pragma once

#include "anim/Animation.h"

#include <cstdint>

namespace anim {

// When frame is an in-between, keyframe goes in there (its hold 0) and the segment splits: the
// frames before it keep their in-betweens, it takes the rest, so every frame keeps its number and
// the length stays. Answers the new keyframe's index, or -1 (and changes nothing) on a keyframe
// or a hold.
std::int32_t SplitSegmentAt(CAnimation &animation, std::int32_t frame, Keyframe keyframe);

// The inverse: keyframe index (not the first) goes, its frames joining the segment before it as
// in-betweens (held to 99). False when there is no such keyframe.
bool JoinWithSegmentBefore(CAnimation &animation, std::int32_t index);

// The in-between counts on both sides of keyframe index after its mark moves delta frames: the
// segment before it takes delta more, its own delta fewer (the last keyframe of an animation that
// does not loop has no segment after it: only the one before changes, and so does the length).
// Both stay within 0 to 99; the first keyframe does not move.
struct KeyframeMove {
    std::int32_t delta = 0;       // what could be applied: 0 when nothing moves
    std::int32_t stepsBefore = 0; // the segment before's new count
    std::int32_t stepsAfter = 0;  // the keyframe's own new count
};
KeyframeMove PlanKeyframeMove(const CAnimation &animation, std::int32_t index, std::int32_t delta);

} // namespace anim
