// The application started for real: start-up, command line, new frames, idle hand-over, drops.
#include "RunningApp.h"

#include "app/ChildFrm.h"
#include "doc/VorpelanDoc.h"
#include "fw/dialogs/Dialog.h"
#include "fw/docview/DocTemplate.h"
#include "fw/docview/MDIChild.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using apptest::kFixedWindowSize;
using apptest::RunningApp;

namespace {

QStringList MenuTitles(const RunningApp &running) {
    QStringList titles;
    for (QMenu *menu : running.TopMenus())
        titles << menu->title();
    return titles;
}

int DocumentCount(RunningApp &running) {
    int count = 0;
    for (CDocTemplate *docTemplate : running.App().GetDocTemplates())
        count += static_cast<int>(docTemplate->GetDocuments().size());
    return count;
}

// An empty file, as the editor saves its documents.
QString MakeEmptyFile(const QTemporaryDir &dir, const QString &name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

const QStringList kMenu128Titles = {"&File", "&View", "&Help"};
const QStringList kMenu129Titles = {"&File", "&Edit", "&Frames", "&Objects", "&Tools", "&View", "&Window", "&Help"};

} // namespace

class AppShellTest : public QObject {
    Q_OBJECT

private slots:
    void startWithoutArgumentsShowsMaximisedWindowWithoutDocument();
    void commandLine_data();
    void commandLine();
    void ctrlNMakesNumberedFramesOf600By400();
    void newWindowsFillTheWorkspaceThenCascade();
    void idleWorkGoesToTheDocumentOfTheFocusedView();
    void droppedFilesOpenAsDocuments();
    void threeFilesOpenEachAndTheBadOneIsNamedOnce_data();
    void threeFilesOpenEachAndTheBadOneIsNamedOnce();
    void aboutAndOptionsRunTheirDialogs_data();
    void aboutAndOptionsRunTheirDialogs();

private:
    QTemporaryDir files;
};

void AppShellTest::startWithoutArgumentsShowsMaximisedWindowWithoutDocument() {
    RunningApp running;
    QCOMPARE(running.initResult, 1);
    QVERIFY(running.Window()->isVisible());
    QVERIFY(running.Window()->windowState() & Qt::WindowMaximized);
    QCOMPARE(DocumentCount(running), 0);
    QVERIFY(running.Frame()->GetChildFrames().empty());
    QCOMPARE(running.Window()->windowTitle(), QStringLiteral("Marovex"));
    QCOMPARE(MenuTitles(running), kMenu128Titles);
    QCOMPARE(running.Frame()->GetMessageText(), std::string("For Help, press F1"));
    QVERIFY(running.messages.messages.empty());
    // The first start registered the program with the desktop for the user.
    QVERIFY(QFile::exists(QDir(RunningApp::DataHome()).filePath("applications/marovex.desktop")));
    QVERIFY(QFile::exists(QDir(RunningApp::DataHome()).filePath("mime/packages/marovex.xml")));
}

void AppShellTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("documents");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("messageCount");

    const QString scene = MakeEmptyFile(files, "scene.ani");
    QTest::newRow("a file opens it") << QStringList{scene} << 1 << true << 1 << "scene.ani" << 0;
    // A file that cannot be opened gives its message and the editor as a start without one.
    QTest::newRow("a missing file leaves the editor running")
        << QStringList{files.filePath("missing.ani")} << 1 << true << 0 << "" << 1;
    const QString dangling = files.filePath("dangling.ani");
    QFile::link(files.filePath("gone.ani"), dangling);
    QTest::newRow("a dangling link leaves the editor running") << QStringList{dangling} << 1 << true << 0 << "" << 1;
    QTest::newRow("embedding starts hidden") << QStringList{"-Embedding"} << 1 << false << 0 << "" << 0;
    QTest::newRow("automation starts hidden") << QStringList{"/Automation"} << 1 << false << 0 << "" << 0;
    QTest::newRow("an unknown switch is ignored") << QStringList{"-verbose"} << 1 << true << 0 << "" << 0;
}

void AppShellTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, result);
    QFETCH(bool, shown);
    QFETCH(int, documents);
    QFETCH(QString, title);
    QFETCH(int, messageCount);

    std::vector<std::string> args;
    for (const QString &argument : arguments)
        args.push_back(argument.toStdString());
    RunningApp running(args);
    QCOMPARE(running.initResult, result);
    QCOMPARE(running.Window() && running.Window()->isVisible(), shown);
    QCOMPARE(DocumentCount(running), documents);
    QCOMPARE(static_cast<int>(running.messages.messages.size()), messageCount);
    if (documents > 0) {
        QMdiSubWindow *sub = running.ActiveChild()->GetSubWindow();
        QCOMPARE(sub->windowTitle(), title);
        QCOMPARE(sub->size(), kFixedWindowSize);
    }
}

void AppShellTest::ctrlNMakesNumberedFramesOf600By400() {
    RunningApp running;
    QVERIFY(running.Activate());
    for (const char *expected : {"ani1", "ani2"}) {
        // Keys reach only the active window; without a window manager the test makes it so.
        QVERIFY(running.Activate());
        QTest::keyClick(running.Window(), Qt::Key_N, Qt::ControlModifier);
        CMDIChildWnd *child = running.ActiveChild();
        QVERIFY(child);
        QVERIFY(child->IsKindOf(FW_RUNTIME_CLASS(CChildFrm)));
        QCOMPARE(child->GetSubWindow()->windowTitle(), QString::fromUtf8(expected));
        QCOMPARE(child->GetSubWindow()->size(), kFixedWindowSize);
        QVERIFY(running.ActiveView());
    }
    // Two frames, each with one editor view; the caption stays the application title.
    QCOMPARE(static_cast<int>(running.Frame()->GetChildFrames().size()), 2);
    QCOMPARE(running.Window()->windowTitle(), QStringLiteral("Marovex"));
    QCOMPARE(MenuTitles(running), kMenu129Titles);
}

void AppShellTest::newWindowsFillTheWorkspaceThenCascade() {
    RunningApp running;
    running.App().newWindowSize = QSize();
    QVERIFY(running.StartEditing());
    QWidget *workspace = running.Frame()->GetMDIArea()->viewport();
    QMdiSubWindow *first = running.ActiveChild()->GetSubWindow();
    QCOMPARE(first->geometry(), workspace->rect());
    // Filling, not maximised: the Window menu can still tile and cascade it.
    QVERIFY(!first->isMaximized());

    // The workspace changes size (as when the main window is maximised after start-up): the first
    // window follows.
    running.Window()->showNormal();
    running.Window()->resize(running.Window()->size() - QSize(200, 150));
    QTRY_COMPARE(first->geometry(), workspace->rect());
    QCOMPARE(workspace->size(), running.Window()->centralWidget()->size());

    // Each later window one step down and right of the one before, cut at the workspace's edge.
    QMdiSubWindow *previous = first;
    int step = 0;
    for (int window = 2; window <= 3; ++window) {
        QVERIFY(running.NewDocument());
        QMdiSubWindow *next = running.ActiveChild()->GetSubWindow();
        QVERIFY(next != previous);
        const QPoint offset = next->geometry().topLeft() - previous->geometry().topLeft();
        QVERIFY2(offset.x() > 0 && offset.x() == offset.y(), qPrintable(QString::number(window)));
        if (step == 0)
            step = offset.x();
        QCOMPARE(offset.x(), step);
        QVERIFY(workspace->rect().contains(next->geometry()));
        QCOMPARE(next->geometry().bottomRight(), workspace->rect().bottomRight());
        previous = next;
    }

    // Once the user has sized the first window it stays as it is when the workspace changes.
    const QRect chosen(10, 10, 300, 200);
    first->setGeometry(chosen);
    running.Window()->resize(running.Window()->size() + QSize(120, 90));
    QTRY_VERIFY(workspace->size().width() > chosen.width() + 400);
    QCOMPARE(first->geometry(), chosen);
}

void AppShellTest::idleWorkGoesToTheDocumentOfTheFocusedView() {
    RunningApp running;
    CVorpelanApp &app = running.App();
    // No view ever focused: only the framework's own answer (more work at count 0 only).
    QCOMPARE(CVorpelanDoc::GetActiveDocument(), nullptr);
    QCOMPARE(app.OnIdle(0), 1);
    QCOMPARE(app.OnIdle(5), 0);

    CEditorView *view = running.StartEditing();
    QVERIFY(view);
    QTRY_VERIFY(view->GetWidget()->hasFocus());
    CVorpelanDoc *doc = view->GetDocument();
    QCOMPARE(CVorpelanDoc::GetActiveDocument(), doc);

    auto *selected = new CSceneObject;
    selected->SetSelected(1);
    doc->objects.AddTail(selected);
    doc->objects.AddTail(new CSceneObject);
    QCOMPARE(app.OnIdle(5), 1);
    QCOMPARE(view->editContext.selectedCount, 1);
    QCOMPARE(app.OnIdle(7), 0);

    // Once a view goes, no document gets idle work until a view takes the focus again.
    running.ActiveChild()->OnClose();
    QCOMPARE(CVorpelanDoc::GetActiveDocument(), nullptr);
    QCOMPARE(app.OnIdle(5), 0);
}

void AppShellTest::droppedFilesOpenAsDocuments() {
    RunningApp running;
    QVERIFY(running.Activate());
    QVERIFY(running.DropFiles({MakeEmptyFile(files, "first.ani"), MakeEmptyFile(files, "second.ani")}));

    QCOMPARE(DocumentCount(running), 2);
    QStringList titles;
    for (CMDIChildWnd *child : running.Frame()->GetChildFrames())
        titles << child->GetSubWindow()->windowTitle();
    QCOMPARE(titles, (QStringList{"first.ani", "second.ani"}));
}

void AppShellTest::threeFilesOpenEachAndTheBadOneIsNamedOnce_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("on the command line") << false;
    QTest::newRow("dropped") << true;
}

// Good, bad, good: two windows, and one message that names the bad file and why.
void AppShellTest::threeFilesOpenEachAndTheBadOneIsNamedOnce() {
    QFETCH(bool, dropped);
    const QString first = MakeEmptyFile(files, "first-of-three.ani");
    const QString missing = files.filePath("missing-of-three.ani");
    const QString last = MakeEmptyFile(files, "last-of-three.ani");
    std::unique_ptr<RunningApp> running;
    if (dropped) {
        running = std::make_unique<RunningApp>();
        QVERIFY(running->Activate());
        QVERIFY(running->DropFiles({first, missing, last}));
    } else {
        running = std::make_unique<RunningApp>(
            std::vector<std::string>{first.toStdString(), missing.toStdString(), last.toStdString()});
        QCOMPARE(running->initResult, 1);
    }
    QCOMPARE(DocumentCount(*running), 2);
    QStringList titles;
    for (CMDIChildWnd *child : running->Frame()->GetChildFrames())
        titles << child->GetSubWindow()->windowTitle();
    QCOMPARE(titles, (QStringList{"first-of-three.ani", "last-of-three.ani"}));
    QCOMPARE(static_cast<int>(running->messages.messages.size()), 1);
    QCOMPARE(QString::fromStdString(running->messages.messages[0].text),
             "1 of the 3 files could not be opened:\n\nCould not open the document " + missing +
                 ": it does not exist.");
}

void AppShellTest::aboutAndOptionsRunTheirDialogs_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("caption");
    QTest::newRow("About") << ID_APP_ABOUT << "About Vorpelan";
    QTest::newRow("Options") << ID_TOOLS_OPTIONS << "Dialog";
}

void AppShellTest::aboutAndOptionsRunTheirDialogs() {
    QFETCH(unsigned, command);
    QFETCH(QString, caption);
    RunningApp running;
    // Options is on the document menu: it needs a document window.
    QVERIFY(running.StartEditing());
    QStringList shown;
    fw::SetDialogShownHook([&shown](CDialog &dialog) {
        shown << dialog.windowTitle();
        dialog.reject();
    });
    QVERIFY(running.Execute(command));
    fw::SetDialogShownHook(nullptr);
    QCOMPARE(shown, QStringList{caption});
}

QTEST_MAIN(AppShellTest)
#include "AppShellTest.moc"
