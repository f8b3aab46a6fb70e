// Menus from tables: every item sends its command number through the main frame's route.
#include "fw/docview/MenuBuilder.h"

#include "fw/core/StringTable.h"
#include "fw/docview/MDIFrame.h"
#include "fw/docview/WinApp.h"
#include "res/ResourceIds.h"

#include <QAction>
#include <QMenu>

namespace fw {

namespace {

// Turns a menu table into Qt menus and refreshes their items each time a menu opens. The
// constructor walks the table, with BuildPopup and AddItems calling each other for nested popups.
// Each command action carries its id as data and its table flags as a property, which UpdateMenu
// reads back on aboutToShow to ask the update handlers for state. A chosen item goes to the
// frame's ExecuteCommand. The recent-file entries are made anew at each opening, ahead of a
// placeholder that stays in the menu.
const char *const kFlagsProperty = "fwMenuFlags";
// Marks the actions UpdateRecentFiles inserts, so they can be found and deleted next time and are
// passed over by UpdateMenu.
const char *const kRecentProperty = "fwRecentEntry";

} // namespace

std::string CommandPrompt(unsigned id) {
    std::string text = LoadString(id);
    // "Open a file\nOpen" gives "Open a file". Without a line break find returns npos and substr
    // keeps the whole text.
    return text.substr(0, text.find('\n'));
}

std::string CommandTooltip(unsigned id) {
    std::string text = LoadString(id);
    std::size_t at = text.find('\n');
    // The same string gives "Open" here; a string without a line break has no tooltip.
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

FrameMenus::FrameMenus(const res::MenuTable &menuTable, CMDIFrameWnd &owner) : table(menuTable), frame(owner) {
    for (int i = 0; i < table.itemCount && table.items; ++i) {
        const res::MenuItem &item = table.items[i];
        // A menu bar holds popups; a bare command there gets a popup of its own.
        if (item.flags & res::kMenuPopup)
            topMenus.push_back(BuildPopup(item, nullptr));
    }
}

// Only the top menus are deleted by hand; submenus were made with their parent menu as Qt parent
// and go with it.
FrameMenus::~FrameMenus() {
    for (QMenu *menu : topMenus)
        delete menu;
}

QMenu *FrameMenus::BuildPopup(const res::MenuItem &popup, QWidget *parent) {
    auto *menu = new QMenu(QString::fromUtf8(popup.text ? popup.text : ""), parent);
    AddItems(menu, popup.items, popup.itemCount);
    // State is fetched when the menu is about to show, so it is current without updating closed
    // menus.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { UpdateMenu(menu); });
    // Leaving the menu brings back the idle prompt.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [this] { frame.SetMessageText(std::string()); });
    return menu;
}

void FrameMenus::AddItems(QMenu *menu, const res::MenuItem *items, int count) {
    for (int i = 0; i < count && items; ++i) {
        const res::MenuItem &item = items[i];
        if (item.flags & res::kMenuSeparator) {
            menu->addSeparator();
        } else if (item.flags & res::kMenuPopup) {
            QMenu *sub = BuildPopup(item, menu);
            menu->addMenu(sub);
            // Set once: UpdateMenu skips items that have a submenu, so a popup grayed in the table
            // stays grayed.
            if (item.flags & res::kMenuGrayed)
                sub->menuAction()->setEnabled(false);
        } else {
            QAction *action = menu->addAction(QString::fromUtf8(item.text ? item.text : ""));
            unsigned id = item.commandId;
            action->setData(id);
            action->setProperty(kFlagsProperty, item.flags);
            action->setStatusTip(QString::fromStdString(CommandPrompt(id)));
            if (item.flags & res::kMenuChecked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            if (item.flags & res::kMenuGrayed)
                action->setEnabled(false);
            // The handler captures the frame and not this object, and the connection ends with the
            // action.
            CMDIFrameWnd *target = &frame;
            QObject::connect(action, &QAction::triggered, action, [target, id] { target->ExecuteCommand(id); });
            commandActions.append(action);
        }
    }
}

// Works in two passes. The first rebuilds the recent entries, the second takes a fresh action list
// and updates the ordinary commands.
void FrameMenus::UpdateMenu(QMenu *menu) {
    for (QAction *action : menu->actions())
        if (!action->menu() && !action->isSeparator() && !action->property(kRecentProperty).toBool() &&
            action->data().toUInt() == ID_FILE_MRU_FILE1) {
            UpdateRecentFiles(menu, action);
            // Must stop here: the list being walked is a copy taken earlier and may still hold
            // recent entries that were just deleted.
            break;
        }
    for (QAction *action : menu->actions()) {
        if (action->menu() || action->isSeparator() || action->property(kRecentProperty).toBool())
            continue;
        unsigned id = action->data().toUInt();
        if (id == ID_FILE_MRU_FILE1)
            continue;
        unsigned flags = action->property(kFlagsProperty).toUInt();
        CCmdUI ui(id);
        UpdateCommand(frame, ui);
        // The table's gray flag wins over a handler that enables the command.
        action->setEnabled(ui.enabled && !(flags & res::kMenuGrayed));
        if (ui.hasCheck) {
            // An unchecked item stays checkable only if the table marked it checked. Qt flips a
            // checkable action itself on a click; the next opening sets the handler's answer
            // again.
            action->setCheckable(ui.checked != 0 || (flags & res::kMenuChecked));
            action->setChecked(ui.checked != 0);
        }
        if (ui.hasText)
            action->setText(QString::fromStdString(ui.text));
    }
}

void FrameMenus::UpdateRecentFiles(QMenu *menu, QAction *placeholder) {
    // actions() returns a copy, so deleting entries inside the loop is fine.
    for (QAction *action : menu->actions())
        if (action->property(kRecentProperty).toBool()) {
            menu->removeAction(action);
            delete action;
        }
    CWinApp *app = GetApp();
    CRecentFileList *recent = app ? app->GetRecentFileList() : nullptr;
    bool empty = !recent || recent->IsEmpty();
    // The placeholder stands grayed while the list is empty; otherwise the entries replace it.
    placeholder->setVisible(empty);
    placeholder->setEnabled(false);
    if (empty)
        return;
    // Stops at the shorter of the list and the id range, so no entry gets an id above
    // ID_FILE_MRU_FILE4.
    for (int i = 0; i < recent->GetSize() && i <= static_cast<int>(ID_FILE_MRU_FILE4 - ID_FILE_MRU_FILE1); ++i) {
        unsigned id = ID_FILE_MRU_FILE1 + static_cast<unsigned>(i);
        auto *action = new QAction(QString::fromStdString(recent->GetMenuText(i)), menu);
        action->setData(id);
        action->setProperty(kRecentProperty, true);
        action->setStatusTip(QString::fromStdString(CommandPrompt(id)));
        // Asked here because the second pass of UpdateMenu leaves recent entries out.
        CCmdUI ui(id);
        UpdateCommand(frame, ui);
        action->setEnabled(ui.enabled);
        CMDIFrameWnd *target = &frame;
        QObject::connect(action, &QAction::triggered, action, [target, id] { target->ExecuteCommand(id); });
        // Inserting each one before the placeholder keeps them in list order, newest on top.
        menu->insertAction(placeholder, action);
    }
}

// Searches the table's commands, including those in submenus; the inserted recent-file entries are
// not in commandActions.
QAction *FrameMenus::FindAction(unsigned id) const {
    for (QAction *action : commandActions)
        if (action->data().toUInt() == id)
            return action;
    return nullptr;
}

} // namespace fw
