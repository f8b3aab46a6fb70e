// Idle counts: 0, 1, 2, ... while nothing happens, back to 0 after an event; toolbar refresh at 0.
#include "FrameFixture.h"
#include "res/ResourceIds.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QtTest>

#include <algorithm>

using namespace fwtest;

// Runs the application's idle processing in the real Qt event loop and checks the counts that
// OnIdle receives. Most of the checks install TestApp::idleHook, which replaces the framework's
// OnIdle, records each count and returns nonzero to ask for another call. The toolbar test leaves
// the hook empty, so the framework's own idle work runs there. Every test gets a fresh fixture,
// and idle processing is stopped before that fixture is deleted.
class IdleTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so no hook or
    // count carries over.
    void init() { fixture = new FrameFixture; }
    void cleanup() {
        fixture->app->StopIdleProcessing();
        delete fixture;
    }

    void frameworkIdleWantsMoreOnlyAtZero() {
        // The qualified name bypasses the override in TestApp and asks the framework directly.
        QCOMPARE(fixture->app->CWinApp::OnIdle(0), 1);
        QCOMPARE(fixture->app->CWinApp::OnIdle(1), 0);
        QCOMPARE(fixture->app->CWinApp::OnIdle(6), 0);
    }

    void countRisesUntilTheHookIsDoneThenWaitsForAnEvent_data() {
        QTest::addColumn<int>("lastWanted");
        QTest::newRow("stops after 0") << 0;
        QTest::newRow("stops after 3") << 3;
        QTest::newRow("document-like: stops after 7") << 7;
    }
    void countRisesUntilTheHookIsDoneThenWaitsForAnEvent() {
        QFETCH(int, lastWanted);
        std::vector<long> counts;
        // With lastWanted 3 the hook returns 1 for 0, 1 and 2, then 0 for 3, so counts ends as 0,
        // 1, 2, 3. With lastWanted 0 the first call is also the last.
        fixture->app->idleHook = [&counts, lastWanted](long count) {
            counts.push_back(count);
            return count < lastWanted ? 1 : 0;
        };
        std::vector<long> sequence;
        for (long i = 0; i <= lastWanted; ++i)
            sequence.push_back(i);
        fixture->app->StartIdleProcessing();
        QTRY_COMPARE(counts, sequence);
        // Nothing happens, so nothing more is called.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(counts, sequence);

        // An event starts a new sequence at 0.
        counts.clear();
        // Shift alone matches no entry in the accelerator table, so the key is an event without a
        // command.
        QTest::keyClick(fixture->frame->GetMDIArea(), Qt::Key_Shift);
        QTRY_COMPARE(counts, sequence);
    }

    void eventInTheMiddleRestartsTheCount() {
        std::vector<long> counts;
        bool sent = false;
        QWidget *target = fixture->frame->GetMDIArea();
        constexpr long kEventAt = 4;
        constexpr long kLimit = 10;
        fixture->app->idleHook = [&](long count) {
            counts.push_back(count);
            // The flag allows one event per run; without it, each restart that reached kEventAt
            // would send another.
            if (count == kEventAt && !sent) {
                sent = true;
                // A key posted now arrives before the next idle call.
                QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
            }
            return count < kLimit ? 1 : 0;
        };
        fixture->app->StartIdleProcessing();
        QTRY_VERIFY(!counts.empty() && counts.back() == kLimit);
        // Posted events are the program's own, not the user's: they do not restart the count.
        std::vector<long> straight;
        for (long i = 0; i <= kLimit; ++i)
            straight.push_back(i);
        // A restart would show up here as a second 0 in the list.
        QCOMPARE(counts, straight);

        // The last run ended with kLimit, so without clearing the wait below would succeed at
        // once.
        counts.clear();
        sent = false;
        fixture->app->idleHook = [&](long count) {
            counts.push_back(count);
            if (count == kEventAt && !sent) {
                sent = true;
                // A key from the window system between two idle calls.
                QTimer::singleShot(0, target, [target] { QTest::keyClick(target, Qt::Key_Shift); });
            }
            return count < kLimit ? 1 : 0;
        };
        // The hook returned 0 at kLimit and idle calls stopped; this key sets them going again.
        QTest::keyClick(target, Qt::Key_Shift);
        QTRY_VERIFY(!counts.empty() && counts.back() == kLimit);
        // The key lands after call kEventAt or the one after; the count then starts again at 0.
        auto restart = std::find(counts.begin() + 1, counts.end(), 0L);
        QVERIFY(restart != counts.end());
        // The index of the second 0 equals the number of calls before the restart. Counts 0 to 4
        // followed by 0 give 5, which is kEventAt + 1; one more call before the key gives 6.
        long before = static_cast<long>(restart - counts.begin());
        QVERIFY(before == kEventAt + 1 || before == kEventAt + 2);
        std::vector<long> expected;
        for (long i = 0; i < before; ++i)
            expected.push_back(i);
        for (long i = 0; i <= kLimit; ++i)
            expected.push_back(i);
        QCOMPARE(counts, expected);
    }

    void idleAtZeroRefreshesToolbarButtons() {
        // The document supplies the active view on which the handlers below are registered.
        QVERIFY(fixture->NewDocument());
        bool enabled = false;
        fixture->ActiveView()->OnCommand(ID_EDIT_SELECT_ALL, [] {});
        // The lambda holds enabled by reference, so the test can change the answer later without
        // registering again.
        fixture->ActiveView()->OnUpdateCommandUI(ID_EDIT_SELECT_ALL, [&enabled](CCmdUI &ui) { ui.Enable(enabled); });
        QAction *button = fixture->frame->toolBar.GetAction(2);
        QCOMPARE(fixture->frame->toolBar.GetItemID(2), ID_EDIT_SELECT_ALL);
        fixture->app->StartIdleProcessing();
        QTRY_VERIFY(!button->isEnabled());
        // Changing the flag does not touch the button by itself. The key starts a new count, and
        // the refresh at 0 asks the handler again.
        enabled = true;
        QTest::keyClick(fixture->frame->GetMDIArea(), Qt::Key_Shift);
        QTRY_VERIFY(button->isEnabled());
    }

private:
    FrameFixture *fixture = nullptr;
};

QTEST_MAIN(IdleTest)
#include "IdleTest.moc"
