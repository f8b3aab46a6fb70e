// A Move drag in the real window: renders per mouse move, and the picture on the window against an offscreen render.
#include "OffscreenContextIdentity.h"
#include "OffscreenDeviceContext.h"
#include "RunningApp.h"

#include "doc/RenderClock.h"
#include "doc/VorpelanDoc.h"
#include "fw/docview/MDIChild.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <QMainWindow>
#include <QOpenGLContext>
#include <QScreen>
#include <QtTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using apptest::RunningApp;

namespace {

constexpr int kExtraWindows = 2;
const QPoint kDragBy(6, 4);
std::int32_t clockSeconds = 1000;
std::int32_t ReadClock() { return clockSeconds; }

std::vector<std::int64_t> RenderCounts(const std::vector<CEditorView *> &views) {
    std::vector<std::int64_t> counts;
    for (const CEditorView *view : views)
        counts.push_back(view->renderCount);
    return counts;
}

using apptest::PictureOnScreen;

// The same document and camera drawn by a second view on an EGL pbuffer, read back top-down.
QImage RenderedOffscreen(CEditorView &shown) {
    // Qt knows nothing of the EGL context: it is named for the skins while it draws.
    testsupport::OffscreenContextIdentity identity;
    // One current context a thread, whatever its API: the window's gives way.
    if (QOpenGLContext *current = QOpenGLContext::currentContext())
        current->doneCurrent();
    const int width = static_cast<int>(shown.glView.width);
    const int height = static_cast<int>(shown.glView.height);
    CVorpelanDoc *document = shown.GetDocument();
    auto offscreen = std::make_unique<CEditorView>();
    document->AddView(offscreen.get());
    auto *dc = new COffscreenDeviceContext(width, height);
    QImage picture;
    if (dc->IsUsable()) {
        offscreen->OnCreate(dc);
        offscreen->OnSize(0, width, height);
        offscreen->editContext = shown.editContext;
        offscreen->SetRenderMode(shown.editContext.renderMode);
        QImage bottomUp(width, height, QImage::Format_RGBX8888);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.bits());
        picture = bottomUp.mirrored().convertToFormat(QImage::Format_RGB32);
        identity.Ending(eglGetCurrentContext());
        dc->MakeCurrent(nullptr);
    } else {
        delete dc;
    }
    document->RemoveView(offscreen.get());
    return picture;
}

int DifferingPixels(const QImage &a, const QImage &b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return differing;
}

int LitPixels(const QImage &image) {
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return lit;
}

} // namespace

class WindowDragTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void moveRendersTheActiveViewOnceAndTheOthersOnceAtIdle();
    void windowShowsWhatTheSceneRendersOffscreen();

private:
    // Objects mode, everything selected, the Move tool, in the active view.
    void PrepareMoveDrag();

    doc::RenderClockFunction previousClock = nullptr;
    std::unique_ptr<RunningApp> running;
    CEditorView *view = nullptr;
    CFigure *figure = nullptr;
};

void WindowDragTest::init() {
    previousClock = doc::SetRenderClock(&ReadClock);
    running = std::make_unique<RunningApp>();
    view = running->StartEditing();
    QVERIFY(view);
    QVERIFY(running->AddSampleFigure());
    figure = static_cast<CFigure *>(view->GetDocument()->objects.GetHead());
    QVERIFY(figure);
}

void WindowDragTest::cleanup() {
    running.reset();
    doc::SetRenderClock(previousClock);
}

void WindowDragTest::PrepareMoveDrag() {
    CEditorView *active = running->ActiveView();
    QWidget *widget = active->GetWidget();
    running->ChooseSelectionMode(scene::SelectionMode::Objects);
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    QTest::keyClick(widget, Qt::Key_A); // Select all
    QTest::keyClick(widget, Qt::Key_M); // Move
    QCOMPARE(active->tool, scene::EditTool::Move);
    QCOMPARE(figure->IsSelected(), 1);
}

void WindowDragTest::moveRendersTheActiveViewOnceAndTheOthersOnceAtIdle() {
    std::vector<CEditorView *> views = {view};
    for (int n = 0; n < kExtraWindows; ++n) {
        QVERIFY(running->Execute(ID_WINDOW_NEW));
        views.push_back(running->ActiveView());
        QVERIFY(apptest::WaitUntilDrawn(views.back()));
    }
    CEditorView *active = views.back();
    QCOMPARE(active->GetDocument()->GetViews().GetCount(), 1 + kExtraWindows);
    PrepareMoveDrag();
    // Every view drawn in this second: none is stale before the drag.
    ++clockSeconds;
    active->GetDocument()->UpdateAllViews(nullptr);
    running->RunIdle();

    QWidget *widget = active->GetWidget();
    const QPoint centre(widget->width() / 2, widget->height() / 2);
    QTest::mousePress(widget, Qt::LeftButton, {}, centre);
    const std::vector<std::int64_t> beforeMove = RenderCounts(views);
    const Vector3 placedAt = figure->skeleton.root.trans;
    ++clockSeconds;
    QTest::mouseMove(widget, centre + kDragBy);
    const Vector3 movedTo = figure->skeleton.root.trans;
    QVERIFY(movedTo.x != placedAt.x || movedTo.y != placedAt.y || movedTo.z != placedAt.z);
    std::vector<std::int64_t> expected = beforeMove;
    ++expected.back();
    QCOMPARE(RenderCounts(views), expected);

    // At idle the two stale views catch up, once each; idle again draws nothing more.
    running->RunIdle();
    for (std::size_t n = 0; n + 1 < views.size(); ++n)
        ++expected[n];
    QCOMPARE(RenderCounts(views), expected);
    running->RunIdle();
    QCOMPARE(RenderCounts(views), expected);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre + kDragBy);
}

void WindowDragTest::windowShowsWhatTheSceneRendersOffscreen() {
    PrepareMoveDrag();
    QWidget *widget = view->GetWidget();
    const QPoint centre(widget->width() / 2, widget->height() / 2);
    apptest::Drag(widget, centre, centre + kDragBy, 2);
    QCoreApplication::processEvents();

    // After the drag in Objects mode (white wireframe of the selected figure): every pixel the
    // same. Then textured: the two drawables' colour formats differ, and a fragment falling
    // exactly on a texel's edge may take its neighbour (one pixel has been seen); a picture
    // presented wrongly (shifted, flipped, stale, another depth) differs in thousands.
    constexpr int kTexelEdgePixels = 16;
    for (unsigned mode : {0u, ID_VIEW_TEXTURED}) {
        if (mode != 0) {
            running->ChooseSelectionMode(scene::SelectionMode::View);
            QVERIFY(running->Execute(mode));
            QCoreApplication::processEvents();
        }
        const QImage onScreen = PictureOnScreen(*running, widget);
        const QImage offscreen = RenderedOffscreen(*view);
        QCOMPARE(onScreen.size(), widget->size());
        QCOMPARE(offscreen.size(), onScreen.size());
        QVERIFY(LitPixels(onScreen) > 500);
        const int differing = DifferingPixels(onScreen, offscreen);
        if (mode == 0)
            QCOMPARE(differing, 0);
        else
            QVERIFY2(differing <= kTexelEdgePixels, qPrintable(QString::number(differing) + " pixels differ"));
    }
}

QTEST_MAIN(WindowDragTest)
#include "WindowDragTest.moc"
