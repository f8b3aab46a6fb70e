// Base of every undo step: applies its change one way or the other, then lets the document show it.
#pragma once

#include "anim/Keyframe.h"

#include <QUndoCommand>

#include <cstdint>
#include <memory>
#include <string>

class CVorpelanDoc;

namespace doc {

// A step stores the values it changed, before and after, never a copy of the scene. The stack
// calls redo() once when the step is pushed: steps recorded after the change (a drag) just set
// the values they already hold.
class CSceneCommand : public QUndoCommand {
public:
    CSceneCommand(CVorpelanDoc &document, const std::string &name);

    void undo() final;
    void redo() final;

    // Where a step that changed poses was made, so that the keyframe changes with it (the
    // document's timeline sets it when the step is pushed, and reads it after each change).
    struct KeyframeTag {
        std::int32_t keyframe = -1; // none: the step changes no keyframe
        std::int32_t editFrame = 0;
        std::int32_t returnFrame = 0; // where an edit that inserted its keyframe began
        bool inserted = false;        // the edit began on an in-between and inserted the keyframe
        bool inList = false;          // the inserted keyframe stands in the list now
    };
    KeyframeTag keyframeTag;
    // The inserted keyframe as it was inserted, to put it back on a redo.
    std::unique_ptr<anim::Keyframe> insertedKeyframe;

protected:
    // Sets the scene to the state after the step (forward) or before it.
    virtual void Apply(bool forward) = 0;

    CVorpelanDoc &document;
};

} // namespace doc
