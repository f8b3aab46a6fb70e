// Multiple-document main frame: QMainWindow with a QMdiArea, menus and keys from res/ tables.
#pragma once

#include "fw/core/StatusText.h"
#include "fw/docview/FrameWnd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class CMDIChildWnd;
class CToolBar;
class CStatusBar;
namespace res {
struct MenuTable;
struct AcceleratorTable;
} // namespace res

// How ShowWindow shows the frame.
enum ShowCommand : int { kSwHide = 0, kSwShowNormal = 1, kSwShowMinimized = 2, kSwShowMaximized = 3, kSwShow = 5 };

class CMDIFrameWnd : public CFrameWnd, public fw::StatusSink {
    FW_DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    // Closes the child frames still open, then the window.
    ~CMDIFrameWnd() override;

    // Makes the window: PreCreateWindow, caption from string resourceId, menu and accelerator
    // table resourceId, then OnCreate. 1 on success, 0 when a step fails.
    virtual std::int32_t LoadFrame(unsigned resourceId, std::uint32_t style = kWsOverlappedWindow | kFwsAddToTitle);
    // Creation parameters before the window is made; answers 1 to go on.
    virtual std::int32_t PreCreateWindow(CreateStruct &cs);
    // After the window exists: 0 on success, -1 makes LoadFrame fail.
    virtual std::int32_t OnCreate();

    QMainWindow *GetWindow() const;
    QWidget *GetWidget() const override;
    QMdiArea *GetMDIArea() const;
    std::uint32_t GetStyle() const { return style; }

    // The active child frame, or none.
    CMDIChildWnd *MDIGetActive() const;
    // The active child, or the frame itself when no child is active.
    CFrameWnd *GetActiveFrame() override;
    // Every child frame, in the order they were made.
    const std::vector<CMDIChildWnd *> &GetChildFrames() const { return children; }

    void ShowWindow(int command);
    void UpdateWindow();
    // Files dropped onto the window open as documents.
    void DragAcceptFiles(bool accept = true);

    // Menu bar shown while no child is active, or while the active child's template has none.
    void SetDefaultMenu(const res::MenuTable *menu);
    // Menu bar of document windows (the template's menu), shown while such a child is active.
    void ShowMenuFor(CMDIChildWnd *child);
    // Installs the keys of table (replacing earlier ones); they act while the window is active.
    void SetAccelerators(const res::AcceleratorTable *table);

    // Message pane of the status bar; empty text shows the idle prompt string 57345.
    void SetMessageText(const std::string &text);
    void SetMessageText(unsigned stringId);
    std::string GetMessageText() const;
    void SetStatusText(const std::string &text) override { SetMessageText(text); }

    // Bars register themselves so View Toolbar/Status Bar can show and hide them by id.
    void AddControlBar(unsigned id, QWidget *bar);
    void RemoveControlBar(QWidget *bar);
    void AddToolBar(CToolBar *bar);
    void RemoveToolBar(CToolBar *bar);
    void SetStatusBar(CStatusBar *bar);
    CStatusBar *GetStatusBar() const { return statusBar; }
    // Shows or hides every bar registered under id (the View menu toggles).
    void ShowControlBar(unsigned id, bool show);
    bool IsControlBarVisible(unsigned id) const;

    // The framework's idle refresh: toolbar buttons' state and the lock indicators.
    void OnIdleUpdateCmdUI();
    // Caption: the application's title, and the active document's when kFwsAddToTitle is set.
    virtual void OnUpdateFrameTitle();

    // The one entry for menus, toolbars and keys: runs id through the route unless disabled.
    bool ExecuteCommand(unsigned id);
    // Active child frame, the frame's own table, then the application.
    bool OnCmdMsg(unsigned id, CmdRequest request, CCmdUI *ui) override;

    // Window commands.
    void OnWindowNew();
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();

    // The close box: asks every document to save, then closes. Answers whether it closed.
    virtual bool OnClose();

    // Used by the child frames. OnChildActivated(nullptr) takes the MDI area's current subwindow.
    void OnChildCreated(CMDIChildWnd *child);
    void OnChildDestroyed(CMDIChildWnd *child);
    void OnChildActivated(CMDIChildWnd *child);
    CMDIChildWnd *ChildFromSubWindow(QMdiSubWindow *subWindow) const;

private:
    struct Window;
    std::unique_ptr<Window> window;
    std::uint32_t style = kWsOverlappedWindow | kFwsAddToTitle;
    unsigned resourceId = 0;
    std::vector<CMDIChildWnd *> children;
    CMDIChildWnd *activeChild = nullptr;
    CStatusBar *statusBar = nullptr;
    std::vector<CToolBar *> toolBars;
};
