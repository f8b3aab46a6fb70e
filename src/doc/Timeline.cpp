// The document's timeline: frames shown in every view, keyframe steps, edits on in-betweens, the play timer.
#include "doc/Timeline.h"

#include "anim/FrameRuns.h"
#include "anim/PlayerTemplate.h"
#include "anim/Retiming.h"
#include "doc/CurrentContextKeeper.h"
#include "doc/EditorViewBase.h"
#include "doc/VorpelanDoc.h"
#include "doc/undo/KeyframeCommands.h"
#include "doc/undo/SceneCommand.h"
#include "doc/undo/UndoNames.h"
#include "fw/core/StatusText.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "res/ResourceIds.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace doc {

namespace {

std::int64_t SteadyClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

PlaybackClockFunction playbackClock = nullptr;

std::int64_t PlaybackNow() { return playbackClock ? playbackClock() : SteadyClockMs(); }

} // namespace

PlaybackClockFunction SetPlaybackClock(PlaybackClockFunction clock) { return std::exchange(playbackClock, clock); }

CTimeline::CTimeline(CVorpelanDoc &document) : document(document), timer(std::make_unique<QTimer>()) {
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this] { PlaybackTick(); });
}

CTimeline::~CTimeline() { timer->stop(); }

std::vector<CSceneObject *> CTimeline::Objects() const {
    std::vector<CSceneObject *> objects;
    for (CSceneObject *object : document.objects)
        if (object)
            objects.push_back(object);
    return objects;
}

std::shared_ptr<TimelineListener> CTimeline::Listen(TimelineListener listener) {
    auto kept = std::make_shared<TimelineListener>(std::move(listener));
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [](const std::weak_ptr<TimelineListener> &l) { return l.expired(); }),
                    listeners.end());
    listeners.push_back(kept);
    return kept;
}

void CTimeline::Notify() {
    // A listener may start or stop listening while it hears: the ones listening now hear.
    const std::vector<std::weak_ptr<TimelineListener>> now = listeners;
    for (const std::weak_ptr<TimelineListener> &weak : now)
        if (const std::shared_ptr<TimelineListener> listener = weak.lock())
            (*listener)();
}

std::string CTimeline::FrameStatusText() const {
    const anim::FramePlace place = CurrentPlace();
    const std::string &name = animation.keyframes[static_cast<std::size_t>(place.keyframe)].name;
    if (place.kind != anim::FrameKind::Between)
        return fw::Format(fw::LoadString(IDS_FRAME_KEYFRAME).c_str(), name.c_str());
    const std::string &next = animation.keyframes[static_cast<std::size_t>(place.next)].name;
    return fw::Format(fw::LoadString(IDS_FRAME_BETWEEN).c_str(), currentFrame + 1, FrameCount(), name.c_str(),
                      next.c_str());
}

void CTimeline::GoToFrame(std::int32_t frame) {
    const std::vector<CSceneObject *> objects = Objects();
    animation.AddMissingObjects(objects);
    currentFrame = std::clamp(frame, 0, std::max(FrameCount() - 1, 0));
    animation.ShowFrame(currentFrame, objects);
    Notify();
}

void CTimeline::RenderViews() {
    for (CView *view : document.GetViews()) {
        if (!view || !view->IsKindOf(FW_RUNTIME_CLASS(CEditorViewBase)))
            continue;
        auto *editor = static_cast<CEditorViewBase *>(view);
        CCurrentContextKeeper keeper;
        if (editor->MakeCurrent())
            editor->Render();
        keeper.Restore();
    }
}

void CTimeline::ShowFrame(std::int32_t frame) {
    GoToFrame(frame);
    RenderViews();
    fw::SetStatusText(FrameStatusText());
}

void CTimeline::AddKeyframe() {
    StopPlayback();
    const std::vector<CSceneObject *> objects = Objects();
    animation.AddMissingObjects(objects);
    anim::Keyframe keyframe = animation.KeyframeAt(currentFrame, objects);
    keyframe.name = anim::DefaultKeyframeName(animation.keyframes);
    keyframe.steps = animation.keyframes[static_cast<std::size_t>(CurrentKeyframe())].steps;
    document.PushStep(new CKeyframeListCommand(document, StepText(StepName::AddKeyframe), true, CurrentKeyframe() + 1,
                                               std::move(keyframe), currentFrame));
}

void CTimeline::DeleteKeyframe() {
    StopPlayback();
    if (!CanDeleteKeyframe())
        return;
    const std::int32_t index = CurrentKeyframe();
    document.PushStep(new CKeyframeListCommand(document, StepText(StepName::DeleteKeyframe), false, index,
                                               animation.keyframes[static_cast<std::size_t>(index)], currentFrame));
}

void CTimeline::SetKeyframeProperties(const std::string &name, std::int32_t hold, std::int32_t steps,
                                      const std::string &run) {
    ChangeCurrentKeyframe(StepName::KeyframeProperties, name, hold, steps, run);
}

void CTimeline::SetKeyframeProperties(const std::string &name, std::int32_t hold) {
    const anim::Keyframe &keyframe = animation.keyframes[static_cast<std::size_t>(CurrentKeyframe())];
    ChangeCurrentKeyframe(StepName::KeyframeProperties, name, hold, keyframe.steps, keyframe.run);
}

void CTimeline::SetSteps(std::int32_t steps) {
    const anim::Keyframe &keyframe = animation.keyframes[static_cast<std::size_t>(CurrentKeyframe())];
    ChangeCurrentKeyframe(StepName::AnimationSettings, keyframe.name, keyframe.hold, steps, keyframe.run);
}

void CTimeline::SetRun(const std::string &name) {
    const std::int32_t index = CurrentKeyframe();
    const anim::Keyframe keyframe = animation.keyframes[static_cast<std::size_t>(index)];
    ChangeCurrentKeyframe(StepName::NewRun, keyframe.name, keyframe.hold, keyframe.steps, name);
    if (name.empty()) {
        fw::SetStatusText(fw::Format(fw::LoadString(IDS_RUN_CLEARED).c_str(), keyframe.name.c_str()));
        return;
    }
    for (const anim::FrameRun &run : anim::FrameRuns(animation))
        if (run.keyframe == index)
            fw::SetStatusText(fw::Format(fw::LoadString(IDS_RUN_STARTED).c_str(), name.c_str(), keyframe.name.c_str(),
                                         run.frameCount));
}

void CTimeline::ChangeCurrentKeyframe(StepName stepName, const std::string &name, std::int32_t hold, std::int32_t steps,
                                      const std::string &run) {
    StopPlayback();
    const std::int32_t index = CurrentKeyframe();
    using Values = CKeyframePropertiesCommand::Values;
    const Values before = Values::Of(animation.keyframes[static_cast<std::size_t>(index)]);
    const Values after = {name, std::clamp(hold, anim::kMinHold, anim::kMaxHold),
                          std::clamp(steps, anim::kMinSteps, anim::kMaxSteps), run};
    if (before == after)
        return;
    document.PushStep(new CKeyframePropertiesCommand(document, StepText(stepName), {{index, before, after}}, index));
}

bool CTimeline::MoveKeyframe(std::int32_t index, std::int32_t delta) {
    StopPlayback();
    const anim::KeyframeMove move = anim::PlanKeyframeMove(animation, index, delta);
    if (move.delta == 0)
        return false;
    using Values = CKeyframePropertiesCommand::Values;
    const Values before = Values::Of(animation.keyframes[static_cast<std::size_t>(index - 1)]);
    const Values own = Values::Of(animation.keyframes[static_cast<std::size_t>(index)]);
    Values beforeAfter = before;
    beforeAfter.steps = move.stepsBefore;
    Values ownAfter = own;
    ownAfter.steps = move.stepsAfter;
    document.PushStep(new CKeyframePropertiesCommand(
        document, StepText(StepName::MoveKeyframe), {{index - 1, before, beforeAfter}, {index, own, ownAfter}}, index));
    return true;
}

void CTimeline::SetLoopAndRate(bool loop, std::int32_t rate) {
    const std::int32_t newRate = std::clamp(rate, anim::kMinRate, anim::kMaxRate);
    if (loop == animation.loop && newRate == animation.rate)
        return;
    const CAnimationSettingsCommand::Values before = {animation.loop, animation.rate};
    const CAnimationSettingsCommand::Values after = {loop, newRate};
    document.PushStep(new CAnimationSettingsCommand(document, StepText(StepName::AnimationSettings), CurrentKeyframe(),
                                                    before, after));
    if (before.loop != after.loop)
        fw::SetStatusText(LoopStatusText());
}

std::string CTimeline::LoopStatusText() const {
    if (!animation.loop)
        return fw::Format(fw::LoadString(IDS_LOOP_OFF_STATUS).c_str(), FrameCount());
    return fw::Format(fw::LoadString(IDS_LOOP_ON_STATUS).c_str(), LoopEffectText().c_str(), FrameCount());
}

std::string CTimeline::LoopEffectText() const {
    return fw::Format(fw::LoadString(IDS_LOOP_EFFECT).c_str(), animation.LoopFrames(),
                      animation.keyframes.front().name.c_str());
}

void CTimeline::ApplyPlayerTemplate() {
    StopPlayback();
    const std::vector<CSceneObject *> objects = Objects();
    animation.AddMissingObjects(objects);
    CKeyframeLayoutCommand::Layout before{animation.keyframes, animation.loop, currentFrame};
    CKeyframeLayoutCommand::Layout after{anim::PlayerTemplateKeyframes(animation.KeyframeAt(currentFrame, objects)),
                                         false, 0};
    document.PushStep(
        new CKeyframeLayoutCommand(document, StepText(StepName::PlayerTemplate), std::move(before), std::move(after)));
    fw::SetStatusText(fw::Format(fw::LoadString(IDS_PLAYER_TEMPLATE_DONE).c_str(), FrameCount(),
                                 static_cast<int>(anim::FrameRuns(animation).size())));
}

void CTimeline::BeginPoseEdit() {
    StopPlayback();
    if (pending.active)
        return;
    pending = PendingEdit{true, false, CurrentKeyframe(), currentFrame, currentFrame};
    const anim::FramePlace place = CurrentPlace();
    if (place.kind != anim::FrameKind::Between)
        return;
    const std::vector<CSceneObject *> objects = Objects();
    animation.AddMissingObjects(objects);
    // The segment splits there: every frame keeps its number, and the objects show that pose already.
    const std::int32_t index =
        anim::SplitSegmentAt(animation, currentFrame, animation.KeyframeAt(currentFrame, objects));
    if (index < 0)
        return;
    pending.inserted = true;
    pending.keyframe = index;
    GoToFrame(currentFrame);
    pending.editFrame = currentFrame;
    fw::SetStatusText(fw::Format(fw::LoadString(IDS_KEYFRAME_INSERTED).c_str(),
                                 animation.keyframes[static_cast<std::size_t>(index)].name.c_str(), currentFrame + 1,
                                 FrameCount()));
}

CSceneCommand *CTimeline::Keyframed(CSceneCommand *step) {
    if (!step->ChangesPoses()) {
        DropPendingEdit();
        return step;
    }
    BeginPoseEdit();
    const PendingEdit edit = std::exchange(pending, PendingEdit{});
    step->keyframeTag = {edit.keyframe, edit.editFrame};
    if (!ValidKeyframe(edit.keyframe))
        return step;
    if (edit.inserted)
        new CInsertedKeyframeStep(document, edit.keyframe, edit.editFrame, edit.returnFrame, step);
    step->TakeHeldValues(animation.keyframes[static_cast<std::size_t>(edit.keyframe)]);
    return step;
}

bool CTimeline::ValidKeyframe(std::int32_t index) const { return index >= 0 && index < animation.KeyframeCount(); }

void CTimeline::OnStepApplied(CSceneCommand &step, bool forward) {
    const CSceneCommand::KeyframeTag &tag = step.keyframeTag;
    if (tag.keyframe < 0) {
        // No keyframe changes, but the frame shown may step through other MD2 frames now.
        if (step.ChangesFrameShown())
            GoToFrame(currentFrame);
        return;
    }
    animation.AddMissingObjects(Objects());
    if (!ValidKeyframe(tag.keyframe))
        return;
    step.WritePoses(animation, tag.keyframe, forward);
    GoToFrame(tag.editFrame);
}

void CTimeline::DropPendingEdit() {
    const PendingEdit edit = std::exchange(pending, PendingEdit{});
    if (!edit.active || !edit.inserted || !anim::JoinWithSegmentBefore(animation, edit.keyframe))
        return;
    GoToFrame(edit.returnFrame);
}

void CTimeline::StartPlayback() {
    if (FrameCount() <= 1)
        return;
    if (!animation.loop && currentFrame >= FrameCount() - 1)
        currentFrame = 0;
    clock.Start(PlaybackNow(), currentFrame, FrameCount(), animation.rate, animation.loop);
    playing = true;
    timer->start(clock.FrameIntervalMs());
    ShowFrame(currentFrame);
}

void CTimeline::StopPlayback() {
    if (!playing)
        return;
    playing = false;
    timer->stop();
    Notify();
}

void CTimeline::TogglePlayback() {
    if (playing)
        StopPlayback();
    else
        StartPlayback();
}

void CTimeline::PlaybackTick() {
    if (!playing)
        return;
    const std::int32_t frame = clock.FrameAt(PlaybackNow());
    if (frame != currentFrame)
        ShowFrame(frame);
    if (clock.Finished())
        StopPlayback();
}

void CTimeline::Restore(anim::CAnimation opened, std::int32_t frame) {
    StopPlayback();
    pending = PendingEdit{};
    animation = std::move(opened);
    GoToFrame(frame);
}

void CTimeline::Reset() {
    StopPlayback();
    pending = PendingEdit{};
    animation = anim::CAnimation();
    currentFrame = 0;
    Notify();
}

} // namespace doc
