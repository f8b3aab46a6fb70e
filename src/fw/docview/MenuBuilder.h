// Qt menus built from a res/ menu table, with prompts, update handlers and the recent-file entries.
#pragma once

#include "res/MenuTable.h"

#include <QList>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class CMDIFrameWnd;

namespace fw {

class FrameMenus {
public:
    FrameMenus(const res::MenuTable &table, CMDIFrameWnd &frame);
    ~FrameMenus();
    FrameMenus(const FrameMenus &) = delete;
    FrameMenus &operator=(const FrameMenus &) = delete;

    const res::MenuTable &Table() const { return table; }
    const std::vector<QMenu *> &TopMenus() const { return topMenus; }
    // Sets enabled state, check marks and texts of menu's items from the update handlers,
    // and lists the recent files in place of the "Recent File" item.
    void UpdateMenu(QMenu *menu);
    // The first action of command id in these menus, or null.
    QAction *FindAction(unsigned id) const;

private:
    QMenu *BuildPopup(const res::MenuItem &popup, QWidget *parent);
    void AddItems(QMenu *menu, const res::MenuItem *items, int count);
    void UpdateRecentFiles(QMenu *menu, QAction *placeholder);

    const res::MenuTable &table;
    CMDIFrameWnd &frame;
    std::vector<QMenu *> topMenus; // owned
    QList<QAction *> commandActions;
};

// The status prompt of command id: its string's text before "\n".
std::string CommandPrompt(unsigned id);
// The tooltip of command id: its string's text after "\n".
std::string CommandTooltip(unsigned id);

} // namespace fw
