// The program's menus, accelerator table and toolbars, and the set of them installed at start-up.
#pragma once

#include "res/MenuTable.h"

namespace res {

// Menu 128, shown while no document window is active.
extern const MenuTable kMainFrameMenu;
// Menu 129, the document menu.
extern const MenuTable kDocumentMenu;
// Accelerator table 128, active under both menus.
extern const AcceleratorTable kMainFrameKeys;
// Toolbar 128 (file and clipboard buttons) and toolbar 131 (tools and axis locks).
extern const ToolBarTable kFileToolBar;
extern const ToolBarTable kToolsToolBar;

// The keys of Undo and Redo: the accelerator table binds them, the Edit menu's items show them.
constexpr const char *kUndoKeys = "Ctrl+Z";
constexpr const char *kRedoKeys = "Ctrl+Y";

// Every table above, for fw::SetResourceTables.
const ResourceTables &ProgramTables();

} // namespace res
