// Base of every undo step: applies its change one way or the other, then lets the document show it.
#pragma once

#include <QUndoCommand>

#include <cstdint>
#include <string>

class CVorpelanDoc;

namespace anim {
class CAnimation;
struct Keyframe;
} // namespace anim

namespace doc {

// A step stores the values it changed, before and after, never a copy of the scene. The stack
// calls redo() once when the step is pushed: steps recorded after the change (a drag) just set
// the values they already hold. Child steps (a keyframe the edit inserted) come first on a redo
// and last on an undo.
class CSceneCommand : public QUndoCommand {
public:
    CSceneCommand(CVorpelanDoc &document, const std::string &name);

    void undo() final;
    void redo() final;

    // What the step does to the keyframes, which the timeline asks instead of the kind of step.
    // A keyframe holds what it changed: the timeline tags it with the keyframe it is made on.
    virtual bool ChangesPoses() const { return false; }
    // The frame shown depends on what it changed (an object's "follow MD2 frames" setting).
    virtual bool ChangesFrameShown() const { return false; }
    // Writes the values after the step (forward) or before it into keyframe's poses.
    virtual void WritePoses(anim::CAnimation &animation, std::int32_t keyframe, bool forward) const;
    // When it is pushed onto held: values to undo to that the keyframe holds rather than the scene.
    virtual void TakeHeldValues(const anim::Keyframe &held);

    // The keyframe a step that changes poses was made on; the document's timeline sets it when the
    // step is pushed and writes the step's values into it after each change.
    struct KeyframeTag {
        std::int32_t keyframe = -1; // none: the step changes no keyframe
        std::int32_t editFrame = 0;
    };
    KeyframeTag keyframeTag;

protected:
    // Sets the scene to the state after the step (forward) or before it.
    virtual void Apply(bool forward) = 0;

    CVorpelanDoc &document;
};

} // namespace doc
