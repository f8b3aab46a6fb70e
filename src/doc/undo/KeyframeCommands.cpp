// Animation steps: each sets the animation one way or the other, then shows the frame it concerns.
#include "doc/undo/KeyframeCommands.h"

#include "anim/Retiming.h"
#include "doc/VorpelanDoc.h"

#include <algorithm>
#include <utility>

namespace doc {

namespace {

// Undo steps that change the timeline's animation and choose the frame shown afterwards. They
// address single keyframes by index, which is checked or clamped against the list as it stands
// when the step runs. The list, properties, settings and layout steps store what both directions
// need, while CInsertedKeyframeStep is a child of another command and tracks in inList whether its
// keyframe is there.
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
    // Equal flags mean that the keyframe goes in: an insertion done, or a deletion (insert false)
    // undone (forward false). The two other combinations take it out.
    if (insert == forward) {
        // An index past the end appends: 7 in a list of 5 becomes 5.
        const std::int32_t at = std::clamp(index, 0, animation.KeyframeCount());
        animation.keyframes.insert(animation.keyframes.begin() + at, keyframe);
        timeline.GoToFrame(forward ? animation.FirstFrameOf(at) : frameBefore);
        return;
    }
    if (!ValidIndex(animation, index) || !animation.CanDeleteKeyframe())
        return;
    animation.keyframes.erase(animation.keyframes.begin() + index);
    // Deleting the last keyframe leaves index past the end, so the new last one is shown: index 4
    // of 5 gives min(4, 3) = 3.
    timeline.GoToFrame(forward ? animation.FirstFrameOf(std::min(index, animation.KeyframeCount() - 1)) : frameBefore);
}

// Passing edit to QUndoCommand makes this step its child, owned and deleted by it. The keyframe is
// copied from the list now, for redo to hand to SplitSegmentAt.
CInsertedKeyframeStep::CInsertedKeyframeStep(CVorpelanDoc &document, std::int32_t keyframe, std::int32_t editFrame,
                                             std::int32_t returnFrame, QUndoCommand *edit)
    : QUndoCommand(edit), document(document), keyframe(keyframe), editFrame(editFrame), returnFrame(returnFrame) {
    const anim::CAnimation &animation = document.timeline.animation;
    if (ValidIndex(animation, keyframe))
        inserted = animation.keyframes[static_cast<std::size_t>(keyframe)];
}

void CInsertedKeyframeStep::redo() {
    // inList starts true, so the redo that Qt runs when a command is pushed does not split the
    // segment a second time.
    if (inList)
        return;
    anim::SplitSegmentAt(document.timeline.animation, editFrame, inserted);
    inList = true;
}

void CInsertedKeyframeStep::undo() {
    // If the join fails, inList stays true and the next redo leaves the list alone.
    if (!inList || !anim::JoinWithSegmentBefore(document.timeline.animation, keyframe))
        return;
    inList = false;
    document.timeline.GoToFrame(returnFrame);
}

// Only these four fields are taken; a keyframe's poses are no part of a properties step and stay
// as they are.
KeyframeValues KeyframeValues::Of(const anim::Keyframe &keyframe) {
    return {keyframe.name, keyframe.hold, keyframe.steps, keyframe.run};
}

bool KeyframeValues::operator==(const KeyframeValues &other) const {
    return name == other.name && hold == other.hold && steps == other.steps && run == other.run;
}

CKeyframePropertiesCommand::CKeyframePropertiesCommand(CVorpelanDoc &document, const std::string &name,
                                                       std::vector<Change> changes, std::int32_t shown)
    : CChangeValueCommand(document, name, std::move(changes)), shown(shown) {}

void CKeyframePropertiesCommand::SetValue(const Change &change, const Values &values) {
    anim::CAnimation &animation = document.timeline.animation;
    if (!ValidIndex(animation, change.index))
        return;
    anim::Keyframe &keyframe = animation.keyframes[static_cast<std::size_t>(change.index)];
    keyframe.name = values.name;
    keyframe.hold = values.hold;
    keyframe.steps = values.steps;
    keyframe.run = values.run;
}

void CKeyframePropertiesCommand::AfterSetValues() {
    CTimeline &timeline = document.timeline;
    // Looked up once the values are set, so that the frame is counted with the new holds and
    // in-between counts.
    timeline.GoToFrame(timeline.animation.FirstFrameOf(shown));
}

CAnimationSettingsCommand::CAnimationSettingsCommand(CVorpelanDoc &document, const std::string &name,
                                                     std::int32_t keyframe, Values before, Values after)
    : CChangeValueCommand(document, name, {{&document.timeline.animation, before, after}}), keyframe(keyframe) {}

void CAnimationSettingsCommand::SetValue(const AnimationSettingsChange &change, const Values &values) {
    change.animation->loop = values.loop;
    change.animation->rate = values.rate;
}

void CAnimationSettingsCommand::AfterSetValues() {
    CTimeline &timeline = document.timeline;
    timeline.GoToFrame(timeline.animation.FirstFrameOf(keyframe));
}

CKeyframeLayoutCommand::CKeyframeLayoutCommand(CVorpelanDoc &document, const std::string &name, Layout before,
                                               Layout after)
    : CChangeValueCommand(document, name, {{&document.timeline.animation, std::move(before), std::move(after)}}) {}

void CKeyframeLayoutCommand::SetValue(const KeyframeLayoutChange &change, const Layout &layout) {
    // An animation needs at least one keyframe, so an empty layout changes nothing, not even the
    // loop or the frame.
    if (layout.keyframes.empty())
        return;
    change.animation->keyframes = layout.keyframes;
    change.animation->loop = layout.loop;
    // The frame belongs to the layout just set, so before and after can each show their own.
    document.timeline.GoToFrame(layout.frame);
}

} // namespace doc
