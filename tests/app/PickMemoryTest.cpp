// Picks in the real application hold the process's heap flat: 300 measured double-clicks and right-clicks in Objects
// mode.
#include "HeapBytes.h"
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"

#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using apptest::RunningApp;

namespace {

// As for bone drags: the first picks fill the driver's caches and Qt's event pools; then the heap is
// taken after each window of picks. What a pick kept came back in blocks of about half a megabyte
// every two windows or so (begin/end points retiring the driver's buffers), so a window that grows
// past the noise counts, and one such window is allowed: a block the driver or the toolkit takes
// once, at a moment that moves with the load.
constexpr int kWarmUpPicks = 50;
constexpr int kWindows = 8;
constexpr int kPicksPerWindow = 60;
constexpr double kWindowNoiseBytes = 128.0 * 1024.0;
constexpr int kAllowedGrowingWindows = 1;

using testsupport::HeapBytes;

} // namespace

class PickMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void doubleClicksAndRightClicksHoldMemoryFlat();
};

void PickMemoryTest::doubleClicksAndRightClicksHoldMemoryFlat() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    auto *widget = apptest::WidgetOf(view);
    QVERIFY(widget);
    QVERIFY(app.AddSampleFigure());
    QVERIFY(app.AddSampleModel());
    app.ChooseSelectionMode(scene::SelectionMode::Objects);
    QCOMPARE(view->editContext.selectionMode, scene::SelectionMode::Objects);
    const QPoint centre(widget->width() / 2, widget->height() / 2);
    // Each pick picks the objects around the point: a double-click, then a right-click.
    int picks = 0;
    auto pick = [&] {
        if (picks++ % 2 == 0) {
            QTest::mouseDClick(widget, Qt::LeftButton, {}, centre);
        } else {
            QTest::mousePress(widget, Qt::RightButton, {}, centre);
            QTest::mouseRelease(widget, Qt::RightButton, {}, centre);
        }
    };
    for (int i = 0; i < kWarmUpPicks; ++i)
        pick();
    QVERIFY2(view->editContext.selectedCount > 0, "the picks select the figure at the centre");
    if (HeapBytes() <= 0.0)
        QSKIP("this build's allocator does not report its heap (sanitizer build)");
    const std::vector<double> growth = testsupport::HeapGrowthByWindow(kWindows, kPicksPerWindow, pick);
    const std::string figures = testsupport::GrowthFigures(growth);
    const auto growing =
        std::count_if(growth.begin(), growth.end(), [](double bytes) { return bytes > kWindowNoiseBytes; });
    std::printf("heap growth per window of %d picks:%s bytes\n", kPicksPerWindow, figures.c_str());
    QVERIFY2(growing <= kAllowedGrowingWindows,
             qPrintable(QString::number(growing) + " windows grew past the noise:" + QString::fromStdString(figures)));
}

QTEST_MAIN(PickMemoryTest)
#include "PickMemoryTest.moc"
