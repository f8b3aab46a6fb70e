// Menus, accelerator tables and toolbar button lists described as data.
#pragma once

namespace res {

// Bits of a menu item.
enum MenuItemFlags : unsigned {
    kMenuCommand = 0x0,
    kMenuPopup = 0x1,
    kMenuSeparator = 0x2,
    kMenuChecked = 0x4, // ticked in the resource
    kMenuGrayed = 0x8,  // grayed in the resource, whatever the update handlers say
};

// One item: a command, a separator or a popup with its own items.
// Text: "&" marks the mnemonic, "\t" starts the shortcut shown at the right ("&New\tCtrl+N").
struct MenuItem {
    unsigned flags;
    unsigned commandId;    // 0 for popups and separators
    const char *text;      // null for separators
    const MenuItem *items; // a popup's items
    int itemCount;
};

// A menu bar: its top-level popups.
struct MenuTable {
    unsigned id;
    const MenuItem *items;
    int itemCount;
};

// One key: in the portable text form "Ctrl+N", "Alt+Backspace", "Shift+F6", "A", "Space", "Esc".
struct AcceleratorEntry {
    const char *keys;
    unsigned commandId;
};

struct AcceleratorTable {
    unsigned id;
    const AcceleratorEntry *entries;
    int entryCount;
};

// A command id of 0 in a toolbar list is a separator.
constexpr unsigned kToolBarSeparator = 0;

// Buttons in order; their images are tiles of buttonWidth x buttonHeight taken in turn, left to
// right, from the image strip at imagePath (a Qt resource path), one per non-separator button.
struct ToolBarTable {
    unsigned id;
    int buttonWidth;
    int buttonHeight;
    const unsigned *commands;
    int commandCount;
    const char *imagePath; // null: buttons without images
};

// Every table of the program, installed once at start-up (fw::SetResourceTables).
struct ResourceTables {
    const MenuTable *menus;
    int menuCount;
    const AcceleratorTable *accelerators;
    int acceleratorCount;
    const ToolBarTable *toolBars;
    int toolBarCount;
};

// Helpers that keep table definitions short.
constexpr MenuItem MenuCommand(const char *text, unsigned commandId, unsigned flags = kMenuCommand) {
    return MenuItem{flags, commandId, text, nullptr, 0};
}
constexpr MenuItem MenuSeparator() { return MenuItem{kMenuSeparator, 0, nullptr, nullptr, 0}; }
template <int N> constexpr MenuItem MenuPopup(const char *text, const MenuItem (&items)[N]) {
    return MenuItem{kMenuPopup, 0, text, items, N};
}
template <int N> constexpr MenuTable Menu(unsigned id, const MenuItem (&items)[N]) { return MenuTable{id, items, N}; }
template <int N> constexpr AcceleratorTable Accelerators(unsigned id, const AcceleratorEntry (&entries)[N]) {
    return AcceleratorTable{id, entries, N};
}

} // namespace res
