// Enable rules of the render-mode, tool, axis and bone commands; the selection-mode rules.
#include "ui/ToolRules.h"

#include "scene/SceneTypes.h"

bool IsRenderModeEnabled(scene::RenderMode, scene::SelectionMode) { return true; }

bool IsToolEnabled(scene::EditTool tool, scene::SelectionMode selectionMode) {
    switch (tool) {
    case scene::EditTool::Select:
        return selectionMode == scene::SelectionMode::Objects || selectionMode == scene::SelectionMode::Vertex ||
               selectionMode == scene::SelectionMode::Camera;
    case scene::EditTool::Size:
        return selectionMode != scene::SelectionMode::Bones;
    default:
        return true;
    }
}

bool IsAxisLockEnabled(scene::AxisLock axisLock, scene::SelectionMode selectionMode, scene::EditTool tool) {
    if (selectionMode == scene::SelectionMode::View)
        return false;
    switch (axisLock) {
    case scene::AxisLock::X:
    case scene::AxisLock::Y:
        return tool == scene::EditTool::Move || tool == scene::EditTool::Rotate;
    case scene::AxisLock::Z:
        return tool == scene::EditTool::Rotate;
    case scene::AxisLock::XY:
        return tool == scene::EditTool::Move;
    default:
        return false;
    }
}

scene::AxisLock AxisLockAfterChoosing(scene::EditTool tool, scene::AxisLock axisLock) {
    if (tool == scene::EditTool::Move)
        return scene::AxisLock::XY;
    if (tool == scene::EditTool::Rotate && axisLock == scene::AxisLock::XY)
        return scene::AxisLock::X;
    return axisLock;
}

bool AreBoneCommandsEnabled(std::int32_t selectedCount, scene::SelectionMode selectionMode) {
    return selectedCount == 1 && selectionMode == scene::SelectionMode::Vertex;
}

bool AreRigCommandsEnabled(bool figureSelected, scene::SelectionMode selectionMode) {
    return figureSelected && selectionMode == scene::SelectionMode::Bones;
}

bool AreWeightCommandsEnabled(bool figureSelected, scene::SelectionMode selectionMode) {
    return figureSelected &&
           (selectionMode == scene::SelectionMode::Vertex || selectionMode == scene::SelectionMode::Bones);
}

ModeRulesOutcome DecideModeRules(scene::SelectionMode selectionMode, scene::RenderMode, scene::EditTool tool) {
    // The render mode is the user's in every selection mode; only View mode has no Select tool.
    if (selectionMode != scene::SelectionMode::View)
        return {tool};
    return {tool == scene::EditTool::Select ? scene::EditTool::DefaultSelect : tool};
}

bool SelectionModeForItem(int index, scene::SelectionMode &mode) {
    // The items stand in the order of the selection modes, View to Camera.
    if (index < static_cast<int>(scene::SelectionMode::View) || index > static_cast<int>(scene::SelectionMode::Camera))
        return false;
    mode = static_cast<scene::SelectionMode>(index);
    return true;
}
