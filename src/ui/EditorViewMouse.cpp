// The editor view's interactive half: mouse events, selection, drags, rubber band and the bone commands.
#include "doc/VorpelanDoc.h"
#include "doc/undo/BoneCommands.h"
#include "doc/undo/PlacementCommand.h"
#include "doc/undo/UndoNames.h"
#include "fw/core/Messages.h"
#include "skeleton/Figure.h"
#include "ui/BoneDialogHooks.h"
#include "ui/BoneLegendWindow.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"
#include "ui/ObjectPropertiesDlg.h"
#include "ui/RubberBand.h"
#include "ui/ViewCamera.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A bone angle as the Position dialog shows it: the fraction dropped, towards zero. Angles
// beyond what an int holds (a hostile bones file) are pinned to its range.
int WholeDegrees(float degrees) {
    if (std::isnan(degrees))
        return 0;
    constexpr float kLowest = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float kHighest = 2147483520.0f; // the largest float below 2^31
    if (degrees <= kLowest)
        return std::numeric_limits<int>::min();
    if (degrees >= kHighest)
        return static_cast<int>(kHighest);
    return static_cast<int>(degrees);
}

} // namespace

void CEditorView::OnLButtonDown(std::uint32_t flags, WindowPoint point) {
    // A middle-button drag under way owns the view until its release.
    if (cameraDrag != CameraDrag::None)
        return;
    // A bone add takes the click for its joint; nothing is picked or dragged with it.
    if (PlaceBoneAt(point))
        return;
    mouse.OnLeftButtonDown(flags, point);
    // From the press on, what the drag changes becomes one step at its end.
    if (dragging) {
        BeginMoveUnderPointer();
        if (CVorpelanDoc *doc = GetDocument())
            doc->BeginDrag(editContext.selectionMode, tool);
    }
}

void CEditorView::OnMouseMove(std::uint32_t flags, WindowPoint point) {
    if (DragCameraTo(point))
        return;
    mouse.OnMouseMove(flags, point);
}

void CEditorView::OnLButtonUp(std::uint32_t flags, WindowPoint point) {
    mouse.OnLeftButtonUp(flags, point);
    EndDragStep();
}

void CEditorView::OnLButtonDblClk(std::uint32_t flags, WindowPoint point) {
    // A drag cut short is still a step, before whatever the click goes on to do.
    EndDragStep();
    mouse.OnDoubleClickOrRightButtonDown(flags, point);
}

void CEditorView::OnRButtonDown(std::uint32_t flags, WindowPoint point) {
    EndDragStep();
    mouse.OnDoubleClickOrRightButtonDown(flags, point);
}

void CEditorView::EndDragStep() {
    CVorpelanDoc *doc = GetDocument();
    if (doc && doc->IsDragging())
        doc->EndDrag();
}

void CEditorView::CaptureMouse() {
    if (CEditorViewWidget *widget = ViewWidget())
        widget->CaptureMouse();
}

void CEditorView::ReleaseMouse() {
    if (CEditorViewWidget *widget = ViewWidget())
        widget->ReleaseCapture();
}

std::int32_t CEditorView::SelectObjects(scene::PickOp op, const WindowRect *clientRect) {
    WindowRect rect = {0, 0, 0, 0};
    if (clientRect) {
        rect = *clientRect;
        glView.FlipRect(rect);
    }
    // Picking draws into the current context: after a present another one may be current.
    glView.MakeCurrent();
    if (CVorpelanDoc *doc = GetDocument())
        for (CSceneObject *object : doc->objects)
            if (object)
                object->SelectInRect(op, &editContext, rect);
    // A bone picked shows in bold in the legend of bone colours.
    if (boneLegend && boneLegend->isVisible())
        UpdateBoneLegend();
    Render();
    return 1;
}

std::int32_t CEditorView::DragCamera(scene::EditTool dragTool) {
    ApplyCameraDrag(dragTool, editContext);
    return 1;
}

void CEditorView::DragObjects(scene::EditTool dragTool) {
    // The objects' drag code may use the GL matrix stack: give it this view's context.
    glView.MakeCurrent();
    CVorpelanDoc *doc = GetDocument();
    // Moving or turning objects or bones edits a keyframe: on an in-between, a new one there.
    const bool posing = editContext.selectionMode == scene::SelectionMode::Objects ||
                        editContext.selectionMode == scene::SelectionMode::Bones;
    if (doc && posing && (dragTool == scene::EditTool::Move || dragTool == scene::EditTool::Rotate))
        doc->timeline.BeginPoseEdit();
    if (doc && !(dragTool == scene::EditTool::Move && MoveUnderPointer()))
        for (CSceneObject *object : doc->objects)
            if (object)
                object->DragTransform(dragTool, &editContext);
    // The drag code may leave GL matrices changed: the whole state afresh.
    glView.MakeCurrent();
    glView.InitGL(editContext.renderMode);
}

void CEditorView::DrawRubberBand(WindowPoint a, WindowPoint b) {
    if (tool != scene::EditTool::Select)
        return;
    // Without a context there is nothing to draw on, as with a pen that failed.
    if (!ViewWidget() || !glView.renderingContext || !glView.deviceContext)
        return;
    glView.MakeCurrent();
    // Drawn in the framebuffer's own pixels: one device pixel thin, around the client pixels' area.
    const glview::DevicePixels &pixels = glView.devicePixels;
    DrawInvertingFrame(pixels.Point(a), pixels.Point(b), glView.pixelWidth, glView.pixelHeight);
    glFlush();
    glView.deviceContext->SwapBuffers();
}

void CEditorView::EditBonePosition() {
    CVorpelanDoc *doc = GetDocument();
    CFigure *figure = doc ? doc->FindSelectedFigure() : nullptr;
    if (!figure)
        return;
    CBone *bone = figure->skeleton.GetSelectedBone();
    if (!bone)
        return;
    BonePositionValues values;
    values.orientX = WholeDegrees(bone->rot.x);
    values.orientY = WholeDegrees(bone->rot.y);
    values.orientZ = WholeDegrees(bone->rot.z);
    if (RunBonePositionDialog(values) != fw::kIdOk)
        return;
    const doc::BonePose before = {bone->rot, bone->trans};
    // The translation fields are shown but never read back.
    bone->rot = {static_cast<float>(values.orientX), static_cast<float>(values.orientY),
                 static_cast<float>(values.orientZ)};
    const doc::BonePose after = {bone->rot, bone->trans};
    if (after == before) {
        Render();
        return;
    }
    // Pushing the step renders every view.
    std::vector<doc::BonePoseChange> changes = {{figure, doc::PlaceOf(figure->skeleton, bone), before, after}};
    doc->PushStep(new doc::CBonePoseCommand(*doc, doc::StepText(doc::StepName::BonePosition), std::move(changes)));
}

namespace {

// The one bone name the user picked for the selected figure, or false with none or several.
bool ChooseOneBoneName(CFigure &figure, std::string &name) {
    CStringArray offered;
    figure.skeleton.CollectBoneNames(offered, &figure.skeleton.root);
    CStringArray chosen;
    RunSelectNamesDialog(offered, chosen);
    if (chosen.GetSize() != 1)
        return false;
    name = chosen[0];
    return true;
}

} // namespace

void CEditorView::AssignVertices() {
    CVorpelanDoc *doc = GetDocument();
    CFigure *figure = doc ? doc->FindSelectedFigure() : nullptr;
    std::string name;
    if (!figure || !ChooseOneBoneName(*figure, name))
        return;
    if (!doc::AssignSelectedVertices(*doc, *figure, name))
        Render();
}

void CEditorView::ShowAssignedVertices() {
    CVorpelanDoc *doc = GetDocument();
    CFigure *figure = doc ? doc->FindSelectedFigure() : nullptr;
    std::string name;
    if (!figure || !ChooseOneBoneName(*figure, name))
        return;
    SelectObjects(scene::PickOp::DeselectAll);
    figure->ShowAssignment(name);
    Render();
}

void CEditorView::EditObjectProperties() {
    CVorpelanDoc *doc = GetDocument();
    CSceneObject *object = doc ? doc->FindOnlySelectedObject() : nullptr;
    if (!object)
        return;
    CObjectPropertiesDlg dialog(*object, GetWidget() ? GetWidget()->window() : nullptr);
    const doc::ObjectPlacement before = dialog.placement;
    if (dialog.DoModal() != fw::kIdOk || dialog.placement == before)
        return;
    std::vector<doc::PlacementChange> changes = {{object, before, dialog.placement}};
    doc->PushStep(new doc::CPlacementCommand(*doc, doc::StepText(doc::StepName::Properties), std::move(changes)));
}
