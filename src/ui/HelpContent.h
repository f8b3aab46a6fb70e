// The help window's page, built from the program's own menus, keys and toolbars.
#pragma once

#include "res/MenuTable.h"

#include <string>

namespace ui {

// Plain menu text: mnemonic marks gone ("&&" stays a single "&"), the shortcut cut off.
std::string MenuLabel(const char *text);

// An HTML page with the introduction, every menu item of menu with its prompt, every key of
// keys with what it does, the buttons of tools with their keys, and the selection modes.
std::string BuildHelpPage(const res::MenuTable &menu, const res::AcceleratorTable &keys,
                          const res::ToolBarTable &tools);

} // namespace ui
