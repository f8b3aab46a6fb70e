// Small document, view, frames and application with their resource tables, for framework tests.
#pragma once

#include "fw/docview/DocTemplate.h"
#include "fw/docview/Document.h"
#include "fw/docview/MDIChild.h"
#include "fw/docview/MDIFrame.h"
#include "fw/docview/StatusBar.h"
#include "fw/docview/ToolBar.h"
#include "fw/docview/View.h"
#include "fw/docview/WinApp.h"
#include "res/ResourceIds.h"

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QAction;

namespace fwtest {

// Commands only these tests use; they have no strings.
constexpr unsigned kCmdRouted = 40001;    // routing rows register their handlers on it
constexpr unsigned kCmdUnhandled = 40002; // in a menu and on the toolbar, nobody carries it out
constexpr unsigned kToolBarId = 128;

class TestDoc : public CDocument {
    FW_DECLARE_DYNCREATE(TestDoc)
public:
    TestDoc() { ++alive; }
    ~TestDoc() override { --alive; }
    static int alive;
};

class TestView : public CView {
    FW_DECLARE_DYNCREATE(TestView)
public:
    QWidget *CreateViewWidget(QWidget *parent) override;
    void OnInitialUpdate() override {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    void OnUpdate(CView *sender, long hint, CObject *hintObject) override {
        updates.push_back({sender, hint, hintObject});
        CView::OnUpdate(sender, hint, hintObject);
    }
    struct Update {
        CView *sender;
        long hint;
        CObject *hintObject;
    };
    int initialUpdates = 0;
    std::vector<Update> updates;
};

// Sizes itself after creation, as the application's child frame does.
class TestChild : public CMDIChildWnd {
    FW_DECLARE_DYNCREATE(TestChild)
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;
    std::int32_t OnCreate(CCreateContext *context) override {
        if (CMDIChildWnd::OnCreate(context) == -1)
            return -1;
        SetWindowSize(kWidth, kHeight);
        return 0;
    }
};

class TestMainFrame : public CMDIFrameWnd {
public:
    std::int32_t OnCreate() override;
    CToolBar toolBar;
    CStatusBar statusBar;
};

class TestApp : public CWinApp {
public:
    TestApp() {
        OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
        OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    }
    std::int32_t OnIdle(long count) override { return idleHook ? idleHook(count) : CWinApp::OnIdle(count); }
    std::function<std::int32_t(long)> idleHook;
};

// One application with its template and a shown main window; everything goes at the end.
class FrameFixture {
public:
    FrameFixture();
    ~FrameFixture();

    CDocument *NewDocument();
    CMDIChildWnd *ActiveChild() const { return frame->MDIGetActive(); }
    TestView *ActiveView() const;
    // The top-level menu of the menu bar with text title, or null.
    QMenu *MenuNamed(const char *title) const;
    QAction *ActionIn(QMenu *menu, unsigned id) const;
    std::vector<std::string> MenuTitles() const;
    // A fresh temporary path in a folder removed at the end.
    std::string TempPath(const std::string &name) const;

    TestApp *app;
    CMultiDocTemplate *docTemplate;
    TestMainFrame *frame;

private:
    std::string tempFolder;
};

} // namespace fwtest
