// Command routing through view, document, frames and application; the enable rule from every source.
#include "FrameFixture.h"
#include "MessageRecorder.h"
#include "fw/docview/FilePrompt.h"
#include "fw/docview/KeyLocks.h"
#include "res/ResourceIds.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace fwtest;

namespace {

// Each place on the route has its own bit, so one int can name any set of them. kDoc | kApp is 18,
// for example.
enum Target : int { kView = 1, kDoc = 2, kChild = 4, kMain = 8, kApp = 16 };

// Goes from a command id to the clickable widget by way of the bar's action at the same position.
// Returns null if no button has the id or if the widget isn't a tool button, so callers check the
// result before they click.
QToolButton *ButtonFor(CToolBar &bar, unsigned id) {
    for (int i = 0; i < bar.GetCount(); ++i)
        if (bar.GetItemID(i) == id)
            return qobject_cast<QToolButton *>(bar.GetToolBar()->widgetForAction(bar.GetAction(i)));
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". The fixture is built anew around each row, so handlers and documents from one row
// can't reach the next.
class FrameCommandTest : public QObject {
    Q_OBJECT

private slots:
    // The main window is looked up through the framework and compared with the fixture's, as the
    // commands depend on both being the same. If this check fails, Qt Test doesn't run the test
    // function.
    void init() {
        fixture = new FrameFixture;
        QVERIFY(fw::GetMainWnd() == fixture->frame);
    }
    // Deleting the fixture has to take down the documents a test left open. The count of living
    // documents shows at once if one was leaked, in the test that caused it.
    void cleanup() {
        delete fixture;
        QCOMPARE(TestDoc::alive, 0);
    }

    // The first five rows drop one place after another from the front of the route, so each place
    // wins once over all those behind it. Their sets are 31, 30, 28, 24 and 16.
    void routeGoesViewDocChildMainApp_data() {
        QTest::addColumn<int>("handlers");
        QTest::addColumn<QString>("winner");
        QTest::newRow("view before all") << (kView | kDoc | kChild | kMain | kApp) << "view";
        QTest::newRow("document when the view has none") << (kDoc | kChild | kMain | kApp) << "doc";
        QTest::newRow("child frame after the document") << (kChild | kMain | kApp) << "child";
        QTest::newRow("main frame after the child") << (kMain | kApp) << "main";
        // The cast is needed because a single enumerator keeps its enum type, while the combined
        // ones above are already int. The values must match the column's type.
        QTest::newRow("application last") << int(kApp) << "app";
        QTest::newRow("view alone") << int(kView) << "view";
        QTest::newRow("document alone") << int(kDoc) << "doc";
        QTest::newRow("nobody") << 0 << "";
    }
    // Starts each command at the main frame, although the frame stands fourth on the route: it has
    // to ask the active view, the document and the child window before itself.
    void routeGoesViewDocChildMainApp() {
        QFETCH(int, handlers);
        QFETCH(QString, winner);
        CDocument *doc = fixture->NewDocument();
        QVERIFY(doc);
        TestView *view = fixture->ActiveView();
        QVERIFY(view);
        QCOMPARE(view->GetDocument(), doc);
        QString ran;
        // Registers a handler that adds its own name to the text, but only where the row's bit is
        // set. The text at the end tells who ran and how many did.
        auto add = [&](CCmdTarget *target, int bit, const char *name) {
            if (handlers & bit)
                target->OnCommand(kCmdRouted, [&ran, name] { ran += name; });
        };
        add(view, kView, "view");
        add(doc, kDoc, "doc");
        add(fixture->ActiveChild(), kChild, "child");
        add(fixture->frame, kMain, "main");
        add(fixture->app, kApp, "app");

        CCmdUI ui(kCmdRouted);
        // With no handler anywhere, both the update and the execution must answer false, which is
        // the row "nobody".
        QCOMPARE(fw::UpdateCommand(*fixture->frame, ui), handlers != 0);
        QCOMPARE(fixture->frame->ExecuteCommand(kCmdRouted), handlers != 0);
        // Compares the whole text, so a command that ran in two places would fail as well, for
        // example with "viewdoc".
        QCOMPARE(ran, winner);
    }

    // The last row sets updateAt to 0, so its enable value isn't used. There the command is
    // enabled just because the view handles it.
    void firstUpdateHandlerOnTheRouteDecides_data() {
        QTest::addColumn<int>("updateAt");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("runs");
        QTest::newRow("document disables the view's command") << int(kDoc) << false << false;
        QTest::newRow("document enables it") << int(kDoc) << true << true;
        QTest::newRow("application disables it") << int(kApp) << false << false;
        QTest::newRow("no update handler: enabled by its handler") << 0 << false << true;
    }
    // The view has the command handler but no update handler. The search for an update handler
    // therefore goes on past it, and one on the document or the application decides about a
    // command that the view would run.
    void firstUpdateHandlerOnTheRouteDecides() {
        QFETCH(int, updateAt);
        QFETCH(bool, enable);
        QFETCH(bool, runs);
        CDocument *doc = fixture->NewDocument();
        TestView *view = fixture->ActiveView();
        QVERIFY(doc && view);
        int count = 0;
        view->OnCommand(kCmdRouted, [&count] { ++count; });
        // The casts bring the document and the application to one common type, as the branches of
        // the conditional need. The value 0 gives null, and no update handler is set.
        CCmdTarget *target = updateAt == kDoc   ? static_cast<CCmdTarget *>(doc)
                             : updateAt == kApp ? static_cast<CCmdTarget *>(fixture->app)
                                                : nullptr;
        if (target)
            target->OnUpdateCommandUI(kCmdRouted, [enable](CCmdUI &ui) { ui.Enable(enable); });
        QCOMPARE(fixture->frame->ExecuteCommand(kCmdRouted), runs);
        QCOMPARE(count, runs ? 1 : 0);
    }

    // Each of the four sources gets an enabled and a disabled row, eight in all. The source's text
    // picks the branch in the test, so both must be changed together.
    void disabledCommandRunsFromNoSource_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("enabled");
        for (const char *source : {"menu", "toolbar", "ctrl key", "bare letter key"}) {
            QTest::addRow("%s, enabled", source) << source << true;
            QTest::addRow("%s, disabled", source) << source << false;
        }
    }
    // Each source fires the command twice, so the count is 2 when enabled and 0 when disabled. For
    // menu and toolbar, the second attempt comes after the item was enabled by force, which shows
    // that the command is checked again when it runs and not only when it is drawn.
    void disabledCommandRunsFromNoSource() {
        QFETCH(QString, source);
        QFETCH(bool, enabled);
        QVERIFY(fixture->NewDocument());
        TestView *view = fixture->ActiveView();
        QVERIFY(view);
        int count = 0;
        view->OnCommand(ID_EDIT_SELECT_ALL, [&count] { ++count; });
        view->OnUpdateCommandUI(ID_EDIT_SELECT_ALL, [&enabled](CCmdUI &ui) { ui.Enable(enabled); });
        // The key sources need the focus in the view's widget. It arrives through the event loop,
        // so the next line waits for it.
        view->GetWidget()->setFocus();
        QTRY_VERIFY(view->GetWidget()->hasFocus());

        if (source == "menu") {
            QMenu *edit = fixture->MenuNamed("&Edit");
            QAction *action = fixture->ActionIn(edit, ID_EDIT_SELECT_ALL);
            QVERIFY(action);
            // Opening the menu brings the states of its items up to date, which is what the check
            // of isEnabled relies on.
            edit->popup(fixture->frame->GetWindow()->mapToGlobal(QPoint(50, 50)));
            QTRY_VERIFY(edit->isVisible());
            QCOMPARE(action->isEnabled(), enabled);
            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(action).center());
            edit->hide(); // a click on a disabled item leaves the menu open
            // An item whose state went stale since the menu was shown is checked again.
            action->setEnabled(true);
            // Qt ignores trigger on a disabled action, hence the forced enabling before it. The
            // command then reaches the framework, which must still turn it down in the disabled
            // row.
            action->trigger();
        } else if (source == "toolbar") {
            // Toolbar buttons are brought up to date during idle time. Calling that directly saves
            // waiting for the event loop.
            fixture->frame->OnIdleUpdateCmdUI();
            QToolButton *button = ButtonFor(fixture->frame->toolBar, ID_EDIT_SELECT_ALL);
            QVERIFY(button);
            QCOMPARE(button->isEnabled(), enabled);
            QTest::mouseClick(button, Qt::LeftButton);
            // Makes the button look enabled behind the framework's back, so the second click gets
            // through Qt and meets the framework's own check.
            button->defaultAction()->setEnabled(true);
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (source == "ctrl key") {
            QTest::keyClick(view->GetWidget(), Qt::Key_K, Qt::ControlModifier);
            QTest::keyClick(view->GetWidget(), Qt::Key_K, Qt::ControlModifier);
        } else {
            // A letter without a modifier works as a shortcut as well and has to obey the same
            // rule as Ctrl+K.
            QTest::keyClick(view->GetWidget(), Qt::Key_A);
            QTest::keyClick(view->GetWidget(), Qt::Key_A);
        }
        QCOMPARE(count, enabled ? 2 : 0);
    }

    void unhandledCommandIsShownDisabled() {
        QVERIFY(fixture->NewDocument());
        // An empty handler will do: it is its presence that enables the item, not what it does.
        fixture->ActiveView()->OnCommand(ID_EDIT_SELECT_ALL, [] {});
        QMenu *edit = fixture->MenuNamed("&Edit");
        QVERIFY(edit);
        edit->popup(fixture->frame->GetWindow()->mapToGlobal(QPoint(50, 50)));
        QTRY_VERIFY(edit->isVisible());
        // The same command is checked in the menu here and on the toolbar below, as the two are
        // refreshed at different times: one when the menu opens, the other when idle.
        QVERIFY(!fixture->ActionIn(edit, kCmdUnhandled)->isEnabled());
        QVERIFY(fixture->ActionIn(edit, ID_EDIT_SELECT_ALL)->isEnabled());
        // Deselect all has an item but no handler anywhere in these tests.
        QVERIFY(!fixture->ActionIn(edit, ID_EDIT_DESELECT_ALL)->isEnabled());
        edit->hide();
        fixture->frame->OnIdleUpdateCmdUI();
        QVERIFY(!ButtonFor(fixture->frame->toolBar, kCmdUnhandled)->isEnabled());
        QVERIFY(ButtonFor(fixture->frame->toolBar, ID_EDIT_SELECT_ALL)->isEnabled());
        QVERIFY(ButtonFor(fixture->frame->toolBar, ID_FILE_NEW)->isEnabled());
    }

    // The check variable is captured by reference, so the update handler reports its new value on
    // the next idle pass. The button follows in both directions, on and off.
    void checkMarkFollowsUpdateHandler() {
        QVERIFY(fixture->NewDocument());
        int check = 1;
        fixture->ActiveView()->OnCommand(ID_EDIT_SELECT_ALL, [] {});
        fixture->ActiveView()->OnUpdateCommandUI(ID_EDIT_SELECT_ALL, [&check](CCmdUI &ui) { ui.SetCheck(check); });
        CToolBar &bar = fixture->frame->toolBar;
        // Position 2 is the button for select all, which the comparison below confirms. Without a
        // check style it would be a plain push button.
        bar.SetButtonStyle(2, kTbbsCheckGroup);
        QAction *button = bar.GetAction(2);
        QCOMPARE(bar.GetItemID(2), ID_EDIT_SELECT_ALL);
        fixture->frame->OnIdleUpdateCmdUI();
        QVERIFY(button->isChecked());
        check = 0;
        fixture->frame->OnIdleUpdateCmdUI();
        QVERIFY(!button->isChecked());
        // A separator keeps its style.
        bar.SetButtonStyle(1, kTbbsCheckGroup);
        // Position 1 is a separator, and giving it a check style must change nothing. A position
        // that doesn't exist gives the id 0.
        QCOMPARE(bar.GetButtonStyle(1), unsigned(kTbbsSeparator));
        QCOMPARE(bar.GetItemID(99), 0u);
    }

    // Follows the status line through its sources in turn: the idle text, a toolbar button under
    // the mouse, a highlighted menu item, and text set by the program.
    void promptsTooltipsAndIdleMessage() {
        CMDIFrameWnd *frame = fixture->frame;
        QCOMPARE(frame->GetMessageText(), std::string("For Help, press F1"));
        QToolButton *button = ButtonFor(fixture->frame->toolBar, ID_FILE_NEW);
        QVERIFY(button);
        QCOMPARE(button->defaultAction()->toolTip(), QString("New"));
        // Mouse moves are handled by the event loop, so the checks that follow retry for a while
        // and don't compare at once.
        QTest::mouseMove(button);
        QTRY_COMPARE(frame->GetMessageText(), std::string("Create a new animation"));
        // Moves onto the empty document area, away from the button, to see the idle text return.
        QTest::mouseMove(frame->GetMDIArea(), QPoint(300, 300));
        QTRY_COMPARE(frame->GetMessageText(), std::string("For Help, press F1"));

        // Menu items carry the same prompt while highlighted; closing the menu brings back the
        // idle message.
        QMenuBar *bar = frame->GetWindow()->menuBar();
        QMenu *file = fixture->MenuNamed("&File");
        // Opens the menu the way a user does, by a click on its title in the menu bar, and then
        // moves to an item to highlight it.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        QTRY_VERIFY(file->isVisible());
        QTest::mouseMove(file, file->actionGeometry(fixture->ActionIn(file, ID_FILE_NEW)).center());
        QTRY_COMPARE(frame->GetMessageText(), std::string("Create a new animation"));
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        QCOMPARE(frame->GetMessageText(), std::string("For Help, press F1"));

        fw::SetStatusText("Bone: arm");
        QCOMPARE(frame->GetMessageText(), std::string("Bone: arm"));

        // A skin path of megabytes: the one line shows its ends, the label's tip the path as far as
        // a path can be long.
        const std::string path = "/" + std::string(10 * 1024 * 1024, 'p') + "/skin.pcx";
        // Such text has to be cut before it reaches the label. The beginning tells what went wrong
        // and the end names the file, so both must stay readable.
        fw::SetStatusText("Could not load the skin " + path + ".");
        const std::string shown = frame->GetMessageText();
        QVERIFY(shown.size() < 150);
        // rfind with position 0 looks only at the very beginning, so this is a test for a prefix.
        QVERIFY(shown.rfind("Could not load the skin /ppp", 0) == 0);
        // 13 is the length of "ppp/skin.pcx.", full stop included. The size is checked first
        // because the subtraction would wrap around on a shorter text.
        QVERIFY(shown.size() > 13 && shown.compare(shown.size() - 13, 13, "ppp/skin.pcx.") == 0);
        QLabel *pane = frame->GetWindow()->statusBar()->findChild<QLabel *>();
        QVERIFY(pane);
        // The words before the path are 24 characters, so the tip is 24 + 4096 = 4120 characters
        // long. The message's own words don't count towards the path's limit.
        QCOMPARE(pane->toolTip().size(), qsizetype(std::string("Could not load the skin ").size() + 4096));
    }

    // The mixed rows make sure that each pane follows its own key and not a neighbour's.
    void lockIndicatorsShowWhileOn_data() {
        QTest::addColumn<bool>("caps");
        QTest::addColumn<bool>("num");
        QTest::addColumn<bool>("scroll");
        QTest::newRow("all off") << false << false << false;
        QTest::newRow("caps only") << true << false << false;
        QTest::newRow("num and scroll") << false << true << true;
        QTest::newRow("all on") << true << true << true;
    }
    void lockIndicatorsShowWhileOn() {
        QFETCH(bool, caps);
        QFETCH(bool, num);
        QFETCH(bool, scroll);
        fw::KeyLockState state;
        state.caps = caps;
        state.num = num;
        state.scroll = scroll;
        // Replaces the question to the keyboard by a fixed answer, so the result doesn't depend on
        // the machine's real lock keys. The state is captured by value, and the previous query is
        // put back below.
        fw::KeyLockQuery previous = fw::SetKeyLockQuery([state] { return state; });
        // The panes are refreshed in the application's idle work, so this must run after the query
        // was replaced and before the texts are read.
        fixture->app->OnIdle(0);
        CStatusBar &bar = fixture->frame->statusBar;
        QCOMPARE(bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_CAPS)), std::string(caps ? "CAP" : ""));
        QCOMPARE(bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_NUM)), std::string(num ? "NUM" : ""));
        QCOMPARE(bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_SCRL)), std::string(scroll ? "SCRL" : ""));
        fw::SetKeyLockQuery(previous);
        // The separator is the pane at position 0, the one for messages. Asking for the text at
        // position 7 gives an empty string and no error.
        QCOMPARE(bar.CommandToIndex(ID_SEPARATOR), 0);
        QCOMPARE(bar.GetPaneText(7), std::string());
    }

    // The menu bar belongs to whichever window is active: the main frame's own when no document is
    // open, the document type's otherwise. Closing the last document must bring the first set
    // back.
    void menuBarFollowsTheActiveDocumentWindow() {
        using Titles = std::vector<std::string>;
        QCOMPARE(fixture->MenuTitles(), (Titles{"&File", "&Help"}));
        CDocument *doc = fixture->NewDocument();
        QVERIFY(doc);
        QCOMPARE(fixture->MenuTitles(), (Titles{"&File", "&Edit", "&Window"}));
        // The document is unmodified, so it closes without a question, and its child window goes
        // with it.
        QVERIFY(fixture->frame->ExecuteCommand(ID_FILE_CLOSE));
        QCOMPARE(TestDoc::alive, 0);
        QVERIFY(!fixture->ActiveChild());
        QCOMPARE(fixture->MenuTitles(), (Titles{"&File", "&Help"}));
    }

    // Makes one document by command and one by Ctrl+N, which must go through the same steps and
    // continue the same numbering.
    void newDocumentsAreNumberedInSizedFrames() {
        QVERIFY(fixture->frame->ExecuteCommand(ID_FILE_NEW));
        QTest::keyClick(fixture->ActiveView()->GetWidget(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(fixture->docTemplate->GetDocuments().size(), std::size_t(2));
        QCOMPARE(fixture->docTemplate->GetDocuments()[0]->GetTitle(), std::string("ani1"));
        QCOMPARE(fixture->docTemplate->GetDocuments()[1]->GetTitle(), std::string("ani2"));
        CMDIChildWnd *child = fixture->ActiveChild();
        // The newest window becomes the active one, so this is the second document.
        QCOMPARE(child->GetActiveDocument(), fixture->docTemplate->GetDocuments()[1]);
        QCOMPARE(child->GetSubWindow()->size(), QSize(TestChild::kWidth, TestChild::kHeight));
        QCOMPARE(child->GetSubWindow()->windowTitle(), QString("ani2"));
        // The view gets its first update once while the window is being made. A second one would
        // repeat whatever set-up a view does there.
        QCOMPARE(fixture->ActiveView()->initialUpdates, 1);
        // The active frame is the child window while there is one, and the main frame itself after
        // all have closed. Callers can therefore use the result without a null check, though its
        // active view may be null. The casts give both sides of the comparison the same type.
        QCOMPARE(fixture->frame->GetActiveFrame(), static_cast<CFrameWnd *>(child));
        fixture->app->CloseAllDocuments();
        QCOMPARE(fixture->frame->GetActiveFrame(), static_cast<CFrameWnd *>(fixture->frame));
        QCOMPARE(fixture->frame->GetActiveFrame()->GetActiveView(), static_cast<CView *>(nullptr));
    }

    // A second window on a document adds a view and not a copy, so both views must point to the
    // same document and hear of its changes.
    void newViewShowsTheSameDocumentAndEveryViewHearsUpdates() {
        CDocument *doc = fixture->NewDocument();
        TestView *first = fixture->ActiveView();
        QVERIFY(fixture->frame->ExecuteCommand(ID_WINDOW_NEW));
        TestView *second = fixture->ActiveView();
        QVERIFY(second && second != first);
        QCOMPARE(second->GetDocument(), doc);
        QCOMPARE(doc->GetViews().GetCount(), 2);
        QCOMPARE(fixture->frame->GetChildFrames().size(), std::size_t(2));
        // With two windows on one document, each title gets a colon and a number. The number goes
        // away again when only one window is left.
        QCOMPARE(first->GetParentFrame()->GetSubWindow()->windowTitle(), QString("ani1:1"));
        QCOMPARE(second->GetParentFrame()->GetSubWindow()->windowTitle(), QString("ani1:2"));

        // Clears what was recorded while the windows were made, so that the counts below start
        // from zero.
        first->updates.clear();
        second->updates.clear();
        doc->UpdateAllViews(nullptr);
        QCOMPARE(first->updates.size(), std::size_t(1));
        QCOMPARE(second->updates.size(), std::size_t(1));
        QCOMPARE(first->updates[0].hint, 0L);
        QVERIFY(first->updates[0].sender == nullptr);
        // The first view is the sender and stays at one update, while the second one goes to two
        // and sees the hint 7 at index 1.
        doc->UpdateAllViews(first, 7, doc);
        QCOMPARE(first->updates.size(), std::size_t(1));
        QCOMPARE(second->updates.size(), std::size_t(2));
        QCOMPARE(second->updates[1].hint, 7L);
        QCOMPARE(second->updates[1].sender, static_cast<CView *>(first));

        // Closing one window leaves the document open in the other.
        second->GetParentFrame()->GetSubWindow()->close();
        // The closed window's view is detached. The document lives on because the first view still
        // holds it, and only the last one to go would close it.
        QCOMPARE(doc->GetViews().GetCount(), 1);
        QCOMPARE(TestDoc::alive, 1);
        QCOMPARE(first->GetParentFrame()->GetSubWindow()->windowTitle(), QString("ani1"));
    }

    void closingAModifiedDocumentAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes saves and closes") << int(fw::kIdYes) << true << true;
        QTest::newRow("no closes without saving") << int(fw::kIdNo) << true << false;
        QTest::newRow("cancel keeps it open") << int(fw::kIdCancel) << false << false;
    }
    // Closes the window by its close box and answers the question as the row says. The document
    // was never saved, so a "yes" also leads to the file prompt, which the hook answers.
    void closingAModifiedDocumentAsks() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        testsupport::MessageRecorder recorder(false);
        recorder.answer = answer;
        std::string path = fixture->TempPath("scene.ani");
        // Only a save prompt gets the path. An open prompt would get an empty string, which counts
        // as cancelled.
        fw::FilePromptHook previous = fw::SetFilePromptHook(
            [path](const fw::FilePromptRequest &request) { return request.openDialog ? std::string() : path; });
        CDocument *doc = fixture->NewDocument();
        doc->SetModifiedFlag();
        // The close box, as the user closes the window.
        fixture->ActiveChild()->GetSubWindow()->close();
        fw::SetFilePromptHook(previous);
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0].text, std::string("Save changes to ani1?"));
        // The style is a set of bits, so the buttons are tested with a mask and other bits may be
        // set too.
        QVERIFY(recorder.messages[0].style & fw::kMbYesNoCancel);
        QCOMPARE(TestDoc::alive, closed ? 0 : 1);
        QCOMPARE(QFileInfo::exists(QString::fromStdString(path)), saved);
        if (saved)
            QCOMPARE(QFileInfo(QString::fromStdString(path)).size(), 0);
        // An unmodified document closes without a question.
        if (!closed) {
            // Reached only after a cancel, while the document still exists: in the other rows the
            // pointer is no longer valid. The number of messages stays at one, so the second close
            // asked nothing.
            doc->SetModifiedFlag(false);
            fixture->ActiveChild()->OnClose();
            QCOMPARE(TestDoc::alive, 0);
            QCOMPARE(recorder.messages.size(), std::size_t(1));
        }
    }

    // Only the first of the two documents is modified, so there is one question. A cancel must
    // stop the whole exit and leave both documents open, the unmodified one included.
    void exitAsksEveryModifiedDocument() {
        testsupport::MessageRecorder recorder(false);
        recorder.answer = fw::kIdCancel;
        fixture->NewDocument()->SetModifiedFlag();
        fixture->NewDocument();
        // True means the command was handled, not that the program ended. The exit was refused,
        // and the window is still visible.
        QVERIFY(fixture->frame->ExecuteCommand(ID_APP_EXIT));
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(TestDoc::alive, 2);
        QVERIFY(fixture->frame->GetWindow()->isVisible());
        // The recorder's answer is changed for the second attempt. "No" gives up the changes, so
        // both documents close and the main window goes too.
        recorder.answer = fw::kIdNo;
        QVERIFY(fixture->frame->ExecuteCommand(ID_APP_EXIT));
        QCOMPARE(TestDoc::alive, 0);
        QVERIFY(!fixture->frame->GetWindow()->isVisible());
    }

    void windowCommandsNeedAWindow() {
        // None of these commands makes sense without a document window, so they must be shown
        // disabled. The id is part of the failure text because the loop would hide which one
        // failed.
        for (unsigned id : {ID_WINDOW_NEW, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE}) {
            CCmdUI ui(id);
            QVERIFY2(!fw::UpdateCommand(*fixture->frame, ui), qPrintable(QString::number(id)));
        }
        fixture->NewDocument();
        fixture->NewDocument();
        // Tiled windows share the area without overlapping. Cascaded ones must overlap, yet start
        // at different corners so that each title can be reached.
        QVERIFY(fixture->frame->ExecuteCommand(ID_WINDOW_TILE_HORZ));
        QRect a = fixture->frame->GetChildFrames()[0]->GetSubWindow()->geometry();
        QRect b = fixture->frame->GetChildFrames()[1]->GetSubWindow()->geometry();
        QVERIFY(!a.intersects(b));
        QVERIFY(fixture->frame->ExecuteCommand(ID_WINDOW_CASCADE));
        a = fixture->frame->GetChildFrames()[0]->GetSubWindow()->geometry();
        b = fixture->frame->GetChildFrames()[1]->GetSubWindow()->geometry();
        QVERIFY(a.intersects(b));
        QVERIFY(a.topLeft() != b.topLeft());
        QMdiSubWindow *minimised = fixture->frame->GetChildFrames()[0]->GetSubWindow();
        // Arranging concerns minimised windows, so one is made first. The other window stays as it
        // is.
        minimised->showMinimized();
        QVERIFY(fixture->frame->ExecuteCommand(ID_WINDOW_ARRANGE));
        QWidget *viewport = fixture->frame->GetMDIArea()->viewport();
        // The bottom of a QRect is its last row, one less than top plus height, so a window that
        // touches the lower edge ends at the height minus 1. Together with a left edge of 0 this
        // is the lower left corner.
        QCOMPARE(minimised->geometry().bottom(), viewport->height() - 1);
        QCOMPARE(minimised->geometry().left(), 0);
    }

    // One command both shows and hides a bar, and its check mark follows. A hidden bar leaves the
    // command enabled, or it could not be brought back.
    void barTogglesShowAndHide() {
        CMDIFrameWnd *frame = fixture->frame;
        QVERIFY(frame->IsControlBarVisible(ID_VIEW_TOOLBAR));
        QVERIFY(frame->ExecuteCommand(ID_VIEW_TOOLBAR));
        QVERIFY(!frame->IsControlBarVisible(ID_VIEW_TOOLBAR));
        CCmdUI ui(ID_VIEW_TOOLBAR);
        QVERIFY(fw::UpdateCommand(*frame, ui));
        QCOMPARE(ui.checked, 0);
        QVERIFY(frame->ExecuteCommand(ID_VIEW_STATUS_BAR));
        // isHidden tells whether the bar itself was hidden, whatever the state of the windows
        // around it.
        QVERIFY(fixture->frame->statusBar.GetStatusBar()->isHidden());
        QVERIFY(frame->ExecuteCommand(ID_VIEW_STATUS_BAR));
        QVERIFY(!fixture->frame->statusBar.GetStatusBar()->isHidden());
    }

private:
    // Made in init and deleted in cleanup, so it is valid only while a test function runs.
    FrameFixture *fixture = nullptr;
};

// Supplies a main function with an application object, which widgets need, and runs the tests. The
// moc file has to be included at the end because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(FrameCommandTest)
#include "FrameCommandTest.moc"
