// Which editor commands are enabled and checked, and what choosing a tool does to the axis lock.
#pragma once

#include <cstdint>

// Shaded and Textured exist only in View mode; the wireframe modes always.
bool IsRenderModeEnabled(std::int32_t renderMode, std::int32_t selectionMode);

// Select only in Objects, Vertex and Camera mode; Size anywhere but Bones; the rest always.
bool IsToolEnabled(std::int32_t tool, std::int32_t selectionMode);

// X and Y for Move and Rotate, Z for Rotate, XY for Move; never in View mode.
bool IsAxisLockEnabled(std::int32_t axisLock, std::int32_t selectionMode, std::int32_t tool);

// The lock after choosing tool: Move always moves in XY; Rotate has no XY and turns it into X.
std::int32_t AxisLockAfterChoosing(std::int32_t tool, std::int32_t axisLock);

// The bone commands need exactly one selected object and Vertex mode.
bool AreBoneCommandsEnabled(std::int32_t selectedCount, std::int32_t selectionMode);

// What the view's mode rules change for the selection mode in force.
struct ModeRulesOutcome {
    bool switchToWireframe; // a View-only render mode left View mode
    std::int32_t tool;      // the tool afterwards
};
ModeRulesOutcome DecideModeRules(std::int32_t selectionMode, std::int32_t renderMode, std::int32_t tool);
