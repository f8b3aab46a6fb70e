// Bone drags in the real application hold the process's heap flat: 300 measured rotate drags in Bones mode.
#include "HeapBytes.h"
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"

#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using apptest::RunningApp;

namespace {

// The first drags fill the driver's caches and Qt's event pools (how many that takes depends on the
// machine's load). After them the heap is taken at the end of each window of drags: a drag that keeps
// memory grows every window, while a one-off block (the driver or the toolkit taking a buffer once, at
// a moment that moves with the load) grows one window only, so the median window is what is judged.
// (Measured once over 1,000 drags: about 40 kB each before the fix, none after.)
constexpr int kWarmUpDrags = 50;
constexpr int kWindows = 5;
constexpr int kDragsPerWindow = 60;
constexpr int kDragSteps = 2;
// Noise allowed in the median window (about 2 kB a drag); each drag once kept about 40 kB.
constexpr double kAllowedWindowGrowthBytes = 128.0 * 1024.0;

using testsupport::HeapBytes;

} // namespace

class BoneDragMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void rotateDragsHoldMemoryFlat();
};

void BoneDragMemoryTest::rotateDragsHoldMemoryFlat() {
    RunningApp app;
    CEditorView *view = app.StartEditing();
    QVERIFY(view);
    auto *widget = apptest::WidgetOf(view);
    QVERIFY(widget);
    QVERIFY(app.AddSampleFigure());
    app.ChooseSelectionMode(scene::SelectionMode::Bones);
    QCOMPARE(view->editContext.selectionMode, scene::SelectionMode::Bones);
    QVERIFY(app.Execute(ID_TOOL_ROTATE));
    const QPoint centre(widget->width() / 2, widget->height() / 2);
    auto drag = [&] { apptest::Drag(widget, centre, centre + QPoint(3 * kDragSteps, 2 * kDragSteps), kDragSteps); };
    for (int i = 0; i < kWarmUpDrags; ++i)
        drag();
    auto *figure = static_cast<CFigure *>(view->GetDocument()->objects.GetHead());
    QVERIFY(figure->skeleton.GetSelectedBone());
    if (HeapBytes() <= 0.0)
        QSKIP("this build's allocator does not report its heap (sanitizer build)");
    std::vector<double> growth = testsupport::HeapGrowthByWindow(kWindows, kDragsPerWindow, drag);
    const std::string figures = testsupport::GrowthFigures(growth);
    std::sort(growth.begin(), growth.end());
    const double median = growth[growth.size() / 2];
    std::printf("heap growth per window of %d drags:%s bytes; median %.1f bytes per drag\n", kDragsPerWindow,
                figures.c_str(), median / kDragsPerWindow);
    QVERIFY2(median < kAllowedWindowGrowthBytes,
             qPrintable(QString::number(median / kDragsPerWindow) + " bytes per drag in the median window"));
}

QTEST_MAIN(BoneDragMemoryTest)
#include "BoneDragMemoryTest.moc"
