// Undo step base: one way or the other, then the document's counts and views follow.
#include "doc/undo/SceneCommand.h"

#include "doc/VorpelanDoc.h"

namespace doc {

CSceneCommand::CSceneCommand(CVorpelanDoc &document, const std::string &name) : document(document) {
    setText(QString::fromStdString(name));
}

void CSceneCommand::WritePoses(anim::CAnimation &, std::int32_t, bool) const {}

void CSceneCommand::TakeHeldValues(const anim::Keyframe &) {}

void CSceneCommand::undo() {
    Apply(false);
    document.timeline.OnStepApplied(*this, false);
    QUndoCommand::undo();
    document.OnSceneChanged();
}

void CSceneCommand::redo() {
    QUndoCommand::redo();
    Apply(true);
    document.timeline.OnStepApplied(*this, true);
    document.OnSceneChanged();
}

} // namespace doc
