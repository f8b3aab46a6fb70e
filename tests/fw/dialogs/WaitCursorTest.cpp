// The wait cursor ends on every path, counts nested begins and comes back after a dialog.
#include "fw/dialogs/WaitCursor.h"

#include <QApplication>
#include <QtTest>

namespace {

// Drives the wait cursor functions and reads the result back from Qt's stack of override cursors
// and from the nesting depth. Begins and ends must pair up, with only the outermost pair changing
// the screen, and a pause hides the cursor for as long as it lives. The state is global to the
// process, so cleanup brings it back to zero between tests.
bool WaitCursorOnScreen() {
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// A command that leaves early, as the add commands do when a dialog is cancelled.
int CommandWithEarlyReturn(bool leaveEarly) {
    // The destructor ends the wait cursor on both returns.
    fw::CWaitCursor wait;
    if (leaveEarly)
        return 0;
    // Restoring must not count as another begin, or the depth would still be 1 after the
    // destructor.
    wait.Restore();
    return 1;
}

} // namespace

class WaitCursorTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and data row, so begins left by a failed test
    // do not leak into the next one.
    void cleanup() {
        while (fw::WaitCursorDepth() > 0)
            fw::EndWaitCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void beginAndEnd() {
        fw::BeginWaitCursor();
        QVERIFY(WaitCursorOnScreen());
        fw::EndWaitCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void nestedBeginsShareOneCursor() {
        fw::BeginWaitCursor();
        fw::BeginWaitCursor();
        QCOMPARE(fw::WaitCursorDepth(), 2);
        fw::EndWaitCursor();
        QVERIFY(WaitCursorOnScreen());
        fw::EndWaitCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
        // One override pushed for both: nothing of ours is left on Qt's stack.
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void endWithoutBeginDoesNothing() {
        // Someone else's cursor is on the stack here; an end that popped without looking at its
        // own count would take it away.
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        fw::EndWaitCursor();
        fw::RestoreWaitCursor();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(fw::WaitCursorDepth(), 0);
    }

    void scopedCursorEndsOnEveryPath_data() {
        QTest::addColumn<bool>("leaveEarly");
        QTest::newRow("early return") << true;
        QTest::newRow("to the end") << false;
    }
    void scopedCursorEndsOnEveryPath() {
        QFETCH(bool, leaveEarly);
        CommandWithEarlyReturn(leaveEarly);
        QCOMPARE(fw::WaitCursorDepth(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void pauseHidesAndRestoreShowsAgain() {
        fw::BeginWaitCursor();
        {
            fw::WaitCursorPause dialogRuns;
            QVERIFY(!QGuiApplication::overrideCursor());
            {
                fw::WaitCursorPause nestedDialog;
                QVERIFY(!QGuiApplication::overrideCursor());
            }
            // The inner pause has ended but the outer one still runs, so the cursor must stay
            // hidden.
            QVERIFY(!QGuiApplication::overrideCursor());
        }
        QVERIFY(WaitCursorOnScreen());
        fw::EndWaitCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void pauseWithoutWaitCursorShowsNone() {
        { fw::WaitCursorPause dialogRuns; }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void endedDuringPauseStaysEnded() {
        fw::BeginWaitCursor();
        {
            fw::WaitCursorPause dialogRuns;
            // The depth drops to 0 while the cursor is hidden, which leaves the end of the pause
            // nothing to bring back.
            fw::EndWaitCursor();
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(WaitCursorTest)
#include "WaitCursorTest.moc"
