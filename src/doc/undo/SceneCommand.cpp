// Undo step base: one way or the other, then the document's counts and views follow.
#include "doc/undo/SceneCommand.h"

#include "doc/VorpelanDoc.h"

namespace doc {

CSceneCommand::CSceneCommand(CVorpelanDoc &document, const std::string &name) : document(document) {
    setText(QString::fromStdString(name));
}

void CSceneCommand::undo() {
    Apply(false);
    document.timeline.OnStepApplied(*this, false);
    document.OnSceneChanged();
}

void CSceneCommand::redo() {
    Apply(true);
    document.timeline.OnStepApplied(*this, true);
    document.OnSceneChanged();
}

} // namespace doc
