// The real application started for a test: InitInstance with chosen arguments, torn down after.
#pragma once

#include "MessageRecorder.h"
#include "SamplePath.h"
#include "app/VorpelanApp.h"
#include "scene/SceneTypes.h"
#include "ui/MainFrm.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

class CEditorView;
class CEditorViewWidget;
class CMDIChildWnd;
class QMainWindow;
class QAction;
class QMenu;
class QWidget;

namespace apptest {

// Every document window a test opens has this outer size, so that views measure the same
// whatever the screen; a test of the placement itself clears App().newWindowSize first.
constexpr QSize kFixedWindowSize(600, 400);

// Message boxes are recorded, not shown; the shell registration goes to a temporary folder.
class RunningApp {
public:
    explicit RunningApp(const std::vector<std::string> &arguments = {});
    ~RunningApp();
    RunningApp(const RunningApp &) = delete;
    RunningApp &operator=(const RunningApp &) = delete;

    CVorpelanApp &App() { return *app; }
    CMainFrm *Frame() const;
    QMainWindow *Window() const;
    // Makes the main window the active one; false if it did not become active.
    bool Activate();
    CMDIChildWnd *ActiveChild() const;
    CEditorView *ActiveView() const;
    // File New through the command route, then waits until the new view has drawn; null on failure.
    CEditorView *NewDocument();
    // The start of most window tests: a good start, the window active, then NewDocument; null
    // when any of them failed.
    CEditorView *StartEditing();
    // Objects > Add with the sample figure (model, bones, skin) or the sample crate (model, skin)
    // picked in the file dialogs, as a user does; false if the command was not carried out.
    bool AddSampleFigure();
    bool AddSampleModel();
    // As the user picks it: the dialog bar's box, then its handler.
    void ChooseSelectionMode(scene::SelectionMode mode);
    // The menu bar's top-level menus, in order.
    std::vector<QMenu *> TopMenus() const;
    bool Execute(unsigned id);
    // What the idle loop does after an event, counted up to the last count with document work
    // (the stale views redraw there), as the loop runs it.
    void RunIdle();
    // Files dragged from a file manager and dropped on the middle of the main window; false if
    // the window refused the drag (then nothing is dropped).
    bool DropFiles(const QStringList &paths);

    testsupport::MessageRecorder messages{false};
    // One folder for the program's starts: the first registers there, the later find it done.
    static QString DataHome();
    std::int32_t initResult = 0;

private:
    std::unique_ptr<CVorpelanApp> app;
};

using testsupport::SamplePath;

// A left-button drag from one point to another through moves mouse moves, the last at to.
void Drag(QWidget *widget, QPoint from, QPoint to, int moves);

// The editor view's own widget; null for no view.
CEditorViewWidget *WidgetOf(CEditorView *view);
// Waits until view has its first picture.
bool WaitUntilDrawn(CEditorView *view);
// What the X server shows of widget, a part of the main window, once the pending events are done.
QImage PictureOnScreen(RunningApp &running, QWidget *widget);

// Asks every item's update handler, as opening the menu does.
void UpdateMenus(QMenu *menu);
// The item of command id in menu or its popups, or in the running program's menu bar; null if none.
QAction *FindItem(QMenu *menu, unsigned id);
QAction *FindItem(const RunningApp &running, unsigned id);
// Whether command id's item is enabled once every menu's update handlers have run, as when the user
// opens the menus; false when the menu bar has no such item.
bool IsEnabled(RunningApp &running, unsigned id);

} // namespace apptest
