// The test classes, their menu, key and toolbar tables, and the fixture that shows the frame.
#include "FrameFixture.h"

#include "OwnSettingsFolder.h"
#include "fw/docview/ResourceTables.h"
#include "res/MenuTable.h"
#include "res/ResourceIds.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <memory>

namespace fwtest {

// Builds a small MDI application for the tests and shows its main window. The tables come first:
// the fixture registers them before it creates the application and the frame, because loading the
// frame and its toolbar refers to their ids. The document template then ties TestDoc, TestChild
// and TestView together, and NewDocument goes through it. The lookup helpers read the live Qt menu
// bar, so tests see what the frame shows at that moment. The destructor takes things down in a
// fixed order, from the documents to the temporary folder.
FW_IMPLEMENT_DYNCREATE(TestDoc, CDocument)
FW_IMPLEMENT_DYNCREATE(TestView, CView)
FW_IMPLEMENT_DYNCREATE(TestChild, CMDIChildWnd)

int TestDoc::alive = 0;

namespace {

const res::MenuItem noDocFile[] = {
    res::MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
    res::MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
    res::MenuSeparator(),
    res::MenuCommand("Recent File", ID_FILE_MRU_FILE1),
    res::MenuSeparator(),
    res::MenuCommand("E&xit", ID_APP_EXIT),
};
const res::MenuItem noDocHelp[] = {res::MenuCommand("&About...", ID_APP_ABOUT)};
const res::MenuItem noDocBar[] = {res::MenuPopup("&File", noDocFile), res::MenuPopup("&Help", noDocHelp)};

const res::MenuItem docFile[] = {
    res::MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
    res::MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
    res::MenuCommand("&Close", ID_FILE_CLOSE),
    res::MenuCommand("&Save\tCtrl+S", ID_FILE_SAVE),
    res::MenuCommand("Save &As...", ID_FILE_SAVE_AS),
    res::MenuSeparator(),
    res::MenuCommand("Recent File", ID_FILE_MRU_FILE1),
    res::MenuSeparator(),
    res::MenuCommand("E&xit", ID_APP_EXIT),
};
const res::MenuItem docEdit[] = {
    res::MenuCommand("Select &all\tA", ID_EDIT_SELECT_ALL),
    res::MenuCommand("&Deselect all\tN", ID_EDIT_DESELECT_ALL),
    res::MenuCommand("&Unhandled", kCmdUnhandled),
    res::MenuCommand("&Routed", kCmdRouted),
};
const res::MenuItem docWindow[] = {
    res::MenuCommand("&New View", ID_WINDOW_NEW),
    res::MenuCommand("&Cascade", ID_WINDOW_CASCADE),
    res::MenuCommand("&Tile", ID_WINDOW_TILE_HORZ),
    res::MenuCommand("&Arrange Icons", ID_WINDOW_ARRANGE),
};
const res::MenuItem docBar[] = {res::MenuPopup("&File", docFile), res::MenuPopup("&Edit", docEdit),
                                res::MenuPopup("&Window", docWindow)};

// The main frame is loaded with the first id and the document template is made with the second, so
// the bar without Edit and Window belongs to the frame alone.
const res::MenuTable menus[] = {res::Menu(IDR_MAINFRAME, noDocBar), res::Menu(IDR_VORPELTYPE, docBar)};

// Ctrl+K is a second key for the command that A already carries; no menu text mentions it.
const res::AcceleratorEntry keys[] = {
    {"Ctrl+N", ID_FILE_NEW},
    {"A", ID_EDIT_SELECT_ALL},
    {"N", ID_EDIT_DESELECT_ALL},
    {"Ctrl+K", ID_EDIT_SELECT_ALL},
};
const res::AcceleratorTable accelerators[] = {res::Accelerators(IDR_MAINFRAME, keys)};

// The separator takes up an index of its own, so Select all is item 2. IdleTest fetches its button
// by that index.
const unsigned toolBarButtons[] = {ID_FILE_NEW, res::kToolBarSeparator, ID_EDIT_SELECT_ALL, kCmdUnhandled};
const res::ToolBarTable toolBars[] = {{kToolBarId, 16, 15, toolBarButtons, 4, nullptr}};

// The counts are written by hand and must change with the arrays: two menus, one accelerator
// table, one toolbar. The 4 in the toolbar row likewise includes the separator.
const res::ResourceTables tables = {menus, 2, accelerators, 1, toolBars, 1};

} // namespace

QWidget *TestView::CreateViewWidget(QWidget *parent) {
    auto *widget = new QWidget(parent);
    // Lets the view take the focus by Tab as well as by a click.
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setMinimumSize(100, 80);
    return widget;
}

std::int32_t TestMainFrame::OnCreate() {
    static const unsigned indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    // The short circuit keeps LoadToolBar from running on a bar that was not created; -1 reports
    // the failure to the caller.
    if (!toolBar.Create(this, ID_VIEW_TOOLBAR) || !toolBar.LoadToolBar(kToolBarId))
        return -1;
    toolBar.SetBarStyle(toolBar.GetBarStyle() | kCbrsTooltips | kCbrsFlyBy);
    if (!statusBar.Create(this, ID_VIEW_STATUS_BAR) || !statusBar.SetIndicators(indicators, 4))
        return -1;
    return 0;
}

FrameFixture::FrameFixture() {
    // Has to come before the application exists, since the calls below load, empty and save its
    // settings.
    testsupport::UseOwnSettingsFolder();
    fw::SetResourceTables(&tables);
    app = new TestApp;
    app->SetRegistryKey(kDefaultRegistryKey);
    app->LoadStdProfileSettings();
    // Emptying the list and saving it at once gives each fixture an empty recent file list,
    // whatever an earlier one stored.
    app->GetRecentFileList()->RemoveAll();
    app->SaveStdProfileSettings();
    docTemplate = new CMultiDocTemplate(IDR_VORPELTYPE, FW_RUNTIME_CLASS(TestDoc), FW_RUNTIME_CLASS(TestChild),
                                        FW_RUNTIME_CLASS(TestView));
    app->AddDocTemplate(docTemplate);
    frame = new TestMainFrame;
    if (frame->LoadFrame(IDR_MAINFRAME)) {
        app->SetMainWnd(frame);
        frame->GetWindow()->resize(1200, 900);
        frame->ShowWindow(kSwShow);
        frame->GetWindow()->activateWindow();
        // An inactive window only gives a warning, so tests that depend on the focus may still
        // fail later.
        if (!QTest::qWaitForWindowActive(frame->GetWindow()))
            qWarning("main window not active");
    }
    QTemporaryDir dir(QDir::tempPath() + "/fwdocviewXXXXXX");
    // The local object would otherwise delete the folder when the constructor returns. The
    // destructor removes it by its path instead.
    dir.setAutoRemove(false);
    tempFolder = dir.path().toStdString();
}

FrameFixture::~FrameFixture() {
    app->CloseAllDocuments();
    // Cleared before the frame is deleted, so the application does not keep a pointer to a dead
    // window.
    app->SetMainWnd(nullptr);
    delete frame;
    delete app;
    fw::SetResourceTables(nullptr);
    std::error_code error;
    // The overload with an error code reports failure without throwing a filesystem error out of
    // the destructor.
    std::filesystem::remove_all(tempFolder, error);
}

CDocument *FrameFixture::NewDocument() { return docTemplate->OpenDocumentFile(std::string()); }

// Null both when no child is active and when the active view is not a TestView.
TestView *FrameFixture::ActiveView() const {
    CMDIChildWnd *child = ActiveChild();
    return child ? dynamic_cast<TestView *>(child->GetActiveView()) : nullptr;
}

// Compares the raw action text, mnemonic included: "&File" finds the menu, "File" does not.
QMenu *FrameFixture::MenuNamed(const char *title) const {
    for (QAction *action : frame->GetWindow()->menuBar()->actions())
        if (action->menu() && action->text() == QString::fromUtf8(title))
            return action->menu();
    return nullptr;
}

// Accepts null, so the result of MenuNamed can be passed straight in. Submenus are not searched,
// and an action without data counts as id 0.
QAction *FrameFixture::ActionIn(QMenu *menu, unsigned id) const {
    if (!menu)
        return nullptr;
    for (QAction *action : menu->actions())
        if (!action->menu() && !action->isSeparator() && action->data().toUInt() == id)
            return action;
    return nullptr;
}

// Gives the texts in bar order with their ampersands, including actions that have no menu.
std::vector<std::string> FrameFixture::MenuTitles() const {
    std::vector<std::string> titles;
    for (QAction *action : frame->GetWindow()->menuBar()->actions())
        titles.push_back(action->text().toStdString());
    return titles;
}

std::string FrameFixture::TempPath(const std::string &name) const { return tempFolder + "/" + name; }

} // namespace fwtest
