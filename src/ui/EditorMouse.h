// The editor view's mouse state machine: what each button and move does in each mode and tool.
#pragma once

#include "scene/EditContext.h"

#include <cstdint>

// The view operations the mouse decides to call; CEditorView carries them out.
class CEditorViewActions {
public:
    virtual ~CEditorViewActions() = default;
    virtual void ApplyModeRules() = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // op is a PickOp; clientRect in client pixels, null for the ops without a rectangle. Answers 1.
    virtual std::int32_t SelectObjects(scene::PickOp op, const WindowRect *clientRect) = 0;
    // Inverts the dotted frame a-b; draws only while the Select tool is in force.
    virtual void DrawRubberBand(WindowPoint a, WindowPoint b) = 0;
    // A click at point (client pixels) in Objects or Vertices mode: picks what lies under it;
    // flags' Shift adds it to the selection, Control toggles it, neither makes it the selection.
    virtual void PickAt(std::uint32_t flags, WindowPoint point) = 0;
    virtual void SetOrientation(scene::ViewOrientation orientation) = 0;
    // Answers 1.
    virtual std::int32_t DragCamera(scene::EditTool tool) = 0;
    // Every object's DragTransform step, then the whole GL state afresh.
    virtual void DragObjects(scene::EditTool tool) = 0;
    virtual void Render() = 0;
    virtual void EditBonePosition() = 0;
};

// Idle (dragging 0) or dragging (1, mouse captured). Works on the view's own fields, so
// that the view's record always shows what the machine decided.
class CEditorMouse {
public:
    CEditorMouse(EditContext &ctx, scene::EditTool &tool, std::int32_t &dragging, CEditorViewActions &actions)
        : ctx(ctx), tool(tool), dragging(dragging), actions(actions) {}

    void OnLeftButtonDown(std::uint32_t flags, WindowPoint point);
    void OnMouseMove(std::uint32_t flags, WindowPoint point);
    void OnLeftButtonUp(std::uint32_t flags, WindowPoint point);
    // The second press of a double-click and a right press act alike.
    void OnDoubleClickOrRightButtonDown(std::uint32_t flags, WindowPoint point);
    // The window goes away: a drag in progress gives the mouse back.
    void OnDestroy();

private:
    EditContext &ctx;
    scene::EditTool &tool;
    std::int32_t &dragging;
    CEditorViewActions &actions;
};
