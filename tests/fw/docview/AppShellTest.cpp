// Application services: recent files in settings and menus, command line, dropped files.
#include "FrameFixture.h"
#include "MessageRecorder.h"
#include "fw/docview/FilePrompt.h"
#include "res/ResourceIds.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QUrl>
#include <QtTest>

using namespace fwtest;

namespace {

// Exercises the application object through a full frame: documents are opened by path, menu
// command, file prompt, command line and drag and drop, and the results are read from the document
// template, the recent file list and the settings. Every test gets a fresh FrameFixture, and its
// teardown also checks that no document outlives it. Files are created in the fixture's temporary
// folder, and tests that would otherwise bring up a file dialog set a hook that answers in its
// place.
std::string MakeFile(FrameFixture &fixture, const std::string &name) {
    std::string path = fixture.TempPath(name);
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly))
        file.write("anything: an animation file's content is not read");
    return path;
}

// Collects the entries a user would see, recognised by the command id stored in each action's
// data. The grayed placeholder carries the first of these ids as well, so it would be listed too
// if the menu showed it.
QStringList RecentTexts(QMenu *menu) {
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && action->isVisible() && action->data().toUInt() >= ID_FILE_MRU_FILE1 &&
            action->data().toUInt() <= ID_FILE_MRU_FILE4)
            texts << action->text();
    return texts;
}

} // namespace

class AppShellTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = new FrameFixture; }
    void cleanup() {
        // Deleting the fixture has to destroy every document it still holds; the count that
        // follows catches one that leaks.
        delete fixture;
        QCOMPARE(TestDoc::alive, 0);
    }

    void recentFilesAreStoredUnderTheSettingsKey() {
        std::vector<std::string> paths;
        for (const char *name : {"a.ani", "b.ani", "c.ani", "d.ani", "e.ani"})
            paths.push_back(MakeFile(*fixture, name));
        for (const std::string &path : paths)
            QVERIFY(fixture->app->OpenDocumentFile(path));
        // Opening "b" again moves it up rather than repeating it.
        fixture->app->CloseAllDocuments();
        QVERIFY(fixture->app->OpenDocumentFile(paths[1]));

        // A separate QSettings object reads what was really stored, not the list in memory.
        // Opening a to e leaves e, d, c, b, since the list holds four and a drops out; opening b
        // again gives b, e, d, c, which are paths 1, 4, 3 and 2.
        QSettings settings(QString::fromUtf8(kDefaultRegistryKey), QStringLiteral("Marovex"));
        settings.beginGroup(QStringLiteral("Recent File List"));
        QCOMPARE(settings.value("File1").toString().toStdString(), paths[1]);
        QCOMPARE(settings.value("File2").toString().toStdString(), paths[4]);
        QCOMPARE(settings.value("File3").toString().toStdString(), paths[3]);
        QCOMPARE(settings.value("File4").toString().toStdString(), paths[2]);
        QVERIFY(!settings.contains("File5"));

        // Read back, as the next run does.
        fixture->app->GetRecentFileList()->RemoveAll();
        // The list in memory was just emptied, so the entries compared next can only come from the
        // settings.
        fixture->app->LoadStdProfileSettings();
        QCOMPARE(fixture->app->GetRecentFileList()->Entries(),
                 (std::vector<std::string>{paths[1], paths[4], paths[3], paths[2]}));
        QCOMPARE(fixture->app->GetAppName(), std::string("Marovex"));
    }

    void recentFileMenuIsGrayedWhileEmptyThenListsFiles() {
        QMenu *file = fixture->MenuNamed("&File");
        QVERIFY(file);
        file->popup(fixture->frame->GetWindow()->mapToGlobal(QPoint(40, 40)));
        // popup() returns at once, unlike exec(), so the test waits for the menu to appear.
        QTRY_VERIFY(file->isVisible());
        QAction *placeholder = fixture->ActionIn(file, ID_FILE_MRU_FILE1);
        // With no recent files the first slot stays visible as a disabled placeholder.
        QVERIFY(placeholder && placeholder->isVisible() && !placeholder->isEnabled());
        QCOMPARE(placeholder->text(), QString("Recent File"));
        file->hide();

        std::string first = MakeFile(*fixture, "first.ani");
        // Qt takes a single ampersand in a menu text for a shortcut mark, so the one in this file
        // name must appear doubled. The "&1 " in front is such a mark on purpose and lets the
        // digit choose the entry.
        std::string second = MakeFile(*fixture, "second&more.ani");
        QVERIFY(fixture->app->OpenDocumentFile(first));
        QVERIFY(fixture->app->OpenDocumentFile(second));
        fixture->app->CloseAllDocuments();
        file = fixture->MenuNamed("&File");
        file->popup(fixture->frame->GetWindow()->mapToGlobal(QPoint(40, 40)));
        QTRY_VERIFY(file->isVisible());
        QCOMPARE(RecentTexts(file), (QStringList{QString::fromStdString("&1 " + fixture->TempPath("second&&more.ani")),
                                                 QString::fromStdString("&2 " + first)}));
        // Choosing an entry opens it.
        QAction *entry = nullptr;
        // The second slot holds first.ani, because the file opened last stands on top.
        for (QAction *action : file->actions())
            if (action->isVisible() && action->data().toUInt() == ID_FILE_MRU_FILE1 + 1)
                entry = action;
        QVERIFY(entry && entry->isEnabled());
        // A real click on the entry's rectangle tests the way from the menu to the command, which
        // calling the command directly would skip.
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(entry).center());
        QCOMPARE(fixture->docTemplate->GetDocuments().size(), std::size_t(1));
        QCOMPARE(fixture->docTemplate->GetDocuments()[0]->GetPathName(), first);
        // Opening it again has moved it from second place to the top.
        QCOMPARE(fixture->app->GetRecentFileList()->GetAt(0), first);
    }

    void recentFileThatNoLongerOpensLeavesTheList() {
        // Collects the messages shown during the test, so the failed open can be checked to report
        // exactly once.
        testsupport::MessageRecorder recorder(false);
        std::string gone = MakeFile(*fixture, "gone.ani");
        QVERIFY(fixture->app->OpenDocumentFile(gone));
        fixture->app->CloseAllDocuments();
        // Removed only after a successful open, so the list still names a file that is gone.
        QFile::remove(QString::fromStdString(gone));
        // The command counts as handled even though the file does not open; the failure shows in
        // the message and in the entry's removal.
        QVERIFY(fixture->frame->ExecuteCommand(ID_FILE_MRU_FILE1));
        QCOMPARE(TestDoc::alive, 0);
        QVERIFY(fixture->app->GetRecentFileList()->IsEmpty());
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        CCmdUI ui(ID_FILE_MRU_FILE1);
        QVERIFY(!fw::UpdateCommand(*fixture->frame, ui));
    }

    void openingAnOpenFileShowsItsWindow() {
        std::string path = MakeFile(*fixture, "once.ani");
        CDocument *doc = fixture->app->OpenDocumentFile(path);
        QVERIFY(doc);
        // Puts another window in front, so the test can tell whether opening the path again really
        // brings the first one back.
        fixture->NewDocument();
        // The same pointer is expected: the open document is reused, not loaded a second time, and
        // the total stays at two.
        QCOMPARE(fixture->app->OpenDocumentFile(path), doc);
        QCOMPARE(fixture->docTemplate->GetDocuments().size(), std::size_t(2));
        QCOMPARE(fixture->ActiveChild()->GetActiveDocument(), doc);
        QCOMPARE(doc->GetTitle(), std::string("once.ani"));
    }

    void fileOpenAsksForAName() {
        std::string path = MakeFile(*fixture, "asked.ani");
        fw::FilePromptRequest seen;
        // Answers in place of the file dialog and keeps the request for checking.
        fw::FilePromptHook previous = fw::SetFilePromptHook([&](const fw::FilePromptRequest &request) {
            seen = request;
            return path;
        });
        QVERIFY(fixture->frame->ExecuteCommand(ID_FILE_OPEN));
        // The hook refers to locals of this test, so it is taken out before they go out of scope.
        fw::SetFilePromptHook(previous);
        QVERIFY(seen.openDialog);
        QCOMPARE(seen.filter, std::string("Animation Files (*.ani)|*.ani|All Files (*.*)|*.*||"));
        QCOMPARE(seen.defaultExt, std::string("ani"));
        QCOMPARE(fixture->docTemplate->GetDocuments().size(), std::size_t(1));
        QCOMPARE(fixture->docTemplate->GetDocuments()[0]->GetPathName(), path);
    }

    void saveAsWritesAnEmptyFileAndRenames() {
        CDocument *doc = fixture->NewDocument();
        // Marked as changed so that the check after saving shows the flag being cleared.
        doc->SetModifiedFlag();
        std::string path = fixture->TempPath("saved.ani");
        std::string proposed;
        fw::FilePromptHook previous = fw::SetFilePromptHook([&](const fw::FilePromptRequest &request) {
            proposed = request.fileName;
            return request.openDialog ? std::string() : path;
        });
        // The new document has no path yet, so a plain save has to ask for a name as well.
        QVERIFY(fixture->frame->ExecuteCommand(ID_FILE_SAVE));
        fw::SetFilePromptHook(previous);
        QCOMPARE(proposed, std::string("ani1.ani"));
        QVERIFY(!doc->IsModified());
        QCOMPARE(doc->GetPathName(), path);
        QCOMPARE(doc->GetTitle(), std::string("saved.ani"));
        QCOMPARE(QFileInfo(QString::fromStdString(path)).size(), 0);
        // The new name must reach the child window's caption too, not just the document.
        QCOMPARE(fixture->ActiveChild()->GetSubWindow()->windowTitle(), QString("saved.ani"));
    }

    void commandLineOpensItsFileOrNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("documents");
        QTest::addColumn<bool>("embedded");
        QTest::newRow("no arguments: nothing") << QStringList{} << 0 << false;
        // FILE stands for a path filled in by the test itself, because Qt Test runs this data
        // function before init(), when there is no fixture to make one.
        QTest::newRow("a file opens it") << QStringList{"FILE"} << 1 << false;
        QTest::newRow("embedding switch: nothing") << QStringList{"-Embedding"} << 0 << true;
        QTest::newRow("slash switch") << QStringList{"/Embedding"} << 0 << true;
    }
    void commandLineOpensItsFileOrNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, documents);
        QFETCH(bool, embedded);
        std::string path = MakeFile(*fixture, "cmdline.ani");
        std::vector<std::string> args;
        for (const QString &argument : arguments)
            args.push_back(argument == "FILE" ? path : argument.toStdString());
        fixture->app->SetArguments(args);
        CCommandLineInfo info;
        // Preset to doing nothing, so without a file argument no document is created; a file name
        // on the command line turns it into an open.
        info.shellCommand = CCommandLineInfo::FileNothing;
        fixture->app->ParseCommandLine(info);
        QCOMPARE(info.runEmbedded, embedded);
        // Doing nothing is a success as well: all rows expect 1, and 0 is left for a file that
        // fails to open.
        QCOMPARE(fixture->app->ProcessShellCommand(info), 1);
        QCOMPARE(int(fixture->docTemplate->GetDocuments().size()), documents);
        if (documents)
            QCOMPARE(fixture->docTemplate->GetDocuments()[0]->GetPathName(), path);
    }

    void missingFileOnTheCommandLineFails() {
        testsupport::MessageRecorder recorder(false);
        fixture->app->SetArguments({fixture->TempPath("missing.ani")});
        CCommandLineInfo info;
        fixture->app->ParseCommandLine(info);
        QCOMPARE(info.shellCommand, CCommandLineInfo::FileOpen);
        QCOMPARE(fixture->app->ProcessShellCommand(info), 0);
        // The document made for the attempt must be destroyed again, not left behind empty.
        QCOMPARE(TestDoc::alive, 0);
        QCOMPARE(recorder.messages.size(), std::size_t(1));
    }

    void droppedFilesOpenAsDocuments() {
        std::string one = MakeFile(*fixture, "dropped1.ani");
        std::string two = MakeFile(*fixture, "dropped2.ani");
        fixture->frame->DragAcceptFiles();
        QVERIFY(fixture->frame->GetWindow()->acceptDrops());
        QMimeData data;
        data.setUrls(
            {QUrl::fromLocalFile(QString::fromStdString(one)), QUrl::fromLocalFile(QString::fromStdString(two))});
        QWidget *target = fixture->frame->GetWindow();
        QPoint at(target->width() / 2, target->height() / 2);
        // The enter event goes first as in a real drag, where a widget that does not accept it is
        // never sent the drop.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(fixture->docTemplate->GetDocuments().size(), std::size_t(2));
        // Documents are opened in the order of the dropped URLs.
        QCOMPARE(fixture->docTemplate->GetDocuments()[0]->GetPathName(), one);
        QCOMPARE(fixture->docTemplate->GetDocuments()[1]->GetPathName(), two);
    }

private:
    // Created in init() and deleted in cleanup(), so no state carries over from one test or data
    // row to the next.
    FrameFixture *fixture = nullptr;
};

QTEST_MAIN(AppShellTest)
#include "AppShellTest.moc"
