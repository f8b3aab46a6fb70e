// Which keyframes the onion skin shows as ghosts around the frame shown.
#pragma once

#include "anim/Animation.h"

#include <cstdint>
#include <vector>

namespace anim {

// The frames of the keyframe before the one shown and of the next one, earlier first. On a
// keyframe's own frame the one before is the previous keyframe; on its hold or in-betweens it is
// that keyframe itself. A looping animation goes round from the last keyframe to the first; one
// that does not has no next keyframe after its last. A ghost on the frame shown is left out, as
// is the same keyframe twice.
std::vector<std::int32_t> OnionSkinFrames(const CAnimation &animation, std::int32_t frame);

} // namespace anim
