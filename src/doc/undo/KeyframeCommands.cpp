// Animation steps: each sets the animation one way or the other, then shows the frame it concerns.
#include "doc/undo/KeyframeCommands.h"

#include "doc/VorpelanDoc.h"

#include <algorithm>
#include <utility>

namespace doc {

namespace {

bool ValidIndex(const anim::CAnimation &animation, std::int32_t index) {
    return index >= 0 && index < animation.KeyframeCount();
}

} // namespace

CKeyframeListCommand::CKeyframeListCommand(CVorpelanDoc &document, const std::string &name, bool insert,
                                           std::int32_t index, anim::Keyframe keyframe, std::int32_t frameBefore)
    : CSceneCommand(document, name), insert(insert), index(index), keyframe(std::move(keyframe)),
      frameBefore(frameBefore) {}

void CKeyframeListCommand::Apply(bool forward) {
    CTimeline &timeline = document.timeline;
    anim::CAnimation &animation = timeline.animation;
    if (insert == forward) {
        const std::int32_t at = std::clamp(index, 0, animation.KeyframeCount());
        animation.keyframes.insert(animation.keyframes.begin() + at, keyframe);
        timeline.GoToFrame(forward ? animation.FirstFrameOf(at) : frameBefore);
        return;
    }
    if (!ValidIndex(animation, index) || !animation.CanDeleteKeyframe())
        return;
    animation.keyframes.erase(animation.keyframes.begin() + index);
    timeline.GoToFrame(forward ? animation.FirstFrameOf(std::min(index, animation.KeyframeCount() - 1))
                               : frameBefore);
}

CKeyframePropertiesCommand::CKeyframePropertiesCommand(CVorpelanDoc &document, const std::string &name,
                                                       std::int32_t index, Values before, Values after)
    : CSceneCommand(document, name), index(index), before(std::move(before)), after(std::move(after)) {}

void CKeyframePropertiesCommand::Apply(bool forward) {
    CTimeline &timeline = document.timeline;
    if (!ValidIndex(timeline.animation, index))
        return;
    anim::Keyframe &keyframe = timeline.animation.keyframes[static_cast<std::size_t>(index)];
    const Values &values = forward ? after : before;
    keyframe.name = values.name;
    keyframe.hold = values.hold;
    timeline.GoToFrame(timeline.animation.FirstFrameOf(index));
}

CAnimationSettingsCommand::CAnimationSettingsCommand(CVorpelanDoc &document, const std::string &name,
                                                     std::int32_t keyframe, Values before, Values after)
    : CSceneCommand(document, name), keyframe(keyframe), before(before), after(after) {}

void CAnimationSettingsCommand::Apply(bool forward) {
    CTimeline &timeline = document.timeline;
    const Values &values = forward ? after : before;
    timeline.animation.steps = values.steps;
    timeline.animation.loop = values.loop;
    timeline.animation.rate = values.rate;
    timeline.GoToFrame(timeline.animation.FirstFrameOf(keyframe));
}

} // namespace doc
