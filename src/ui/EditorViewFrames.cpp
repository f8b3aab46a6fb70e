// The editor view's animation commands: the Frames menu, Play/Stop, and the frame keys.
#include "doc/VorpelanDoc.h"
#include "fw/core/Messages.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/FramePropertiesDlg.h"
#include "ui/NewRunDlg.h"

#include <QWidget>

// Connects the Frames menu and the frame keys to the document's timeline, which holds the
// keyframes, the current position and playback. The view keeps no frame state of its own: each
// handler fetches the document anew and does nothing without one. The two dialog commands stop
// playback first, copy the current keyframe's values into a dialog and hand them back on OK. While
// the left button drags, the menu items are disabled and the keys are refused.
void CEditorView::RegisterFrameCommands() {
    OnCommand(ID_FRAMES_ADD, [this] {
        if (CVorpelanDoc *doc = GetDocument())
            doc->timeline.AddKeyframe();
    });
    OnCommand(ID_FRAMES_DELETE, [this] {
        if (CVorpelanDoc *doc = GetDocument())
            doc->timeline.DeleteKeyframe();
    });
    OnCommand(ID_FRAMES_PROPERTIES, [this] { EditFrameProperties(); });
    OnCommand(ID_FRAMES_NEW_RUN, [this] { NameRun(); });
    OnCommand(ID_FRAMES_PLAYER_TEMPLATE, [this] {
        if (CVorpelanDoc *doc = GetDocument())
            doc->timeline.ApplyPlayerTemplate();
    });
    OnCommand(ID_FRAMES_PLAY, [this] {
        if (CVorpelanDoc *doc = GetDocument())
            doc->timeline.TogglePlayback();
    });
    // A drag under way owns the scene until its release.
    OnUpdateCommandUI(ID_FRAMES_ADD, [this](CCmdUI &ui) { ui.Enable(GetDocument() && !dragging); });
    for (unsigned id : {ID_FRAMES_PROPERTIES, ID_FRAMES_NEW_RUN, ID_FRAMES_PLAYER_TEMPLATE})
        OnUpdateCommandUI(id, [this](CCmdUI &ui) { ui.Enable(GetDocument() && !dragging); });
    OnUpdateCommandUI(ID_FRAMES_DELETE, [this](CCmdUI &ui) {
        CVorpelanDoc *doc = GetDocument();
        // The document is tested first, since the timeline is reached through it.
        ui.Enable(doc && !dragging && doc->timeline.CanDeleteKeyframe());
    });
    OnUpdateCommandUI(ID_FRAMES_PLAY, [this](CCmdUI &ui) {
        CVorpelanDoc *doc = GetDocument();
        // A single frame leaves nothing to play.
        ui.Enable(doc && !dragging && doc->timeline.FrameCount() > 1);
        ui.SetCheck(doc && doc->timeline.IsPlaying() ? 1 : 0);
    });
}

void CEditorView::EditFrameProperties() {
    CVorpelanDoc *doc = GetDocument();
    if (!doc)
        return;
    // Stopped before the keyframe is looked up, so playback does not move on from it while the
    // dialog is open.
    doc->timeline.StopPlayback();
    const anim::Keyframe &keyframe =
        doc->timeline.animation.keyframes[static_cast<std::size_t>(doc->timeline.CurrentKeyframe())];
    CFramePropertiesDlg dialog(GetWidget() ? GetWidget()->window() : nullptr);
    // The dialog works on copies, so Cancel leaves the keyframe untouched.
    dialog.name = keyframe.name;
    dialog.run = keyframe.run;
    dialog.hold = keyframe.hold;
    dialog.steps = keyframe.steps;
    if (dialog.DoModal() == fw::kIdOk)
        doc->timeline.SetKeyframeProperties(dialog.name, dialog.hold, dialog.steps, dialog.run);
}

void CEditorView::NameRun() {
    CVorpelanDoc *doc = GetDocument();
    if (!doc)
        return;
    doc->timeline.StopPlayback();
    CNewRunDlg dialog(GetWidget() ? GetWidget()->window() : nullptr);
    // Starts from the run the keyframe already has, so OK without typing keeps it; an emptied
    // field clears it.
    dialog.name = doc->timeline.animation.keyframes[static_cast<std::size_t>(doc->timeline.CurrentKeyframe())].run;
    if (dialog.DoModal() == fw::kIdOk)
        doc->timeline.SetRun(dialog.name);
}

// False means the key was not taken, which is the answer without a document or during a drag.
// Otherwise it is true even if the frame shown stays the same.
bool CEditorView::OnFrameKey(FrameKey key) {
    CVorpelanDoc *doc = GetDocument();
    if (!doc || dragging)
        return false;
    doc::CTimeline &timeline = doc->timeline;
    switch (key) {
    case FrameKey::Back:
        timeline.StepFrame(-1);
        break;
    case FrameKey::Forward:
        timeline.StepFrame(1);
        break;
    case FrameKey::First:
        timeline.ShowFrame(0);
        break;
    case FrameKey::Last:
        // Frames count from 0, so with 5 frames the last is 4.
        timeline.ShowFrame(timeline.FrameCount() - 1);
        break;
    }
    return true;
}
