// The editor view's command table: render modes, orientations, tools, axis locks, selection, bones.
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/ToolRules.h"

namespace {

struct ValueCommand {
    unsigned id;
    std::int32_t value;
};

const ValueCommand renderModeCommands[] = {
    {ID_VIEW_WIREFRAME, Wireframe},
    {ID_VIEW_WIREFRAME_NO_BACK, WireframeNoBack},
    {ID_VIEW_SHADED, Shaded},
    {ID_VIEW_TEXTURED, Textured},
};

const ValueCommand orientationCommands[] = {
    {ID_VIEW_ORIENT_LEFT, Left},
    {ID_VIEW_ORIENT_RIGHT, Right},
    {ID_VIEW_ORIENT_TOP, Top},
    {ID_VIEW_ORIENT_BOTTOM, Bottom},
};

const ValueCommand toolCommands[] = {
    {ID_TOOL_DEFAULT_SELECT, DefaultSelect},
    {ID_TOOL_SELECT, Select},
    {ID_TOOL_MOVE, Move},
    {ID_TOOL_ROTATE, Rotate},
    {ID_TOOL_SIZE, Size},
};

const ValueCommand axisCommands[] = {
    {ID_AXIS_X, X},
    {ID_AXIS_Y, Y},
    {ID_AXIS_Z, Z},
    {ID_AXIS_XY, XY},
};

} // namespace

void CEditorView::ChooseTool(std::int32_t newTool) {
    tool = newTool;
    editContext.axisLock = AxisLockAfterChoosing(newTool, editContext.axisLock);
}

void CEditorView::RegisterCommands() {
    for (const ValueCommand &c : renderModeCommands) {
        const std::int32_t mode = c.value;
        OnCommand(c.id, [this, mode] { SetRenderMode(mode); });
        OnUpdateCommandUI(c.id, [this, mode](CCmdUI &ui) {
            ui.Enable(IsRenderModeEnabled(mode, editContext.selectionMode));
            ui.SetCheck(editContext.renderMode == mode ? 1 : 0);
        });
    }
    // Always enabled, and their check marks stay as the menu has them.
    for (const ValueCommand &c : orientationCommands) {
        const std::int32_t orientation = c.value;
        OnCommand(c.id, [this, orientation] { SetOrientation(orientation); });
    }
    for (const ValueCommand &c : toolCommands) {
        const std::int32_t value = c.value;
        OnCommand(c.id, [this, value] { ChooseTool(value); });
        OnUpdateCommandUI(c.id, [this, value](CCmdUI &ui) {
            ui.Enable(IsToolEnabled(value, editContext.selectionMode));
            ui.SetCheck(tool == value ? 1 : 0);
        });
    }
    for (const ValueCommand &c : axisCommands) {
        const std::int32_t lock = c.value;
        OnCommand(c.id, [this, lock] { editContext.axisLock = lock; });
        OnUpdateCommandUI(c.id, [this, lock](CCmdUI &ui) {
            ui.Enable(IsAxisLockEnabled(lock, editContext.selectionMode, tool));
            ui.SetCheck(editContext.axisLock == lock ? 1 : 0);
        });
    }
    OnCommand(ID_EDIT_SELECT_ALL, [this] { SelectObjects(SelectAll); });
    OnCommand(ID_EDIT_DESELECT_ALL, [this] { SelectObjects(DeselectAll); });

    OnCommand(ID_BONES_ASSIGN_VERTICES, [this] { AssignVertices(); });
    OnCommand(ID_BONES_SHOW_ASSIGNMENT, [this] { ShowAssignedVertices(); });
    for (unsigned id : {ID_BONES_ASSIGN_VERTICES, ID_BONES_SHOW_ASSIGNMENT})
        OnUpdateCommandUI(id, [this](CCmdUI &ui) {
            ui.Enable(AreBoneCommandsEnabled(editContext.selectedCount, editContext.selectionMode));
        });

    // Delete and Properties carry nothing out; only their enabled state is the view's.
    OnUpdateCommandUI(ID_OBJECTS_DELETE, [this](CCmdUI &ui) { ui.Enable(editContext.selectedCount > 0); });
    OnUpdateCommandUI(ID_OBJECTS_PROPERTIES, [this](CCmdUI &ui) { ui.Enable(editContext.selectedCount == 1); });
}
