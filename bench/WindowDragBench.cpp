// A move drag in the real window: from a mouse event's arrival to its picture on the window, one and four views.
#include "WindowDragBench.h"

#include "BenchNames.h"
#include "BenchScene.h"
#include "RunningApp.h"

#include "doc/VorpelanDoc.h"
#include "fw/docview/MDIChild.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"
#include "ui/EditorViewWidget.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The main window's first size; with four views it is sized to give each a 600 x 400 view.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 960;
constexpr int kTiledViewsPerRow = 2;
constexpr int kSizingAttempts = 4;
constexpr int kNewWindowsForFourViews = 3;
// Picks before the memory is first taken (the driver's and the toolkit's caches fill), and measured.
constexpr int kWarmUpPicks = 200;
constexpr int kMeasuredPicks = 10000;
// Pixels between the points tried for one that picks a figure.
constexpr int kPickSearchStep = 20;

// The application of the run, on the display the run was given; made at first use.
class CWindowScene {
public:
    static CWindowScene *Get(benchmark::State &state);
    static void Release() { theScene.reset(); }

    // Opens or closes document windows until the document has views views, tiled.
    bool UseViews(int views) {
        while (Document()->GetViews().GetCount() < views)
            if (!running->Execute(ID_WINDOW_NEW))
                return false;
        while (Document()->GetViews().GetCount() > views) {
            CMDIChildWnd *child = running->ActiveChild();
            if (!child)
                return false;
            child->GetWidget()->close();
            QCoreApplication::processEvents();
        }
        if (views > 1)
            TileWithViewSize();
        else if (!GiveViewItsSize())
            return false;
        QCoreApplication::processEvents();
        PrepareActiveView();
        RunIdle();
        return apptest::WaitUntilDrawn(running->ActiveView());
    }

    CEditorView *View() const { return running->ActiveView(); }
    CVorpelanDoc *Document() const { return View() ? View()->GetDocument() : nullptr; }

    // Everything the idle loop does after an event, the stale views' redraw included.
    void RunIdle() { running->RunIdle(); }

    // Bones mode with the Rotate tool and textured meshes, as the bar and the menus choose them;
    // answers the press point on the first figure's first joint.
    QPoint PrepareBoneTurn() {
        QComboBox *combo = running->Frame()->dialogBar.SelectionModeCombo();
        combo->setCurrentIndex(static_cast<int>(scene::SelectionMode::Bones));
        running->Frame()->OnSelectionModeChanged();
        running->Execute(ID_TOOL_ROTATE);
        running->Execute(ID_VIEW_TEXTURED);
        RunIdle();
        const WindowPoint joint = FirstJointOnScreen(*View(), *FirstFigure());
        return QPoint(joint.x, joint.y);
    }
    // No bone selected and wireframe again, as the other drags have the view.
    void EndBoneTurn() {
        FirstFigure()->skeleton.selectedBone = -1;
        running->Execute(ID_VIEW_WIREFRAME);
    }
    CFigure *FirstFigure() const { return static_cast<CFigure *>(Document()->objects.GetHead()); }

private:
    // The document windows tiled, the main window sized so that each view has (as near as tiling's
    // rounding lets it) the offscreen figures' client size: the same pixels to draw as the baseline.
    void TileWithViewSize() {
        const QSize target(kBenchViewWidth, kBenchViewHeight);
        for (int attempt = 0; attempt < kSizingAttempts; ++attempt) {
            running->Execute(ID_WINDOW_TILE_HORZ);
            QCoreApplication::processEvents();
            const QSize off = View()->GetWidget()->size() - target;
            if (off.isNull())
                return;
            // Two views a row and two a column: each takes half of what the main window changes.
            running->Window()->resize(running->Window()->size() - off * kTiledViewsPerRow);
            QCoreApplication::processEvents();
        }
    }

    // The one document window sized so that its view has the offscreen figures' client size.
    bool GiveViewItsSize() {
        CMDIChildWnd *child = running->ActiveChild();
        QWidget *widget = View() ? View()->GetWidget() : nullptr;
        if (!child || !widget)
            return false;
        QWidget *frame = child->GetWidget();
        frame->showNormal();
        for (int attempt = 0; attempt < 3 && widget->size() != QSize(kBenchViewWidth, kBenchViewHeight); ++attempt) {
            const QSize border = frame->size() - widget->size();
            frame->resize(QSize(kBenchViewWidth, kBenchViewHeight) + border);
            QCoreApplication::processEvents();
        }
        return widget->size() == QSize(kBenchViewWidth, kBenchViewHeight);
    }

    // Each view has its own modes and camera: Objects mode through the dialog bar, the Move tool,
    // the whole grid in sight.
    void PrepareActiveView() {
        CEditorView *view = View();
        QComboBox *combo = running->Frame()->dialogBar.SelectionModeCombo();
        combo->setCurrentIndex(static_cast<int>(scene::SelectionMode::Objects));
        running->Frame()->OnSelectionModeChanged();
        running->Execute(ID_TOOL_MOVE);
        view->editContext.axisLock = scene::AxisLock::XY;
        ShowWholeGrid(*view);
        view->GetDocument()->CountSelected();
        view->GetDocument()->UpdateAllViews(nullptr);
    }

    bool Build() {
        if (!std::getenv("DISPLAY"))
            return false;
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "marovex_bench";
            static char *argv[] = {name, nullptr};
            setenv("QT_QPA_PLATFORM", "xcb", 0);
            new QApplication(argc, argv);
        }
        running = std::make_unique<apptest::RunningApp>();
        if (running->initResult != 1)
            return false;
        running->Window()->resize(kWindowWidth, kWindowHeight);
        running->Window()->show();
        running->Activate();
        CEditorView *view = running->NewDocument();
        if (!view)
            return false;
        std::string why;
        if (!AddBenchFigures(*view->GetDocument(), *view, why))
            return false;
        for (CSceneObject *object : view->GetDocument()->objects)
            object->SetSelected(1);
        PrepareActiveView();
        return view->editContext.selectionMode == scene::SelectionMode::Objects;
    }

    std::unique_ptr<apptest::RunningApp> running;
    static std::unique_ptr<CWindowScene> theScene;
};

std::unique_ptr<CWindowScene> CWindowScene::theScene;

CWindowScene *CWindowScene::Get(benchmark::State &state) {
    static bool tried = false;
    if (!tried) {
        tried = true;
        theScene.reset(new CWindowScene);
        if (!theScene->Build())
            theScene.reset();
    }
    if (!theScene)
        state.SkipWithError("no window: the window figures need an X display (bench.sh starts Xvfb)");
    return theScene.get();
}

// One thread has one current context whatever its API: the offscreen figures' EGL context gives way
// to the window's GLX contexts for the time of a window figure, and they to it afterwards.
class CWindowContextsScope {
public:
    CWindowContextsScope() {
        if (eglGetCurrentContext() != EGL_NO_CONTEXT)
            eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    ~CWindowContextsScope() {
        if (QOpenGLContext *current = QOpenGLContext::currentContext())
            current->doneCurrent();
    }
    CWindowContextsScope(const CWindowContextsScope &) = delete;
    CWindowContextsScope &operator=(const CWindowContextsScope &) = delete;
};

void SendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// What the drag works on: every figure moved in Objects mode, or the first figure's first bone
// turned in Bones mode with the textured meshes drawn dimmed under the skeletons.
enum class DragKind { MoveObjects, TurnBone };

// Each move goes one pixel across and back; its time runs from the event's delivery until the
// window's picture is out of the renderer (every GL context's work finished).
void WindowDrag(benchmark::State &state, int views, DragKind kind) {
    CWindowContextsScope contexts;
    CWindowScene *scene = CWindowScene::Get(state);
    if (!scene)
        return;
    if (!scene->UseViews(views)) {
        state.SkipWithError("the document windows could not be opened");
        return;
    }
    CEditorView *view = scene->View();
    QWidget *widget = view->GetWidget();
    QPoint start(widget->width() / 2, widget->height() / 2);
    if (kind == DragKind::TurnBone)
        start = scene->PrepareBoneTurn();
    const bool ready =
        kind == DragKind::TurnBone
            ? view->editContext.selectionMode == scene::SelectionMode::Bones && view->tool == scene::EditTool::Rotate
            : view->editContext.selectionMode == scene::SelectionMode::Objects && view->tool == scene::EditTool::Move;
    if (!ready || !widget->rect().contains(start)) {
        state.SkipWithError("the view is not in the drag's mode and tool, or the joint is out of sight");
        return;
    }
    const QPoint aside = start + QPoint(1, 0);
    SendMouse(widget, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    if (kind == DragKind::TurnBone && !scene->FirstFigure()->skeleton.GetSelectedBone()) {
        SendMouse(widget, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        state.SkipWithError("the press on the first joint picked no bone");
        return;
    }
    bool across = false;
    double idleSeconds = 0.0;
    const std::int64_t rendersBefore = view->renderCount;
    for (auto _ : state) {
        across = !across;
        const auto before = std::chrono::steady_clock::now();
        SendMouse(widget, QEvent::MouseMove, across ? aside : start, Qt::NoButton, Qt::LeftButton);
        // The compose ran in whichever context is current now; its frame is on the window once it is done.
        glFinish();
        const auto shown = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(shown - before).count());
        scene->RunIdle();
        glFinish();
        idleSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
    }
    SendMouse(widget, QEvent::MouseButtonRelease, across ? aside : start, Qt::LeftButton, Qt::NoButton);
    state.counters["view_width"] = widget->width();
    state.counters["view_height"] = widget->height();
    // One per move, as the render-count test holds: more would show a second draw on the way.
    state.counters["renders_per_move"] =
        state.iterations() > 0 ? static_cast<double>(view->renderCount - rendersBefore) / state.iterations() : 0.0;
    state.counters["idle_ms_per_move"] =
        state.iterations() > 0 ? 1e3 * idleSeconds / static_cast<double>(state.iterations()) : 0.0;
    // Undo the figures' travel so that every repetition starts from the same picture.
    view->GetDocument()->OnEditUndo();
    if (kind == DragKind::TurnBone)
        scene->EndBoneTurn();
    QCoreApplication::processEvents();
}

// Bytes malloc holds from the system now, in use or kept free (its heap and its own mappings).
double MallocHeldBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.arena) + static_cast<double>(info.hblkhd);
}

// Resident bytes of the process now, as the kernel counts them.
double ResidentBytes() {
    long pages = 0, resident = 0;
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0.0;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0.0;
}

// Picks in Objects mode on a figure, a double-click and a right-click in turn, each as the window gets
// it (the view picks the objects around the point and redraws). What the process holds after the
// first picks is taken as the start; rss_growth_MB is what it holds more at the end, second_half_MB
// what the last 5,000 picks added (a one-off block shows in the first half only).
void BM_WindowPickMemory(benchmark::State &state) {
    CWindowContextsScope contexts;
    CWindowScene *scene = CWindowScene::Get(state);
    if (!scene)
        return;
    if (!scene->UseViews(1)) {
        state.SkipWithError("the document window could not be sized");
        return;
    }
    CEditorView *view = scene->View();
    QWidget *widget = view->GetWidget();
    QPoint at;
    std::int64_t picks = 0;
    auto pick = [&] {
        if (picks++ % 2 == 0) {
            SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            SendMouse(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
            SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        } else {
            SendMouse(widget, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
            SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        }
        scene->RunIdle();
    };
    // The document's own count: the view's counter follows only at the idle count that updates it.
    CVorpelanDoc *doc = scene->Document();
    const auto selectedNow = [doc] { return doc->CountSelectedObjects(); };
    // Nothing selected before the search (the drag figures leave every figure selected, and a
    // search that starts with a selection stops before its first pick, at a point that picks none).
    for (CSceneObject *object : doc->objects)
        object->SetSelected(0);
    doc->CountSelected();
    // A point where a pick selects a figure, so that every pick selects as a user's would.
    for (int y = kPickSearchStep / 2; y < widget->height() && selectedNow() == 0; y += kPickSearchStep)
        for (int x = kPickSearchStep / 2; x < widget->width() && selectedNow() == 0; x += kPickSearchStep) {
            at = QPoint(x, y);
            picks = 0;
            pick();
        }
    if (selectedNow() == 0) {
        state.SkipWithError("no pick in the view selects a figure");
        return;
    }
    for (int i = 0; i < kWarmUpPicks; ++i)
        pick();
    const double residentBefore = ResidentBytes();
    const double heldBefore = MallocHeldBytes();
    double residentHalfway = residentBefore;
    std::int64_t picksSelecting = 0;
    for (auto _ : state)
        for (int i = 0; i < kMeasuredPicks; ++i) {
            if (i == kMeasuredPicks / 2)
                residentHalfway = ResidentBytes();
            pick();
            picksSelecting += selectedNow() > 0;
        }
    glFinish();
    const double residentAfter = ResidentBytes();
    constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
    state.counters["picks"] = kMeasuredPicks;
    state.counters["rss_growth_MB"] = (residentAfter - residentBefore) / kBytesPerMegabyte;
    state.counters["second_half_MB"] = (residentAfter - residentHalfway) / kBytesPerMegabyte;
    // The part of the growth that is malloc's: the rest is the driver's and the toolkit's own mappings.
    state.counters["malloc_growth_MB"] = (MallocHeldBytes() - heldBefore) / kBytesPerMegabyte;
    // What the last pick left selected, and how many of the picks selected a figure (all should).
    state.counters["selected"] = selectedNow();
    state.counters["picks_selecting"] = static_cast<double>(picksSelecting);
    // Every figure selected again, as the drag figures expect them.
    for (CSceneObject *object : doc->objects)
        object->SetSelected(1);
    doc->CountSelected();
}

void BM_WindowDragStep(benchmark::State &state) { WindowDrag(state, 1, DragKind::MoveObjects); }
void BM_WindowDragStepFourViews(benchmark::State &state) {
    WindowDrag(state, 1 + kNewWindowsForFourViews, DragKind::MoveObjects);
}
void BM_WindowBoneDragStep(benchmark::State &state) { WindowDrag(state, 1, DragKind::TurnBone); }

const bool registered = [] {
    benchmark::RegisterBenchmark(benchname::kWindowDragStep, BM_WindowDragStep)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark(benchname::kWindowDragStepFourViews, BM_WindowDragStepFourViews)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
    // Measured once whatever the run's repetitions: ten thousand picks take minutes.
    benchmark::RegisterBenchmark(benchname::kWindowPickMemory, BM_WindowPickMemory)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kWindowBoneDragStep, BM_WindowBoneDragStep)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
    return true;
}();

} // namespace

void ReleaseWindowScene() { CWindowScene::Release(); }
