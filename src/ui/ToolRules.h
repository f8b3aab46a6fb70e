// Which editor commands are enabled and checked, and what choosing a tool does to the axis lock.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>

// Every render mode in every selection mode: posing and vertex work keep the user's shading.
bool IsRenderModeEnabled(scene::RenderMode renderMode, scene::SelectionMode selectionMode);

// Select only in Objects, Vertex and Camera mode; Size anywhere but Bones; the rest always.
bool IsToolEnabled(scene::EditTool tool, scene::SelectionMode selectionMode);

// X and Y for Move and Rotate, Z for Rotate, XY for Move; never in View mode.
bool IsAxisLockEnabled(scene::AxisLock axisLock, scene::SelectionMode selectionMode, scene::EditTool tool);

// The lock after choosing tool: Move always moves in XY; Rotate has no XY and turns it into X.
scene::AxisLock AxisLockAfterChoosing(scene::EditTool tool, scene::AxisLock axisLock);

// The bone commands need exactly one selected object and Vertex mode.
bool AreBoneCommandsEnabled(std::int32_t selectedCount, scene::SelectionMode selectionMode);

// Adding, deleting, reparenting and renaming bones: a selected figure, in Bones mode.
bool AreRigCommandsEnabled(bool figureSelected, scene::SelectionMode selectionMode);
// Weighting the selected vertices to the selected bone: a selected figure, in Vertex or Bones mode.
bool AreWeightCommandsEnabled(bool figureSelected, scene::SelectionMode selectionMode);

// What the view's mode rules change for the selection mode in force.
struct ModeRulesOutcome {
    scene::EditTool tool; // the tool afterwards
};
ModeRulesOutcome DecideModeRules(scene::SelectionMode selectionMode, scene::RenderMode renderMode,
                                 scene::EditTool tool);

// The selection mode of the mode box's item index; false for an index that names none (Picking is no item).
bool SelectionModeForItem(int index, scene::SelectionMode &mode);
