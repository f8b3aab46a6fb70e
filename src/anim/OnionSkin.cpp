// The onion skin's keyframes: the one before the frame shown and the next one.
#include "anim/OnionSkin.h"

namespace anim {

std::vector<std::int32_t> OnionSkinFrames(const CAnimation &animation, std::int32_t frame) {
    const std::int32_t count = animation.KeyframeCount();
    const FramePlace place = animation.Locate(frame);
    const std::int32_t shown = animation.FirstFrameOf(place.keyframe) + place.sinceKeyframe;
    const bool onKeyframe = place.kind == FrameKind::Keyframe && place.sinceKeyframe == 0;
    std::int32_t before = onKeyframe ? place.keyframe - 1 : place.keyframe;
    std::int32_t after = place.keyframe + 1;
    if (animation.loop) {
        before = (before + count) % count;
        after %= count;
    }
    std::vector<std::int32_t> frames;
    for (const std::int32_t keyframe : {before, after}) {
        if (keyframe < 0 || keyframe >= count)
            continue;
        const std::int32_t ghost = animation.FirstFrameOf(keyframe);
        if (ghost != shown && (frames.empty() || frames.back() != ghost))
            frames.push_back(ghost);
    }
    return frames;
}

} // namespace anim
