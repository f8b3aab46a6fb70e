// The editor view's interactive half: mouse events, selection, drags, rubber band and the bone commands.
#include "doc/VorpelanDoc.h"
#include "doc/undo/BoneCommands.h"
#include "doc/undo/PlacementCommand.h"
#include "doc/undo/UndoNames.h"
#include "fw/core/Messages.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "res/ResourceIds.h"
#include "scene/VectorMath.h"
#include "skeleton/BoneLimits.h"
#include "skeleton/Figure.h"
#include "skeleton/dialogs/PositionDlg.h"
#include "skeleton/dialogs/SelectObjectsDlg.h"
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
        BeginIkDrag();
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
    if (doc && !(dragTool == scene::EditTool::Move && (MoveUnderPointer() || PullBonesUnderPointer())))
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

namespace {

float Axis(const Vector3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The Position dialog's whole numbers, axis by axis.
struct PositionFields {
    int orient[3];
    int trans[3];
    int limitMin[3];
    int limitMax[3];

    static PositionFields Of(const CPositionDlg &dialog) {
        return {{dialog.orientX, dialog.orientY, dialog.orientZ},
                {dialog.transX, dialog.transY, dialog.transZ},
                {dialog.limitMin[0], dialog.limitMin[1], dialog.limitMin[2]},
                {dialog.limitMax[0], dialog.limitMax[1], dialog.limitMax[2]}};
    }
};

// A field the user left as it was shown keeps the bone's exact value, not its whole-number rounding.
Vector3 Typed(const int (&typed)[3], const int (&shown)[3], const Vector3 &exact) {
    float v[3];
    for (int axis = 0; axis < 3; ++axis)
        v[axis] = typed[axis] == shown[axis] ? Axis(exact, axis) : static_cast<float>(typed[axis]);
    return {v[0], v[1], v[2]};
}

// The Position dialog's fields for bone: angles, translation and limits in whole numbers.
void ShowBone(const CBone &bone, CPositionDlg &dialog) {
    dialog.orientX = WholeDegrees(bone.rot.x);
    dialog.orientY = WholeDegrees(bone.rot.y);
    dialog.orientZ = WholeDegrees(bone.rot.z);
    dialog.transX = WholeDegrees(bone.trans.x);
    dialog.transY = WholeDegrees(bone.trans.y);
    dialog.transZ = WholeDegrees(bone.trans.z);
    for (int axis = 0; axis < 3; ++axis) {
        dialog.limitMin[axis] = WholeDegrees(Axis(bone.rotMin, axis));
        dialog.limitMax[axis] = WholeDegrees(Axis(bone.rotMax, axis));
    }
    dialog.ikRoot = bone.ikRoot;
    dialog.boneName = bone.name;
}

// "X 90 became 60 (limits -60 to 60)" for each axis the limits held.
std::string HeldText(const Vector3 &typed, const skel::HeldAngles &held, const Vector3 &least, const Vector3 &most) {
    const char *const names[3] = {"X", "Y", "Z"};
    std::string text;
    for (int axis = 0; axis < 3; ++axis) {
        if (!held.held[axis])
            continue;
        if (!text.empty())
            text += ", ";
        text += fw::Format("%s %g became %g (limits %g to %g)", names[axis], Axis(typed, axis), Axis(held.angles, axis),
                           Axis(least, axis), Axis(most, axis));
    }
    return text;
}

} // namespace

void CEditorView::EditBonePosition() {
    CVorpelanDoc *doc = GetDocument();
    CFigure *figure = doc ? doc->FindSelectedFigure() : nullptr;
    if (!figure)
        return;
    CBone *bone = figure->skeleton.GetSelectedBone();
    if (!bone)
        return;
    CPositionDlg dialog(GetWidget() ? GetWidget()->window() : nullptr);
    ShowBone(*bone, dialog);
    const PositionFields shown = PositionFields::Of(dialog);
    if (dialog.DoModal() != fw::kIdOk)
        return;
    const PositionFields typed = PositionFields::Of(dialog);
    doc::BoneSettings after;
    after.rotMin = Typed(typed.limitMin, shown.limitMin, bone->rotMin);
    after.rotMax = Typed(typed.limitMax, shown.limitMax, bone->rotMax);
    const Vector3 typedRot = Typed(typed.orient, shown.orient, bone->rot);
    // The angles are held to the limits the dialog closed with, as a drag holds them, and the user is told.
    const skel::HeldAngles held = skel::HoldToLimits(typedRot, after.rotMin, after.rotMax);
    after.pose.rot = held.angles;
    after.pose.trans = Typed(typed.trans, shown.trans, bone->trans);
    after.ikRoot = dialog.ikRoot;
    if (held.Any())
        fw::MessageBox(fw::FillPlaceholders(fw::LoadString(IDS_BONE_LIMITS_HELD),
                                            {bone->name, HeldText(typedRot, held, after.rotMin, after.rotMax)}));
    const doc::BoneSettings before = {{bone->rot, bone->trans}, bone->rotMin, bone->rotMax, bone->ikRoot};
    if (after.pose == before.pose && SameVector(after.rotMin, before.rotMin) &&
        SameVector(after.rotMax, before.rotMax) && after.ikRoot == before.ikRoot) {
        Render();
        return;
    }
    // Pushing the step sets the values and renders every view.
    std::vector<doc::BoneSettingsChange> changes = {{figure, doc::PlaceOf(figure->skeleton, bone), before, after}};
    doc->PushStep(new doc::CBoneSettingsCommand(*doc, doc::StepText(doc::StepName::BonePosition), std::move(changes)));
}

namespace {

// The one bone name the user picked for the selected figure, or false with none or several.
bool ChooseOneBoneName(CFigure &figure, QWidget *parent, std::string &name) {
    CStringArray offered;
    figure.skeleton.CollectBoneNames(offered, &figure.skeleton.root);
    CSelectObjectsDlg dialog(parent);
    dialog.offeredNames = offered;
    dialog.DoModal();
    const CStringArray &chosen = dialog.chosenNames;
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
    if (!figure || !ChooseOneBoneName(*figure, GetWidget() ? GetWidget()->window() : nullptr, name))
        return;
    if (!doc::AssignSelectedVertices(*doc, *figure, name))
        Render();
}

void CEditorView::ShowAssignedVertices() {
    CVorpelanDoc *doc = GetDocument();
    CFigure *figure = doc ? doc->FindSelectedFigure() : nullptr;
    std::string name;
    if (!figure || !ChooseOneBoneName(*figure, GetWidget() ? GetWidget()->window() : nullptr, name))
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
