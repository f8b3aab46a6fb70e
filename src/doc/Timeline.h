// A document's animation in use: the frame shown, keyframe edits as steps, edits on in-betweens, playback.
#pragma once

#include "anim/Animation.h"
#include "anim/PlaybackClock.h"
#include "doc/undo/UndoNames.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSceneObject;
class CVorpelanDoc;

namespace doc {
class CSceneCommand;
} // namespace doc
class QTimer;

namespace doc {

// Hears of every change of one document's frame, frame list or playback (the main window's bars
// follow the active document's).
using TimelineListener = std::function<void()>;

// Milliseconds of a steady clock; tests install their own (null restores the steady clock).
using PlaybackClockFunction = std::int64_t (*)();
PlaybackClockFunction SetPlaybackClock(PlaybackClockFunction clock);

class CTimeline {
public:
    explicit CTimeline(CVorpelanDoc &document);
    ~CTimeline();
    CTimeline(const CTimeline &) = delete;
    CTimeline &operator=(const CTimeline &) = delete;

    std::int32_t CurrentFrame() const { return currentFrame; }
    std::int32_t FrameCount() const { return animation.FrameCount(); }
    anim::FramePlace CurrentPlace() const { return animation.Locate(currentFrame); }
    // The keyframe whose frame, hold or in-betweens the current frame is.
    std::int32_t CurrentKeyframe() const { return CurrentPlace().keyframe; }
    // The current segment's in-betweens: what the "Steps" box shows and edits.
    std::int32_t CurrentSteps() const { return animation.keyframes[static_cast<std::size_t>(CurrentKeyframe())].steps; }
    // "Frame 7 of 25 (between run1 and run2)" on an in-between, else "Keyframe run1".
    std::string FrameStatusText() const;

    // Puts every object into its pose at frame (held to the list) and tells the observer; draws
    // nothing. Objects no keyframe knows join every keyframe first, as they stand.
    void GoToFrame(std::int32_t frame);
    // GoToFrame, then every editor view of the document renders once, and the status bar says where.
    void ShowFrame(std::int32_t frame);
    void StepFrame(std::int32_t delta) { ShowFrame(currentFrame + delta); }

    // The Frames menu and the animation's settings: each change is one step.
    // A copy of the pose shown now, after the current keyframe.
    void AddKeyframe();
    bool CanDeleteKeyframe() const { return animation.CanDeleteKeyframe(); }
    void DeleteKeyframe();
    // The current keyframe's name and run (both checked by the caller; an empty run starts none),
    // hold and in-betweens to the next keyframe; the two-value form keeps its run and in-betweens.
    void SetKeyframeProperties(const std::string &name, std::int32_t hold, std::int32_t steps, const std::string &run);
    void SetKeyframeProperties(const std::string &name, std::int32_t hold);
    // The current segment's in-betweens (the current keyframe's count to the next).
    void SetSteps(std::int32_t steps);
    // The current keyframe starts the run name (checked by the caller; empty: it starts none), and
    // the status bar says how long the run is.
    void SetRun(const std::string &name);
    // Keyframe index's mark moves delta frames: the in-betweens before it and after it change (see
    // anim::PlanKeyframeMove); false when it cannot move that way.
    bool MoveKeyframe(std::int32_t index, std::int32_t delta);
    void SetLoopAndRate(bool loop, std::int32_t rate);
    // "adds 9 frames back to frame1": what Loop does, or would do, to the length.
    std::string LoopEffectText() const;
    // "Loop on: it adds 9 frames back to frame1, 10 frames in all", or "Loop off: 11 frames in all".
    std::string LoopStatusText() const;
    // Quake II's player frames as 20 runs, every keyframe of the pose shown now; no loop. The
    // status bar says what came.
    void ApplyPlayerTemplate();

    // An edit of poses begins: playback ends; on an in-between a keyframe is inserted there and
    // shown (the status bar says so). Once per edit; Keyframed or DropPendingEdit ends it.
    void BeginPoseEdit();
    // The step that records an edit of the scene, about to be pushed: one that changes poses is
    // tagged with its keyframe, and the keyframe an edit begun on an in-between inserted becomes
    // its child step.
    CSceneCommand *Keyframed(CSceneCommand *step);
    // After a step changed the scene one way or the other: a tagged step's values go into its
    // keyframe too, and its frame is shown.
    void OnStepApplied(CSceneCommand &step, bool forward);
    // The edit changed nothing: a keyframe it inserted goes again.
    void DropPendingEdit();

    // Playback at the animation's rate from the current frame (from the first when the last is
    // shown and the animation does not loop); one frame, one render per view.
    void StartPlayback();
    void StopPlayback();
    void TogglePlayback();
    bool IsPlaying() const { return playing; }
    // The timer's tick: the frame for now, shown if it is another one; the end stops a run that does not loop.
    void PlaybackTick();

    // The document's contents went: one keyframe of the scene as it stands, the first frame.
    void Reset();
    // A scene was opened: its animation, showing frame (held to the list).
    void Restore(anim::CAnimation opened, std::int32_t frame);
    // The document's objects in their order.
    std::vector<CSceneObject *> Objects() const;
    // listener hears of every change from now on, for as long as the answer is kept: dropping it
    // (or the document going first) ends the listening.
    std::shared_ptr<TimelineListener> Listen(TimelineListener listener);
    // Tells every listener.
    void Notify();

    anim::CAnimation animation;

private:
    struct PendingEdit {
        bool active = false;
        bool inserted = false;
        std::int32_t keyframe = 0;
        std::int32_t editFrame = 0;   // where the edit happens (the inserted keyframe's frame)
        std::int32_t returnFrame = 0; // where it began
    };

    void RenderViews();
    // One step that gives the current keyframe these values (none when they stand already).
    void ChangeCurrentKeyframe(StepName stepName, const std::string &name, std::int32_t hold, std::int32_t steps,
                               const std::string &run);
    bool ValidKeyframe(std::int32_t index) const;

    CVorpelanDoc &document;
    std::int32_t currentFrame = 0;
    PendingEdit pending;
    bool playing = false;
    anim::CPlaybackClock clock;
    std::unique_ptr<QTimer> timer;
    std::vector<std::weak_ptr<TimelineListener>> listeners;
};

} // namespace doc
