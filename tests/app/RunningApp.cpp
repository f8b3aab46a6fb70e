// Start and teardown of the real application in a test program.
#include "RunningApp.h"

#include "FileChooserRecorder.h"
#include "OwnSettingsFolder.h"
#include "doc/VorpelanDoc.h"
#include "fw/docview/MDIChild.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QUrl>
#include <QtTest>

namespace apptest {

// Starts the real application inside a test program, drives it through command ids and Qt events,
// and takes it down again. Construction clears the stored settings, configures the application and
// keeps the result of its start, which StartEditing checks before it activates the window and
// opens a document. Most other methods reach the application through its main frame. The free
// functions work on widgets and menus, and wait for a view to be drawn before its pixels are used.
RunningApp::RunningApp(const std::vector<std::string> &arguments) {
    testsupport::UseOwnSettingsFolder();
    // Each start begins without recent files left by an earlier one.
    QSettings(QString::fromUtf8(kDefaultRegistryKey), QStringLiteral("Marovex")).clear();
    app = std::make_unique<CVorpelanApp>();
    // These have to be set before InitInstance, which starts the application with them.
    app->shellDataHome = DataHome();
    app->newWindowSize = kFixedWindowSize;
    app->SetArguments(arguments);
    initResult = app->InitInstance();
}

// The documents close while the main window still exists. The pointer to the deleted window is
// cleared before ExitInstance can see it, and the application object goes last.
RunningApp::~RunningApp() {
    app->CloseAllDocuments();
    delete app->GetMainWnd();
    app->SetMainWnd(nullptr);
    app->ExitInstance();
    app.reset();
    // Subwindows go with deleteLater.
    QCoreApplication::processEvents();
}

QString RunningApp::DataHome() {
    // Made on the first call, shared by every start in this program and removed when the program
    // ends.
    static QTemporaryDir home;
    return home.path();
}

// Null while there is no main window; the accessors below pass that on.
CMainFrm *RunningApp::Frame() const { return static_cast<CMainFrm *>(app->GetMainWnd()); }

QMainWindow *RunningApp::Window() const { return Frame() ? Frame()->GetWindow() : nullptr; }

bool RunningApp::Activate() {
    QMainWindow *window = Window();
    if (!window)
        return false;
    window->activateWindow();
    // False if the window does not become active before the wait runs out.
    return QTest::qWaitForWindowActive(window);
}

CMDIChildWnd *RunningApp::ActiveChild() const { return Frame() ? Frame()->MDIGetActive() : nullptr; }

CEditorView *RunningApp::ActiveView() const { return Frame() ? Frame()->GetActiveEditorView() : nullptr; }

CEditorView *RunningApp::NewDocument() {
    const CEditorView *before = ActiveView();
    if (!Execute(ID_FILE_NEW))
        return nullptr;
    CEditorView *view = ActiveView();
    // A view that was active before does not count as the new one. Waiting for the first picture
    // gives the view its size, which mouse positions depend on.
    if (!view || view == before || !WaitUntilDrawn(view))
        return nullptr;
    // Without a window manager nothing else activates the window; keys need it active.
    if (Window()->isVisible() && !Activate())
        return nullptr;
    view->GetWidget()->setFocus();
    return view;
}

CEditorView *RunningApp::StartEditing() {
    if (initResult != 1 || !Activate())
        return nullptr;
    return NewDocument();
}

bool RunningApp::AddSampleFigure() {
    // The answers are given in the order the command asks: model, bones, skin. The recorder must
    // stay in scope until the command has returned.
    testsupport::FileChooserRecorder files(
        {SamplePath("figure.md2"), SamplePath("figure.bon"), SamplePath("figure.pcx")});
    return Execute(ID_OBJECTS_ADD_FIGURE);
}

bool RunningApp::AddSampleModel() {
    testsupport::FileChooserRecorder files({SamplePath("model.md2"), SamplePath("model.pcx")});
    return Execute(ID_OBJECTS_ADD_MODEL);
}

void RunningApp::ChooseSelectionMode(scene::SelectionMode mode) {
    QComboBox *combo = Frame()->dialogBar.SelectionModeCombo();
    // The mode serves as the index, so the entries must stand in the order of the enum. The
    // handler is called directly, as Qt signals no change when the index is already set.
    combo->setCurrentIndex(static_cast<int>(mode));
    Frame()->OnSelectionModeChanged();
}

std::vector<QMenu *> RunningApp::TopMenus() const {
    std::vector<QMenu *> menus;
    if (QMainWindow *window = Window())
        for (QAction *action : window->menuBar()->actions())
            if (action->menu())
                menus.push_back(action->menu());
    return menus;
}

bool RunningApp::Execute(unsigned id) { return Frame() && Frame()->ExecuteCommand(id); }

void RunningApp::RunIdle() {
    // The last count is included, and what OnIdle returns does not end the loop early.
    for (long count = 0; count <= kLastIdleWorkCount; ++count)
        app->OnIdle(count);
}

bool RunningApp::DropFiles(const QStringList &paths) {
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    // Both events only point to this data; sendEvent returns after delivery, so a local is enough.
    QMimeData data;
    data.setUrls(urls);
    const QPoint where = Window()->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &enter);
    // A refused drag is never dropped. The result tells only that the drag was accepted, not that
    // the files were opened.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &drop);
    return true;
}

void Drag(QWidget *widget, QPoint from, QPoint to, int moves) {
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // Multiplying before dividing makes the last move land exactly on the end. For an offset of
    // 25, 10 in 4 moves, the first goes to 6, 3 after rounding and the fourth to 25, 10.
    for (int step = 1; step <= moves; ++step)
        QTest::mouseMove(widget, from + (to - from) * step / moves);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

CEditorViewWidget *WidgetOf(CEditorView *view) {
    return view ? qobject_cast<CEditorViewWidget *>(view->GetWidget()) : nullptr;
}

bool WaitUntilDrawn(CEditorView *view) {
    CEditorViewWidget *widget = WidgetOf(view);
    // A widget implies a view, so the test of it guards the use of view in the wait.
    return widget && QTest::qWaitFor([&] { return view->glView.height > 0 && !widget->IsPictureStale(); });
}

QImage PictureOnScreen(RunningApp &running, QWidget *widget) {
    // Lets pending paints reach the screen before it is read.
    QCoreApplication::processEvents();
    QMainWindow *window = running.Window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void UpdateMenus(QMenu *menu) {
    // Sends what opening the menu would send, so its items get their current state. The submenus
    // are listed afterwards and so include those a handler has just added.
    emit menu->aboutToShow();
    for (QAction *action : menu->actions())
        if (action->menu())
            UpdateMenus(action->menu());
}

// Searches depth first. An item without data reads as 0, so id must not be 0.
QAction *FindItem(QMenu *menu, unsigned id) {
    for (QAction *action : menu->actions()) {
        if (action->menu()) {
            if (QAction *found = FindItem(action->menu(), id))
                return found;
        } else if (!action->isSeparator() && action->data().toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}

QAction *FindItem(const RunningApp &running, unsigned id) {
    for (QMenu *menu : running.TopMenus())
        if (QAction *found = FindItem(menu, id))
            return found;
    return nullptr;
}

bool IsEnabled(RunningApp &running, unsigned id) {
    QAction *item = FindItem(running, id);
    if (!item)
        return false;
    // The state is read only after the update, as it may be out of date until a menu opens. False
    // can also mean that no item has this id.
    for (QMenu *menu : running.TopMenus())
        UpdateMenus(menu);
    return item->isEnabled();
}

} // namespace apptest
