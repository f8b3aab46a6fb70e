// Main frame: window, MDI area, menus switched with the active child, keys, bars, window commands.
#include "fw/docview/MDIFrame.h"

#include "fw/core/StringTable.h"
#include "fw/docview/DocTemplate.h"
#include "fw/docview/Document.h"
#include "fw/docview/FileListOpen.h"
#include "fw/docview/KeyLocks.h"
#include "fw/docview/MDIChild.h"
#include "fw/docview/MenuBuilder.h"
#include "fw/docview/ResourceTables.h"
#include "fw/docview/StatusBar.h"
#include "fw/docview/ToolBar.h"
#include "fw/docview/View.h"
#include "fw/docview/WinApp.h"
#include "res/ResourceIds.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStatusTipEvent>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>

// Builds the main window and connects Qt events, child frames and commands to each other.
// LoadFrame must run before most other calls have an effect, since they return early while no
// window exists. Child frames report through OnChildCreated, OnChildActivated and
// OnChildDestroyed, and the activeChild kept there decides the menu bar, the caption and the first
// stop of a command. Menu items and accelerator keys both enter through ExecuteCommand, while
// OnCmdMsg passes a request from the active child to the frame's own table and then to the
// application. Closing asks about unsaved documents first and destroys child frames only after
// that.
FW_IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

namespace {

// The Qt window: hands close, dropped files and status prompts to the frame.
class FrameMainWindow : public QMainWindow {
public:
    explicit FrameMainWindow(CMDIFrameWnd *owner) : owner(owner) {}
    // Called just before the window is deleted, so events raised during its destruction no longer
    // reach a frame that is itself being destroyed.
    void Detach() { owner = nullptr; }

protected:
    void closeEvent(QCloseEvent *event) override {
        // A refused OnClose keeps the window open. A detached window has nobody to ask and simply
        // closes.
        if (owner && !owner->OnClose())
            event->ignore();
        else
            event->accept();
    }
    void dragEnterEvent(QDragEnterEvent *event) override {
        // Accepts a drag with URLs of any scheme; the test for local files waits until the drop,
        // so a drag of web links alone is accepted but opens nothing.
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override {
        const QList<QUrl> urls = event->mimeData()->urls();
        event->acceptProposedAction();
        activateWindow();
        std::vector<std::string> files;
        for (const QUrl &url : urls)
            if (url.isLocalFile())
                files.push_back(url.toLocalFile().toStdString());
        if (CWinApp *app = fw::GetApp(); app && !files.empty())
            fw::OpenFileList(files, [app](const std::string &path) { return app->OpenDocumentFile(path); });
    }
    bool event(QEvent *event) override {
        // Returning true stops QMainWindow from handling the tip too. Qt sends an empty tip when
        // the pointer leaves an item, which SetMessageText turns into the idle prompt.
        if (event->type() == QEvent::StatusTip && owner) {
            owner->SetMessageText(static_cast<QStatusTipEvent *>(event)->tip().toStdString());
            return true;
        }
        return QMainWindow::event(event);
    }

private:
    CMDIFrameWnd *owner;
};

} // namespace

struct CMDIFrameWnd::Window {
    // Becomes null by itself if Qt destroys the window first, so test it before use.
    QPointer<FrameMainWindow> main;
    // Child widget of main and a plain pointer, so it is valid only while main is; GetMDIArea
    // makes that check.
    QMdiArea *area = nullptr;
    const res::MenuTable *defaultMenu = nullptr;
    const res::MenuTable *shownMenu = nullptr;
    // Tells "no menu chosen yet" from "the chosen menu is null", as shownMenu is null in both
    // cases.
    bool menuShown = false;
    // Built menus by table address, kept so that switching between children reuses them instead of
    // rebuilding.
    std::map<const res::MenuTable *, std::unique_ptr<fw::FrameMenus>> menus;
    // The actions are children of main; this list exists so SetAccelerators can remove the earlier
    // set.
    std::vector<QAction *> accelerators;
    // Several bars may share one id. An entry whose widget has been deleted stays as a null
    // pointer and is skipped by the loops below.
    std::vector<std::pair<unsigned, QPointer<QWidget>>> controlBars;
    fw::StatusSink *previousStatusSink = nullptr;
    bool statusSinkInstalled = false;
};

CMDIFrameWnd::CMDIFrameWnd() : window(new Window) {
    OnCommand(ID_WINDOW_NEW, [this] { OnWindowNew(); });
    OnCommand(ID_WINDOW_CASCADE, [this] { OnWindowCascade(); });
    OnCommand(ID_WINDOW_TILE_HORZ, [this] { OnWindowTile(); });
    OnCommand(ID_WINDOW_ARRANGE, [this] { OnWindowArrange(); });
    OnUpdateCommandUI(ID_WINDOW_NEW,
                      [this](CCmdUI &ui) { ui.Enable(GetActiveFrame()->GetActiveDocument() != nullptr); });
    auto anyChild = [this](CCmdUI &ui) { ui.Enable(!children.empty()); };
    OnUpdateCommandUI(ID_WINDOW_CASCADE, anyChild);
    OnUpdateCommandUI(ID_WINDOW_TILE_HORZ, anyChild);
    OnUpdateCommandUI(ID_WINDOW_ARRANGE, anyChild);
    for (unsigned id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        // Toggles all bars of the id together: if at least one is showing, all are hidden;
        // otherwise all are shown.
        OnCommand(id, [this, id] { ShowControlBar(id, !IsControlBarVisible(id)); });
        OnUpdateCommandUI(id, [this, id](CCmdUI &ui) {
            bool exists = false;
            for (auto &bar : window->controlBars)
                exists = exists || (bar.first == id && bar.second);
            ui.Enable(exists);
            ui.SetCheck(IsControlBarVisible(id) ? 1 : 0);
        });
    }
}

// The order matters. Closing children can still cause calls into this frame, so window stays until
// the end. The loop relies on DestroyWindow leading to OnChildDestroyed, which shortens children;
// without that it would not finish.
CMDIFrameWnd::~CMDIFrameWnd() {
    // Children first: their views and documents go with them.
    while (!children.empty())
        children.back()->DestroyWindow();
    if (window->statusSinkInstalled) {
        // Puts the earlier sink back and learns in the same call which one was current. If that
        // was not this frame, the next lines reinstall it.
        fw::StatusSink *current = fw::SetStatusSink(window->previousStatusSink);
        if (current != this)
            fw::SetStatusSink(current); // someone else took over meanwhile: leave theirs
    }
    // The top menus have no Qt parent and a menu bar does not own the menus added to it, so they
    // are deleted here and not with the window.
    window->menus.clear();
    if (FrameMainWindow *main = window->main.data()) {
        main->Detach();
        delete main;
    }
    window.reset();
}

// A second call while the window exists answers 0 and changes nothing. The window must be stored
// before the menu and accelerators are set, because both setters need it, and OnCreate comes last
// so that an override finds everything in place.
std::int32_t CMDIFrameWnd::LoadFrame(unsigned id, std::uint32_t frameStyle) {
    if (window->main)
        return 0;
    resourceId = id;
    CreateStruct cs;
    cs.style = frameStyle;
    if (!PreCreateWindow(cs))
        return 0;
    // Keeps what a PreCreateWindow override changed: ShowWindow later reads kWsMaximize from it
    // and OnUpdateFrameTitle reads kFwsAddToTitle.
    style = cs.style;
    auto *main = new FrameMainWindow(this);
    window->main = main;
    window->area = new QMdiArea(main);
    main->setCentralWidget(window->area);
    QObject::connect(window->area, &QMdiArea::subWindowActivated, main,
                     [this](QMdiSubWindow *sub) { OnChildActivated(ChildFromSubWindow(sub)); });
    // Size and position each count only as a pair: cx 800 with cy 0 leaves the size to Qt, and a
    // negative x or y leaves the placement to Qt.
    if (cs.cx > 0 && cs.cy > 0)
        main->resize(cs.cx, cs.cy);
    if (cs.x >= 0 && cs.y >= 0)
        main->move(cs.x, cs.y);
    SetDefaultMenu(fw::FindMenu(id));
    SetAccelerators(fw::FindAccelerators(id));
    window->previousStatusSink = fw::SetStatusSink(this);
    window->statusSinkInstalled = true;
    OnUpdateFrameTitle();
    return OnCreate() == -1 ? 0 : 1;
}

std::int32_t CMDIFrameWnd::PreCreateWindow(CreateStruct &) { return 1; }

std::int32_t CMDIFrameWnd::OnCreate() { return 0; }

QMainWindow *CMDIFrameWnd::GetWindow() const { return window->main.data(); }

QWidget *CMDIFrameWnd::GetWidget() const { return window->main.data(); }

QMdiArea *CMDIFrameWnd::GetMDIArea() const { return window->main ? window->area : nullptr; }

CMDIChildWnd *CMDIFrameWnd::MDIGetActive() const { return activeChild; }

CFrameWnd *CMDIFrameWnd::GetActiveFrame() {
    if (activeChild)
        return activeChild;
    return this;
}

namespace {

// Without a window manager (a bare X server) nobody enlarges a maximised window, so it
// starts at the screen's free area; with one, the manager's maximise wins as usual.
void ShowMaximized(QMainWindow *main) {
    if (QScreen *screen = main->screen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
}

} // namespace

void CMDIFrameWnd::ShowWindow(int command) {
    QMainWindow *main = GetWindow();
    if (!main)
        return;
    switch (command) {
    case kSwHide:
        main->hide();
        break;
    case kSwShowMinimized:
        main->showMinimized();
        break;
    case kSwShowMaximized:
        ShowMaximized(main);
        break;
    case kSwShowNormal:
        main->showNormal();
        break;
    // kSwShow and unlisted values land here, where the style from LoadFrame decides whether the
    // window starts maximised.
    default:
        if (style & kWsMaximize)
            ShowMaximized(main);
        else
            main->show();
        break;
    }
}

void CMDIFrameWnd::UpdateWindow() {
    if (QMainWindow *main = GetWindow())
        main->repaint();
}

void CMDIFrameWnd::DragAcceptFiles(bool accept) {
    if (QMainWindow *main = GetWindow())
        main->setAcceptDrops(accept);
}

// Shows the new menu at once, unless the active child brings a menu of its own.
void CMDIFrameWnd::SetDefaultMenu(const res::MenuTable *menu) {
    window->defaultMenu = menu;
    ShowMenuFor(activeChild);
}

void CMDIFrameWnd::ShowMenuFor(CMDIChildWnd *child) {
    QMainWindow *main = GetWindow();
    if (!main)
        return;
    // The child's own table wins; no child, or a child without a table, falls back to the default
    // menu.
    const res::MenuTable *wanted = child && child->GetMenuTable() ? child->GetMenuTable() : window->defaultMenu;
    if (window->menuShown && wanted == window->shownMenu)
        return;
    QMenuBar *bar = main->menuBar();
    // Takes the menus off the bar without deleting them; they stay in window->menus for the next
    // switch.
    bar->clear();
    window->shownMenu = wanted;
    window->menuShown = true;
    if (!wanted)
        return;
    auto &menus = window->menus[wanted];
    if (!menus)
        menus = std::make_unique<fw::FrameMenus>(*wanted, *this);
    for (QMenu *menu : menus->TopMenus())
        bar->addMenu(menu);
}

// Deleting an action also removes it from the window, so old keys stop working before new ones are
// added. A null table just removes the keys. Entries whose key text is missing or yields no
// sequence are skipped.
void CMDIFrameWnd::SetAccelerators(const res::AcceleratorTable *table) {
    for (QAction *action : window->accelerators)
        delete action;
    window->accelerators.clear();
    QMainWindow *main = GetWindow();
    if (!main || !table || !table->entries)
        return;
    for (int i = 0; i < table->entryCount; ++i) {
        const res::AcceleratorEntry &entry = table->entries[i];
        QKeySequence keys =
            QKeySequence::fromString(QString::fromUtf8(entry.keys ? entry.keys : ""), QKeySequence::PortableText);
        if (keys.isEmpty())
            continue;
        // Always enabled for Qt: whether the command may run is decided when the key arrives.
        auto *action = new QAction(main);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        unsigned id = entry.commandId;
        QObject::connect(action, &QAction::triggered, action, [this, id] { ExecuteCommand(id); });
        main->addAction(action);
        window->accelerators.push_back(action);
    }
}

void CMDIFrameWnd::SetMessageText(const std::string &text) {
    if (statusBar)
        statusBar->SetPaneText(0, text.empty() ? fw::LoadString(IDS_IDLE_MESSAGE) : text);
}

void CMDIFrameWnd::SetMessageText(unsigned stringId) { SetMessageText(fw::LoadString(stringId)); }

std::string CMDIFrameWnd::GetMessageText() const { return statusBar ? statusBar->GetPaneText(0) : std::string(); }

void CMDIFrameWnd::AddControlBar(unsigned id, QWidget *bar) {
    if (bar)
        window->controlBars.emplace_back(id, bar);
}

void CMDIFrameWnd::RemoveControlBar(QWidget *bar) {
    auto &bars = window->controlBars;
    // Matches the widget and not the id, so other bars under the same id stay registered.
    bars.erase(std::remove_if(bars.begin(), bars.end(), [bar](auto &entry) { return entry.second == bar; }),
               bars.end());
}

void CMDIFrameWnd::AddToolBar(CToolBar *bar) {
    if (bar && std::find(toolBars.begin(), toolBars.end(), bar) == toolBars.end())
        toolBars.push_back(bar);
}

void CMDIFrameWnd::RemoveToolBar(CToolBar *bar) {
    toolBars.erase(std::remove(toolBars.begin(), toolBars.end(), bar), toolBars.end());
}

void CMDIFrameWnd::SetStatusBar(CStatusBar *bar) { statusBar = bar; }

void CMDIFrameWnd::ShowControlBar(unsigned id, bool show) {
    for (auto &bar : window->controlBars)
        if (bar.first == id && bar.second)
            bar.second->setVisible(show);
}

bool CMDIFrameWnd::IsControlBarVisible(unsigned id) const {
    // Uses isHidden and not isVisible: a bar inside a main window that is not showing would count
    // as invisible, although nobody has hidden it.
    for (auto &bar : window->controlBars)
        if (bar.first == id && bar.second && !bar.second->isHidden())
            return true;
    return false;
}

void CMDIFrameWnd::OnIdleUpdateCmdUI() {
    // Walks a copy, so a bar that is added or removed during an update does not invalidate the
    // loop.
    for (CToolBar *bar : std::vector<CToolBar *>(toolBars))
        bar->UpdateButtons(*this);
    if (statusBar)
        statusBar->UpdateIndicators(fw::QueryKeyLocks());
}

void CMDIFrameWnd::OnUpdateFrameTitle() {
    QMainWindow *main = GetWindow();
    if (!main)
        return;
    std::string title = fw::LoadString(resourceId);
    CDocument *doc = GetActiveFrame()->GetActiveDocument();
    // With resource string "Editor" and document "Notes" the caption is "Editor - Notes"; without
    // the style bit or a document it stays "Editor".
    if ((style & kFwsAddToTitle) && doc)
        title += " - " + doc->GetTitle();
    main->setWindowTitle(QString::fromStdString(title));
}

bool CMDIFrameWnd::ExecuteCommand(unsigned id) { return fw::ExecuteCommand(*this, id); }

// The first receiver that answers true ends the route, so a child can override a command that the
// frame or the application also handles.
bool CMDIFrameWnd::OnCmdMsg(unsigned id, CmdRequest request, CCmdUI *ui) {
    if (activeChild && activeChild->OnCmdMsg(id, request, ui))
        return true;
    if (HandleOwn(id, request, ui))
        return true;
    CWinApp *app = fw::GetApp();
    return app && app->OnCmdMsg(id, request, ui);
}

// Opens another frame on the active child's document, made by the template that document came
// from. Without a child, document or template nothing happens.
void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd *active = activeChild;
    CDocument *doc = active ? active->GetActiveDocument() : nullptr;
    CDocTemplate *docTemplate = doc ? doc->GetDocTemplate() : nullptr;
    if (!docTemplate)
        return;
    CMDIChildWnd *frame = docTemplate->CreateNewFrame(doc, active);
    if (frame)
        docTemplate->InitialUpdateFrame(frame, doc);
}

void CMDIFrameWnd::OnWindowCascade() {
    if (QMdiArea *area = GetMDIArea())
        area->cascadeSubWindows();
}

void CMDIFrameWnd::OnWindowTile() {
    if (QMdiArea *area = GetMDIArea())
        area->tileSubWindows();
}

void CMDIFrameWnd::OnWindowArrange() {
    QMdiArea *area = GetMDIArea();
    if (!area)
        return;
    // Minimised windows in a row along the bottom of the area, left to right.
    int x = 0;
    // Bottom edge of the current row; it moves up by one window height when a row is full.
    int bottom = area->viewport()->height();
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        QSize size = sub->size();
        // In an area 500 wide and 400 high, windows of 200 by 30 go to (0,370) and (200,370). The
        // third would end at 600, so it starts a new row at (0,340). The test x > 0 keeps a window
        // wider than the area from skipping a row.
        if (x > 0 && x + size.width() > area->viewport()->width()) {
            x = 0;
            bottom -= size.height();
        }
        sub->move(x, bottom - size.height());
        x += size.width();
    }
}

bool CMDIFrameWnd::OnClose() {
    CWinApp *app = fw::GetApp();
    if (app) {
        // Asked before anything is closed, so a refusal leaves all documents and child frames as
        // they were.
        if (!app->SaveAllModified())
            return false;
        app->CloseAllDocuments();
    }
    // Takes the child frames that closing the documents left behind. As in the destructor, each
    // must leave children through OnChildDestroyed.
    while (!children.empty())
        children.back()->DestroyWindow();
    return true;
}

void CMDIFrameWnd::OnChildCreated(CMDIChildWnd *child) {
    if (child && std::find(children.begin(), children.end(), child) == children.end())
        children.push_back(child);
}

void CMDIFrameWnd::OnChildDestroyed(CMDIChildWnd *child) {
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
    // Clears the pointer so that commands and caption updates do not reach a destroyed child.
    if (activeChild == child)
        activeChild = nullptr;
}

void CMDIFrameWnd::OnChildActivated(CMDIChildWnd *child) {
    // Qt also reports a null subwindow when the application loses focus. The area still knows its
    // current one, so the child stays active and its menu stays up.
    if (!child && window->area)
        child = ChildFromSubWindow(window->area->currentSubWindow());
    if (child != activeChild) {
        CMDIChildWnd *previous = activeChild;
        // Set before the two notifications, so code run by them already sees the new child through
        // MDIGetActive. The old child is told first.
        activeChild = child;
        if (previous)
            previous->OnMDIActivate(false);
        if (child)
            child->OnMDIActivate(true);
    }
    // Runs even when the child is unchanged, because its menu or document title may differ by now;
    // ShowMenuFor returns early if the table is the same.
    ShowMenuFor(child);
    OnUpdateFrameTitle();
}

// Null for a subwindow whose frame is not registered through OnChildCreated.
CMDIChildWnd *CMDIFrameWnd::ChildFromSubWindow(QMdiSubWindow *subWindow) const {
    if (!subWindow)
        return nullptr;
    for (CMDIChildWnd *child : children)
        if (child->GetSubWindow() == subWindow)
            return child;
    return nullptr;
}
