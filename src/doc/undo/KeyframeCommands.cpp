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
    timeline.GoToFrame(forward ? animation.FirstFrameOf(std::min(index, animation.KeyframeCount() - 1)) : frameBefore);
}

CKeyframePropertiesCommand::Values CKeyframePropertiesCommand::Values::Of(const anim::Keyframe &keyframe) {
    return {keyframe.name, keyframe.hold, keyframe.steps, keyframe.run};
}

bool CKeyframePropertiesCommand::Values::operator==(const Values &other) const {
    return name == other.name && hold == other.hold && steps == other.steps && run == other.run;
}

CKeyframePropertiesCommand::CKeyframePropertiesCommand(CVorpelanDoc &document, const std::string &name,
                                                       std::vector<Change> changes, std::int32_t shown)
    : CSceneCommand(document, name), changes(std::move(changes)), shown(shown) {}

void CKeyframePropertiesCommand::Apply(bool forward) {
    CTimeline &timeline = document.timeline;
    for (const Change &change : changes) {
        if (!ValidIndex(timeline.animation, change.index))
            continue;
        anim::Keyframe &keyframe = timeline.animation.keyframes[static_cast<std::size_t>(change.index)];
        const Values &values = forward ? change.after : change.before;
        keyframe.name = values.name;
        keyframe.hold = values.hold;
        keyframe.steps = values.steps;
        keyframe.run = values.run;
    }
    timeline.GoToFrame(timeline.animation.FirstFrameOf(shown));
}

CAnimationSettingsCommand::CAnimationSettingsCommand(CVorpelanDoc &document, const std::string &name,
                                                     std::int32_t keyframe, Values before, Values after)
    : CSceneCommand(document, name), keyframe(keyframe), before(before), after(after) {}

void CAnimationSettingsCommand::Apply(bool forward) {
    CTimeline &timeline = document.timeline;
    const Values &values = forward ? after : before;
    timeline.animation.loop = values.loop;
    timeline.animation.rate = values.rate;
    timeline.GoToFrame(timeline.animation.FirstFrameOf(keyframe));
}

CKeyframeLayoutCommand::CKeyframeLayoutCommand(CVorpelanDoc &document, const std::string &name, Layout before,
                                               Layout after)
    : CSceneCommand(document, name), before(std::move(before)), after(std::move(after)) {}

void CKeyframeLayoutCommand::Apply(bool forward) {
    const Layout &layout = forward ? after : before;
    if (layout.keyframes.empty())
        return;
    CTimeline &timeline = document.timeline;
    timeline.animation.keyframes = layout.keyframes;
    timeline.animation.loop = layout.loop;
    timeline.GoToFrame(layout.frame);
}

} // namespace doc
