// The editor view's command table: render modes, orientations, tools, axis locks, selection, bones.
#include "doc/VorpelanDoc.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/ToolRules.h"

#include <utility>

namespace {

// One row of a command table: a menu id and the value it stands for. RegisterCommands walks the
// tables and binds every row, so a new mode, tool or lock needs a row here and its rule in the
// matching Is...Enabled function, not another handler.
template <typename Value> struct ValueCommand {
    unsigned id;
    Value value;
};

const ValueCommand<scene::RenderMode> renderModeCommands[] = {
    {ID_VIEW_WIREFRAME, scene::RenderMode::Wireframe},
    {ID_VIEW_WIREFRAME_NO_BACK, scene::RenderMode::WireframeNoBack},
    {ID_VIEW_SHADED, scene::RenderMode::Shaded},
    {ID_VIEW_TEXTURED, scene::RenderMode::Textured},
};

// Custom has no row: the mouse camera and framing lead to it, through BecomeCustom.
const ValueCommand<scene::ViewOrientation> orientationCommands[] = {
    {ID_VIEW_ORIENT_LEFT, scene::ViewOrientation::Left},   {ID_VIEW_ORIENT_RIGHT, scene::ViewOrientation::Right},
    {ID_VIEW_ORIENT_TOP, scene::ViewOrientation::Top},     {ID_VIEW_ORIENT_BOTTOM, scene::ViewOrientation::Bottom},
    {ID_VIEW_ORIENT_FRONT, scene::ViewOrientation::Front}, {ID_VIEW_ORIENT_BACK, scene::ViewOrientation::Back},
};

const ValueCommand<scene::EditTool> toolCommands[] = {
    {ID_TOOL_DEFAULT_SELECT, scene::EditTool::DefaultSelect},
    {ID_TOOL_SELECT, scene::EditTool::Select},
    {ID_TOOL_MOVE, scene::EditTool::Move},
    {ID_TOOL_ROTATE, scene::EditTool::Rotate},
    {ID_TOOL_SIZE, scene::EditTool::Size},
};

const ValueCommand<scene::AxisLock> axisCommands[] = {
    {ID_AXIS_X, scene::AxisLock::X},
    {ID_AXIS_Y, scene::AxisLock::Y},
    {ID_AXIS_Z, scene::AxisLock::Z},
    {ID_AXIS_XY, scene::AxisLock::XY},
};

} // namespace

// Runs in full even when newTool is already the current tool, so choosing the default tool again
// still ends playback and a waiting bone add.
void CEditorView::ChooseTool(scene::EditTool newTool) {
    // Esc chooses the default tool, and also ends playback.
    // Esc also takes back a bone add that waits for its click.
    if (newTool == scene::EditTool::DefaultSelect) {
        placingBone = false;
        if (CVorpelanDoc *doc = GetDocument())
            doc->timeline.StopPlayback();
    }
    tool = newTool;
    // Which locks are allowed depends on the tool, so the lock is worked out anew from the new
    // tool and the lock held so far.
    editContext.axisLock = AxisLockAfterChoosing(newTool, editContext.axisLock);
}

// Binds each id to a handler that acts on this view and, where the item's state can change, to an
// update handler that works out enabling and check mark from the view's current fields. No menu
// state is stored, so nothing has to be refreshed when a mode, tool or selection changes.
void CEditorView::RegisterCommands() {
    for (const auto &c : renderModeCommands) {
        // Copied out of the row so that each lambda keeps its own value.
        const auto mode = c.value;
        OnCommand(c.id, [this, mode] { SetRenderMode(mode); });
        OnUpdateCommandUI(c.id, [this, mode](CCmdUI &ui) {
            // The selection mode limits the render modes on offer; the check mark goes by the mode
            // in use.
            ui.Enable(IsRenderModeEnabled(mode, editContext.selectionMode));
            ui.SetCheck(editContext.renderMode == mode ? 1 : 0);
        });
    }
    // Always enabled, and their check marks stay as the menu has them.
    for (const auto &c : orientationCommands) {
        const scene::ViewOrientation orientation = c.value;
        OnCommand(c.id, [this, orientation] { SetOrientation(orientation); });
    }
    for (const auto &c : toolCommands) {
        const auto value = c.value;
        OnCommand(c.id, [this, value] { ChooseTool(value); });
        OnUpdateCommandUI(c.id, [this, value](CCmdUI &ui) {
            ui.Enable(IsToolEnabled(value, editContext.selectionMode));
            ui.SetCheck(tool == value ? 1 : 0);
        });
    }
    for (const auto &c : axisCommands) {
        const auto lock = c.value;
        OnCommand(c.id, [this, lock] { editContext.axisLock = lock; });
        OnUpdateCommandUI(c.id, [this, lock](CCmdUI &ui) {
            // Depends on the tool as well as the selection mode, so choosing a tool can enable or
            // grey a lock.
            ui.Enable(IsAxisLockEnabled(lock, editContext.selectionMode, tool));
            ui.SetCheck(editContext.axisLock == lock ? 1 : 0);
        });
    }
    // Each view shows its own guides; the items' checks follow the active view.
    for (const auto &[id, shown] : {std::pair{ID_VIEW_GRID, &showGrid}, std::pair{ID_VIEW_AXES, &showAxes}}) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        // It points at this view's own flag, so the handlers must not outlive the view.
        bool *flag = shown;
        OnCommand(id, [this, flag] {
            *flag = !*flag;
            Render();
        });
        OnUpdateCommandUI(id, [flag](CCmdUI &ui) { ui.SetCheck(*flag ? 1 : 0); });
    }
    OnCommand(ID_VIEW_FRAME_ALL, [this] { FrameScene(false); });
    // Needs no enabling rule: with nothing selected, FrameScene takes in the whole scene.
    OnCommand(ID_VIEW_FRAME_SELECTED, [this] { FrameScene(true); });
    // No rectangle is passed, so the objects get an all-zero one and the operation alone says what
    // to select.
    OnCommand(ID_EDIT_SELECT_ALL, [this] { SelectObjects(scene::PickOp::SelectAll); });
    OnCommand(ID_EDIT_DESELECT_ALL, [this] { SelectObjects(scene::PickOp::DeselectAll); });

    OnCommand(ID_BONES_ASSIGN_VERTICES, [this] { AssignVertices(); });
    OnCommand(ID_BONES_SHOW_ASSIGNMENT, [this] { ShowAssignedVertices(); });
    for (unsigned id : {ID_BONES_ASSIGN_VERTICES, ID_BONES_SHOW_ASSIGNMENT})
        OnUpdateCommandUI(id, [this](CCmdUI &ui) {
            ui.Enable(AreBoneCommandsEnabled(editContext.selectedCount, editContext.selectionMode));
        });

    // The document deletes; the view knows what is selected, and that no drag is under way.
    OnUpdateCommandUI(ID_OBJECTS_DELETE, [this](CCmdUI &ui) { ui.Enable(editContext.selectedCount > 0 && !dragging); });
    OnCommand(ID_OBJECTS_PROPERTIES, [this] { EditObjectProperties(); });
    OnCommand(ID_EDIT_SELECT_BY_NAME, [this] { SelectByName(); });
    OnCommand(ID_OBJECTS_ADD_LIGHT, [this] { AddLightAtViewCentre(); });
    // The same two conditions AddLightAtViewCentre tests, so the item is grey whenever the command
    // would do nothing.
    OnUpdateCommandUI(ID_OBJECTS_ADD_LIGHT, [this](CCmdUI &ui) { ui.Enable(GetDocument() && !dragging); });
    OnUpdateCommandUI(ID_EDIT_SELECT_BY_NAME, [this](CCmdUI &ui) {
        // The document is tested before its objects are read, as a view may have none.
        ui.Enable(GetDocument() && !GetDocument()->objects.IsEmpty() && !dragging);
    });
    OnUpdateCommandUI(ID_OBJECTS_PROPERTIES,
                      [this](CCmdUI &ui) { ui.Enable(editContext.selectedCount == 1 && !dragging); });
    RegisterFrameCommands();
    RegisterOnionSkinCommand();
    RegisterRigCommands();
}
