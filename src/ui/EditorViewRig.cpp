// The editor view's rigging commands: bones added where the user clicks, deleted, reparented, renamed and weighted.
#include "doc/VorpelanDoc.h"
#include "doc/undo/RigCommands.h"
#include "fw/core/Messages.h"
#include "fw/core/StatusText.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/docview/FilePrompt.h"
#include "res/ResourceIds.h"
#include "skeleton/BonePlacement.h"
#include "skeleton/BonesWriter.h"
#include "skeleton/Figure.h"
#include "skeleton/SkeletonRecord.h"
#include "ui/BoneLegendWindow.h"
#include "ui/EditorView.h"
#include "ui/RigDialogs.h"
#include "ui/ToolRules.h"
#include "ui/ViewCamera.h"

#include <GL/gl.h>

#include <filesystem>

namespace {

// Label and pattern alternate between single bars, and a double bar closes the list.
constexpr const char *kBonesSaveFilter = "Bones (*.bon)|*.bon|All Files (*.*)|*.*||";
// Written without a dot because it serves two uses: the prompt's default extension and
// replace_extension, which puts the dot in itself.
constexpr const char *kBonesExtension = "bon";

// Wraps the document's edits directly: the edit runs first as the argument, and a result of None
// shows nothing.
void Refuse(skel::EditRefusal refusal) {
    if (refusal != skel::EditRefusal::None)
        fw::MessageBoxById(doc::RefusalMessageId(refusal));
}

// With no status sink installed the text is dropped, so callers need not test for one.
void SayInStatusBar(const std::string &text) {
    if (fw::HasStatusSink())
        fw::SetStatusText(text);
}

// The selected bone's place; the refusal's message when there is none.
bool SelectedPlace(const CFigure &figure, std::int32_t &place) {
    // The place is written even on failure, when it holds kNoParent, so callers must go by the
    // returned bool before using it.
    place = doc::SelectedBonePlace(figure);
    if (place != skel::kNoParent)
        return true;
    Refuse(skel::EditRefusal::NoSuchBone);
    return false;
}

} // namespace

// Null when there is no document or no figure is selected. It is looked up afresh on each call, so
// every command tests the result itself.
CFigure *CEditorView::SelectedFigure() const {
    CVorpelanDoc *doc = GetDocument();
    return doc ? doc->FindSelectedFigure() : nullptr;
}

// Adds nothing yet: it arms placingBone and prompts in the status bar, and PlaceBoneAt makes the
// bone from the click that follows.
void CEditorView::BeginAddBone() {
    if (!SelectedFigure() || editContext.selectionMode != scene::SelectionMode::Bones)
        return;
    placingBone = true;
    SayInStatusBar(fw::LoadString(IDS_ADD_BONE_CLICK));
}

// Returns true when the click was used for placing, even if the document then refused the bone.
// False means the click was not used here.
bool CEditorView::PlaceBoneAt(WindowPoint client) {
    if (!placingBone)
        return false;
    // Cleared before the checks below, so one click ends the wait even if the figure was
    // deselected or the mode changed since the command.
    placingBone = false;
    CVorpelanDoc *doc = GetDocument();
    CFigure *figure = SelectedFigure();
    if (!doc || !figure || editContext.selectionMode != scene::SelectionMode::Bones)
        return false;
    // The first bone of a bare figure, like any bone added with none selected, hangs from the root.
    std::int32_t parent = doc::SelectedBonePlace(*figure);
    if (parent == skel::kNoParent)
        parent = skel::kRootPlace;
    const CBone *parentBone = skel::BoneAtPlace(figure->skeleton, parent);
    // The joint stays at the origin when the parent has no bone record or the context can't be
    // made current; the bone is still asked for.
    Vector3 joint = {0, 0, 0};
    if (parentBone && MakeCurrent()) {
        // The matrices the skeleton is drawn with in this view.
        LoadCameraTransform(editContext);
        // Read back from GL, so the context must be current and the camera loaded before this
        // point, or the matrices would be those of some earlier drawing.
        Matrix4 camera, projection;
        glGetFloatv(GL_MODELVIEW_MATRIX, camera.m);
        glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const Matrix4 frame = figure->skeleton.DrawnFrame(camera, *parentBone);
        // FlipRect takes a rectangle, so the point travels as one without width or height: a click
        // at (40, 30) goes in as {40, 30, 40, 30}, and its left and top are read back.
        WindowRect point = {client.x, client.y, client.x, client.y};
        glView.FlipRect(point);
        joint = JointAtWindowPoint(frame, projection, viewport, point.left, point.top);
    }
    Refuse(doc::AddBone(*doc, *figure, parent, joint));
    Render();
    return true;
}

void CEditorView::DeleteSelectedBone() {
    CVorpelanDoc *doc = GetDocument();
    CFigure *figure = SelectedFigure();
    std::int32_t place;
    // SelectedPlace comes last, so its message appears just when a figure is there but no bone is
    // selected, and place is set before DeleteBone reads it.
    if (doc && figure && SelectedPlace(*figure, place))
        Refuse(doc::DeleteBone(*doc, *figure, place));
}

void CEditorView::ReparentSelectedBone() {
    CVorpelanDoc *doc = GetDocument();
    CFigure *figure = SelectedFigure();
    std::int32_t place;
    if (!doc || !figure || !SelectedPlace(*figure, place))
        return;
    // GetSelectedBone is dereferenced without a test, relying on SelectedPlace having just found a
    // selected bone.
    const std::string title = "Reparent " + figure->skeleton.GetSelectedBone()->name;
    CChooseBoneDlg dialog(figure->skeleton, title, place, GetWidget() ? GetWidget()->window() : nullptr);
    if (dialog.DoModal() == fw::kIdOk)
        Refuse(doc::ReparentBone(*doc, *figure, place, dialog.chosenPlace));
}

void CEditorView::RenameSelectedBone() {
    CVorpelanDoc *doc = GetDocument();
    CFigure *figure = SelectedFigure();
    std::int32_t place;
    if (!doc || !figure || !SelectedPlace(*figure, place))
        return;
    CBoneNameDlg dialog(figure->skeleton.GetSelectedBone()->name, GetWidget() ? GetWidget()->window() : nullptr);
    // The name goes to RenameBone as the dialog left it; a name the document turns down comes back
    // as a refusal and is shown.
    if (dialog.DoModal() == fw::kIdOk)
        Refuse(doc::RenameBone(*doc, *figure, place, dialog.name));
}

void CEditorView::AssignWeightToSelectedBone() {
    CVorpelanDoc *doc = GetDocument();
    CFigure *figure = SelectedFigure();
    std::int32_t place;
    if (!doc || !figure || !SelectedPlace(*figure, place))
        return;
    CBoneWeightDlg dialog(figure->skeleton.GetSelectedBone()->name, GetWidget() ? GetWidget()->window() : nullptr);
    if (dialog.DoModal() == fw::kIdOk)
        Refuse(doc::AssignWeight(*doc, *figure, place, dialog.weight, dialog.normalise));
}

void CEditorView::NormaliseSelectedWeights() {
    CVorpelanDoc *doc = GetDocument();
    // Needs a figure but no selected bone, unlike the commands above, and reports no refusal.
    if (CFigure *figure = SelectedFigure(); doc && figure)
        doc::NormaliseSelectedWeights(*doc, *figure);
}

void CEditorView::SaveBonesFile() {
    CFigure *figure = SelectedFigure();
    if (!figure)
        return;
    fw::FilePromptRequest request;
    request.openDialog = false;
    request.title = "Save bones file";
    request.filter = kBonesSaveFilter;
    request.defaultExt = kBonesExtension;
    // Offers the skeleton's known bones file, or else the model's path with its extension swapped:
    // "figures/cat.abc" would give "figures/cat.bon".
    request.fileName = figure->skeleton.bonesPath.empty()
                           ? std::filesystem::path(figure->modelPath).replace_extension(kBonesExtension).string()
                           : figure->skeleton.bonesPath;
    const std::string path = fw::PromptFileName(request);
    if (path.empty())
        return;
    std::int32_t renumbered = 0;
    const fw::FileWriteError error =
        bonesformat::WriteBonesFile(figure->skeleton, path, {figure->modelPath, figure->skinPath}, renumbered);
    // Returning here leaves bonesPath as it was, so a failed write never makes the skeleton name
    // the new file.
    if (!error.Ok()) {
        fw::MessageBox(fw::FillPlaceholders(fw::LoadString(IDS_BONES_SAVE_FAILED), {path, error.reason}));
        return;
    }
    // The skeleton now stands in that file: a scene saved later names it.
    figure->skeleton.bonesPath = path;
    // Renumbered bones get a message box that must be dismissed; a plain save gets just a line in
    // the status bar.
    if (renumbered > 0)
        fw::MessageBox(fw::FillPlaceholders(fw::LoadString(IDS_BONES_RENUMBERED), {path, std::to_string(renumbered)}));
    else
        SayInStatusBar(fw::FillPlaceholders(fw::LoadString(IDS_BONES_SAVED), {path}));
}

void CEditorView::ToggleWeightColours() {
    CFigure *figure = SelectedFigure();
    if (!figure)
        return;
    // The flag belongs to the figure, so each figure keeps its own setting when the selection
    // moves.
    figure->showWeightColours = !figure->showWeightColours;
    UpdateBoneLegend();
    Render();
}

// Can be null, since UpdateBoneLegend makes the window when it is first needed.
CBoneLegendWindow *CEditorView::BoneLegend() const { return boneLegend.data(); }

// Brings the legend into line with the selected figure, so it has to run again after the selection
// or the flag changes.
void CEditorView::UpdateBoneLegend() {
    CFigure *figure = SelectedFigure();
    if (!figure || !figure->showWeightColours) {
        // Hidden, not destroyed, so the same window can be shown again later.
        if (boneLegend)
            boneLegend->hide();
        return;
    }
    if (!boneLegend) {
        if (!GetWidget())
            return;
        boneLegend = new CBoneLegendWindow(GetWidget()->window());
    }
    // Done on every call, so a reused window shows the present figure's skeleton.
    boneLegend->ShowSkeleton(figure->skeleton);
    boneLegend->show();
}

void CEditorView::RegisterRigCommands() {
    OnCommand(ID_BONES_ADD, [this] { BeginAddBone(); });
    OnCommand(ID_BONES_DELETE, [this] { DeleteSelectedBone(); });
    OnCommand(ID_BONES_REPARENT, [this] { ReparentSelectedBone(); });
    OnCommand(ID_BONES_RENAME, [this] { RenameSelectedBone(); });
    // The id is captured by value because the update handlers run long after the loop variable has
    // gone.
    for (unsigned id : {ID_BONES_ADD, ID_BONES_DELETE, ID_BONES_REPARENT, ID_BONES_RENAME})
        OnUpdateCommandUI(id, [this, id](CCmdUI &ui) {
            ui.Enable(AreRigCommandsEnabled(SelectedFigure() != nullptr, editContext.selectionMode) && !dragging);
            // Only Add stays down, while it waits for its click.
            ui.SetCheck(id == ID_BONES_ADD && placingBone ? 1 : 0);
        });
    OnCommand(ID_BONES_ASSIGN_WEIGHT, [this] { AssignWeightToSelectedBone(); });
    OnCommand(ID_BONES_NORMALISE, [this] { NormaliseSelectedWeights(); });
    for (unsigned id : {ID_BONES_ASSIGN_WEIGHT, ID_BONES_NORMALISE})
        OnUpdateCommandUI(id, [this](CCmdUI &ui) {
            ui.Enable(AreWeightCommandsEnabled(SelectedFigure() != nullptr, editContext.selectionMode) && !dragging);
        });
    OnCommand(ID_BONES_SAVE, [this] { SaveBonesFile(); });
    // Saving needs a figure but no particular selection mode.
    OnUpdateCommandUI(ID_BONES_SAVE, [this](CCmdUI &ui) { ui.Enable(SelectedFigure() != nullptr && !dragging); });
    OnCommand(ID_BONES_COLOURS, [this] { ToggleWeightColours(); });
    // Stays enabled during a drag, unlike the other commands registered here.
    OnUpdateCommandUI(ID_BONES_COLOURS, [this](CCmdUI &ui) {
        CFigure *figure = SelectedFigure();
        ui.Enable(figure != nullptr);
        ui.SetCheck(figure && figure->showWeightColours ? 1 : 0);
    });
    RegisterIkCommands();
}
