// Editor views on real windows under a display: creation, orientations, mouse, selection, band, idle redraw.
#include "ui/EditorView.h"
#include "MessageRecorder.h"
#include "OwnSettingsFolder.h"
#include "RecordingSceneObject.h"
#include "TextureLimit.h"
#include "doc/RenderClock.h"
#include "doc/VorpelanDoc.h"
#include "fw/core/StringTable.h"
#include "fw/dialogs/Dialog.h"
#include "fw/docview/DocTemplate.h"
#include "fw/docview/MDIChild.h"
#include "fw/docview/MDIFrame.h"
#include "fw/docview/WinApp.h"
#include "glview/WidgetDeviceContext.h"
#include "mesh/SkinTextures.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "ui/EditorViewWidget.h"
#include "ui/MouseFlags.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QOpenGLContext>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <memory>

using uitest::RecordingSceneObject;

namespace {

// A drawable whose context the platform refused: the view must live on without one.
class RefusingDeviceContext : public CWidgetDeviceContext {
public:
    using CWidgetDeviceContext::CWidgetDeviceContext;
    RenderingContextHandle CreateContext() override { return nullptr; }
};

class RefusingViewWidget : public CEditorViewWidget {
public:
    using CEditorViewWidget::CEditorViewWidget;

protected:
    CWidgetDeviceContext *MakeDeviceContext() override { return new RefusingDeviceContext(this); }
};

class NoContextEditorView : public CEditorView {
    FW_DECLARE_DYNCREATE(NoContextEditorView)
public:
    QWidget *CreateViewWidget(QWidget *parent) override { return new RefusingViewWidget(this, parent); }
};

FW_IMPLEMENT_DYNCREATE(NoContextEditorView, CEditorView)

std::int32_t clockNow = 0;
std::int32_t ReadClock() { return clockNow; }

// A client rectangle as the objects receive it: flipped by the view height, normalised.
WindowRect Flipped(WindowRect r, int height) {
    WindowRect g = {std::min(r.left, r.right), height - std::max(r.top, r.bottom), std::max(r.left, r.right),
                    height - std::min(r.top, r.bottom)};
    return g;
}

bool SameRect(const WindowRect &a, const WindowRect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

Q_DECLARE_METATYPE(WindowRect)

struct OpenedView {
    CVorpelanDoc *doc = nullptr;
    CEditorView *view = nullptr;
    CEditorViewWidget *widget = nullptr;
    RecordingSceneObject *object = nullptr;
};

class EditorViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newViewShowsLeftAndRendersOnce();
    void sameOrientationDoesNotRenderAndTopSetsThePreset();
    void viewDragOrbitsAndTurnsCustom();
    void selectionRectangle_data();
    void selectionRectangle();
    void defaultSelectClicksWithoutDraggingAndRightPressSelects();
    void rightPressInBonesModeWithoutSelectedObjectDoesNothing();
    void renderModeKeptAcrossSelectionModes();
    void viewWithoutContextAcceptsEveryCommand();
    void rubberBandDrawnTwiceRestoresThePicture();
    void idleRedrawsTheLaggingViewOnlyAfterALaterSecond();
    // Before any skin is loaded: Mesa's software driver has crashed on exit when a context was
    // made anew after a textured context of the same window had gone.
    void widgetMovedToAnotherWindowDrawsWithItsOwnContext();
    void twoViewsOfOneSceneTexturedAndWireframe();
    void eachViewKeepsTheSkinsItDrewUntilItGoes();

private:
    // Opens a new document with a recording object and shows its view. Null view on failure.
    OpenedView OpenView(CDocTemplate &docTemplate);
    bool WaitUntilDrawn(const OpenedView &opened);
    void SetSelectionMode(CEditorView *view, scene::SelectionMode mode);
    void Execute(unsigned id) { frame->ExecuteCommand(id); }

    std::unique_ptr<CWinApp> app;
    std::unique_ptr<CMDIFrameWnd> frame;
    std::unique_ptr<CMultiDocTemplate> docTemplate;
    std::unique_ptr<CMultiDocTemplate> noContextTemplate;
    std::unique_ptr<testsupport::MessageRecorder> recorder;
};

void EditorViewTest::initTestCase() {
    testsupport::UseOwnSettingsFolder();
    app = std::make_unique<CWinApp>("Marovex view tests");
    frame = std::make_unique<CMDIFrameWnd>();
    QVERIFY(frame->LoadFrame(IDR_MAINFRAME));
    app->SetMainWnd(frame.get());
    frame->GetWindow()->resize(1200, 900);
    frame->ShowWindow(kSwShow);
    frame->GetWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(frame->GetWindow()));
    docTemplate = std::make_unique<CMultiDocTemplate>(IDR_VORPELTYPE, FW_RUNTIME_CLASS(CVorpelanDoc),
                                                      FW_RUNTIME_CLASS(CMDIChildWnd), FW_RUNTIME_CLASS(CEditorView));
    docTemplate->mainFrame = frame.get();
    noContextTemplate =
        std::make_unique<CMultiDocTemplate>(IDR_VORPELTYPE, FW_RUNTIME_CLASS(CVorpelanDoc),
                                            FW_RUNTIME_CLASS(CMDIChildWnd), FW_RUNTIME_CLASS(NoContextEditorView));
    noContextTemplate->mainFrame = frame.get();
}

void EditorViewTest::cleanupTestCase() {
    docTemplate.reset();
    noContextTemplate.reset();
    app->SetMainWnd(nullptr);
    frame.reset();
    app.reset();
}

void EditorViewTest::init() { recorder = std::make_unique<testsupport::MessageRecorder>(false); }

void EditorViewTest::cleanup() {
    docTemplate->CloseAllDocuments();
    noContextTemplate->CloseAllDocuments();
    QCoreApplication::processEvents();
    recorder.reset();
}

OpenedView EditorViewTest::OpenView(CDocTemplate &tmpl) {
    OpenedView opened;
    auto *doc = static_cast<CVorpelanDoc *>(tmpl.OpenDocumentFile("", false));
    if (!doc || doc->GetViews().IsEmpty())
        return opened;
    opened.doc = doc;
    opened.object = new RecordingSceneObject;
    doc->objects.AddTail(opened.object);
    opened.view = static_cast<CEditorView *>(doc->GetViews().GetHead());
    opened.widget = qobject_cast<CEditorViewWidget *>(opened.view->GetWidget());
    opened.view->GetParentFrame()->SetWindowSize(600, 400);
    opened.view->GetParentFrame()->ActivateFrame();
    return opened;
}

bool EditorViewTest::WaitUntilDrawn(const OpenedView &opened) {
    return QTest::qWaitFor([&] { return opened.view->glView.height > 0 && !opened.widget->IsPictureStale(); });
}

void EditorViewTest::SetSelectionMode(CEditorView *view, scene::SelectionMode mode) {
    // As the selection combo does.
    view->editContext.selectionMode = mode;
    view->ApplyModeRules();
    view->Render();
}

void EditorViewTest::newViewShowsLeftAndRendersOnce() {
    auto *doc = static_cast<CVorpelanDoc *>(docTemplate->OpenDocumentFile("", false));
    QVERIFY(doc);
    auto *view = static_cast<CEditorView *>(doc->GetViews().GetHead());
    auto *object = new RecordingSceneObject;
    // Draws before the first resize belong to the creation.
    object->noter = [view] { return view->glView.height; };
    doc->objects.AddTail(object);
    QCOMPARE(view->lastRenderTime, 0);
    // The size the application's child frames get.
    view->GetParentFrame()->SetWindowSize(600, 400);
    view->GetParentFrame()->ActivateFrame();
    QTRY_VERIFY(view->glView.height > 0);

    int creationDraws = 0;
    for (const uitest::DrawCall &draw : object->draws)
        if (draw.note == 0) {
            ++creationDraws;
            QCOMPARE(draw.orientation, scene::ViewOrientation::Left);
            QCOMPARE(draw.cameraPosition.z, -80.0f);
        }
    QCOMPARE(creationDraws, 1);
    QCOMPARE(QString::fromStdString(view->GetWindowText()), QString("Left"));
    QCOMPARE(view->GetWidget()->accessibleName(), QString("Left"));
    QVERIFY(view->lastRenderTime > 0);
    QCOMPARE(view->editContext.frameIndex, kShownFrameIndex);
    QVERIFY(recorder->messages.empty());
}

void EditorViewTest::sameOrientationDoesNotRenderAndTopSetsThePreset() {
    OpenedView v = OpenView(*docTemplate);
    QVERIFY(v.view && WaitUntilDrawn(v));
    const std::size_t draws = v.object->draws.size();
    Execute(ID_VIEW_ORIENT_LEFT);
    QCOMPARE(v.object->draws.size(), draws);

    Execute(ID_VIEW_ORIENT_TOP);
    QCOMPARE(v.object->draws.size(), draws + 1);
    const uitest::DrawCall &top = v.object->draws.back();
    QCOMPARE(top.orientation, scene::ViewOrientation::Top);
    QCOMPARE(top.cameraPosition.y, -80.0f);
    QCOMPARE(top.cameraPosition.z, 0.0f);
    QCOMPARE(top.cameraAngles.x, -90.0f);
    QCOMPARE(QString::fromStdString(v.view->GetWindowText()), QString("Top"));
    Execute(ID_VIEW_ORIENT_TOP);
    QCOMPARE(v.object->draws.size(), draws + 1);
}

void EditorViewTest::viewDragOrbitsAndTurnsCustom() {
    OpenedView v = OpenView(*docTemplate);
    QVERIFY(v.view && WaitUntilDrawn(v));
    Execute(ID_TOOL_ROTATE);
    QCOMPARE(v.view->tool, scene::EditTool::Rotate);
    v.view->editContext.cameraAngles.y = 358.0f;
    const std::size_t draws = v.object->draws.size();

    QTest::mousePress(v.widget, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(v.view->dragging, 1);
    QTest::mouseMove(v.widget, QPoint(110, 100));
    QCOMPARE(v.view->editContext.orientation, scene::ViewOrientation::Custom);
    QCOMPARE(QString::fromStdString(v.view->GetWindowText()), QString("Custom"));
    QVERIFY(qAbs(v.view->editContext.cameraAngles.y - 1.6f) < 1e-3f);
    QTest::mouseRelease(v.widget, Qt::LeftButton, {}, QPoint(110, 100));
    QCOMPARE(v.view->dragging, 0);
    // The switch to Custom rendered, the step rendered, the release rendered.
    QVERIFY(v.object->draws.size() >= draws + 2);

    Execute(ID_VIEW_ORIENT_LEFT);
    QCOMPARE(v.view->editContext.cameraAngles.y, 0.0f);
    QCOMPARE(v.view->editContext.cameraPosition.z, -80.0f);
    QCOMPARE(QString::fromStdString(v.view->GetWindowText()), QString("Left"));
}

void EditorViewTest::selectionRectangle_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("shiftAtRelease");
    QTest::addColumn<int>("op");
    QTest::addColumn<WindowRect>("clientRect");
    // Within two pixels it is a click, which picks instead (the click tests).
    QTest::newRow("three pixels across is a rectangle")
        << QPoint(50, 60) << QList<QPoint>{{53, 60}} << QPoint(53, 60) << false << int(scene::PickOp::AddInRect)
        << WindowRect{50, 60, 53, 60};
    QTest::newRow("shift at release deselects")
        << QPoint(10, 10) << QList<QPoint>{{25, 20}, {40, 30}} << QPoint(40, 30) << true
        << int(scene::PickOp::RemoveInRect) << WindowRect{10, 10, 40, 30};
    QTest::newRow("dragged the other way selects the same")
        << QPoint(40, 30) << QList<QPoint>{{25, 20}, {10, 10}} << QPoint(10, 10) << false
        << int(scene::PickOp::AddInRect) << WindowRect{10, 10, 40, 30};
    QTest::newRow("ends at the last move, not at the release")
        << QPoint(10, 10) << QList<QPoint>{{40, 30}} << QPoint(90, 90) << false << int(scene::PickOp::AddInRect)
        << WindowRect{10, 10, 40, 30};
}

void EditorViewTest::selectionRectangle() {
    QFETCH(QPoint, press);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QPoint, release);
    QFETCH(bool, shiftAtRelease);
    QFETCH(int, op);
    QFETCH(WindowRect, clientRect);
    OpenedView v = OpenView(*docTemplate);
    QVERIFY(v.view && WaitUntilDrawn(v));
    SetSelectionMode(v.view, scene::SelectionMode::Objects);
    Execute(ID_TOOL_SELECT);
    QCOMPARE(v.view->tool, scene::EditTool::Select);

    QTest::mousePress(v.widget, Qt::LeftButton, {}, press);
    for (const QPoint &p : moves)
        QTest::mouseMove(v.widget, p);
    QVERIFY(v.object->selects.empty());
    if (release == (moves.isEmpty() ? press : moves.back())) {
        QTest::mouseRelease(v.widget, Qt::LeftButton, shiftAtRelease ? Qt::ShiftModifier : Qt::NoModifier, release);
    } else {
        // Qt moves the mouse to a release point first; the view's own release event can
        // still arrive elsewhere, and the rectangle must not follow it.
        v.view->OnLButtonUp(shiftAtRelease ? kMkShift : 0u, {release.x(), release.y()});
        QTest::mouseRelease(v.widget, Qt::LeftButton, {}, release);
    }

    QCOMPARE(v.object->selects.size(), std::size_t(1));
    const uitest::SelectCall &call = v.object->selects[0];
    QCOMPARE(call.op, static_cast<scene::PickOp>(op));
    QCOMPARE(call.selectionMode, scene::SelectionMode::Objects);
    const WindowRect expected = Flipped(clientRect, v.widget->height());
    QVERIFY2(SameRect(call.rect, expected), qPrintable(QString("got %1,%2,%3,%4")
                                                           .arg(call.rect.left)
                                                           .arg(call.rect.top)
                                                           .arg(call.rect.right)
                                                           .arg(call.rect.bottom)));
}

void EditorViewTest::defaultSelectClicksWithoutDraggingAndRightPressSelects() {
    OpenedView v = OpenView(*docTemplate);
    QVERIFY(v.view && WaitUntilDrawn(v));
    SetSelectionMode(v.view, scene::SelectionMode::Objects);
    Execute(ID_TOOL_DEFAULT_SELECT);
    const std::size_t draws = v.object->draws.size();
    // The press is a click on nothing this object can be hit on (it has no triangles): the
    // selection is emptied and the view renders once; the move and release drag nothing.
    QTest::mousePress(v.widget, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseMove(v.widget, QPoint(60, 50));
    QTest::mouseRelease(v.widget, Qt::LeftButton, {}, QPoint(60, 50));
    QCOMPARE(v.view->dragging, 0);
    QCOMPARE(v.object->selects.size(), std::size_t(1));
    QCOMPARE(v.object->selects[0].op, scene::PickOp::DeselectAll);
    QCOMPARE(v.object->draws.size(), draws + 1);
    QCOMPARE(v.view->editContext.anchor.x, 0);
    v.object->selects.clear();

    QTest::mousePress(v.widget, Qt::RightButton, {}, QPoint(20, 30));
    QCOMPARE(v.object->selects.size(), std::size_t(2));
    QCOMPARE(v.object->selects[0].op, scene::PickOp::DeselectAll);
    QCOMPARE(v.object->selects[1].op, scene::PickOp::AddInRect);
    QVERIFY(SameRect(v.object->selects[1].rect, Flipped({16, 26, 25, 35}, v.widget->height())));
    QTest::mouseRelease(v.widget, Qt::RightButton, {}, QPoint(20, 30));

    // A double-click acts as the right press, after its first click's pick.
    QTest::mouseDClick(v.widget, Qt::LeftButton, {}, QPoint(70, 80));
    QCOMPARE(v.object->selects.size(), std::size_t(5));
    QCOMPARE(v.object->selects[2].op, scene::PickOp::DeselectAll);
    QCOMPARE(v.object->selects[3].op, scene::PickOp::DeselectAll);
    QVERIFY(SameRect(v.object->selects[4].rect, Flipped({66, 76, 75, 85}, v.widget->height())));
}

void EditorViewTest::rightPressInBonesModeWithoutSelectedObjectDoesNothing() {
    int dialogs = 0;
    fw::SetDialogShownHook([&dialogs](CDialog &shown) {
        ++dialogs;
        shown.reject();
    });
    OpenedView v = OpenView(*docTemplate);
    QVERIFY(v.view && WaitUntilDrawn(v));
    SetSelectionMode(v.view, scene::SelectionMode::Bones);
    v.view->editContext.selectedCount = 0;
    const std::size_t draws = v.object->draws.size();
    QTest::mousePress(v.widget, Qt::RightButton, {}, QPoint(40, 40));
    QTest::mouseRelease(v.widget, Qt::RightButton, {}, QPoint(40, 40));
    QCOMPARE(dialogs, 0);
    QVERIFY(v.object->selects.empty());
    QCOMPARE(v.object->draws.size(), draws);
    fw::SetDialogShownHook(nullptr);
}

void EditorViewTest::renderModeKeptAcrossSelectionModes() {
    OpenedView v = OpenView(*docTemplate);
    QVERIFY(v.view && WaitUntilDrawn(v));
    Execute(ID_VIEW_TEXTURED);
    QCOMPARE(v.view->editContext.renderMode, scene::RenderMode::Textured);
    CCmdUI ui(ID_VIEW_TEXTURED);
    QVERIFY(fw::UpdateCommand(*v.view, ui));
    QCOMPARE(ui.checked, 1);

    // Every selection mode keeps the user's render mode, and offers every other one.
    for (scene::SelectionMode mode : {scene::SelectionMode::Objects, scene::SelectionMode::Vertex,
                                      scene::SelectionMode::Bones, scene::SelectionMode::Camera}) {
        SetSelectionMode(v.view, mode);
        QCOMPARE(v.view->editContext.renderMode, scene::RenderMode::Textured);
    }
    Execute(ID_VIEW_SHADED);
    QCOMPARE(v.view->editContext.renderMode, scene::RenderMode::Shaded);
    CCmdUI shaded(ID_VIEW_SHADED);
    QVERIFY(fw::UpdateCommand(*v.view, shaded));
    QCOMPARE(shaded.checked, 1);
    SetSelectionMode(v.view, scene::SelectionMode::View);
    QCOMPARE(v.view->editContext.renderMode, scene::RenderMode::Shaded);
    Execute(ID_VIEW_WIREFRAME_NO_BACK);
    QCOMPARE(v.view->editContext.renderMode, scene::RenderMode::WireframeNoBack);
}

void EditorViewTest::viewWithoutContextAcceptsEveryCommand() {
    OpenedView v = OpenView(*noContextTemplate);
    QVERIFY(v.view);
    QTRY_VERIFY(!v.view->GetWindowText().empty());
    QCOMPARE(recorder->messages.size(), std::size_t(1));
    QCOMPARE(recorder->messages[0].text, fw::LoadString(IDS_NO_GL_RESOURCE));
    QCOMPARE(QString::fromStdString(v.view->GetWindowText()), QString("Left"));
    QCOMPARE(v.view->MakeCurrent(), 0);

    for (unsigned id : {ID_VIEW_TEXTURED, ID_VIEW_SHADED, ID_VIEW_WIREFRAME_NO_BACK, ID_VIEW_ORIENT_TOP,
                        ID_VIEW_ORIENT_BOTTOM, ID_VIEW_ORIENT_RIGHT, ID_TOOL_SIZE, ID_TOOL_ROTATE})
        Execute(id);
    QCOMPARE(v.view->editContext.renderMode, scene::RenderMode::WireframeNoBack);
    QCOMPARE(v.view->editContext.orientation, scene::ViewOrientation::Right);
    QCOMPARE(QString::fromStdString(v.view->GetWindowText()), QString("Right"));
    QTest::mousePress(v.widget, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(v.widget, QPoint(110, 100));
    QTest::mouseRelease(v.widget, Qt::LeftButton, {}, QPoint(110, 100));
    QCOMPARE(v.view->editContext.orientation, scene::ViewOrientation::Custom);
    QVERIFY(qAbs(v.view->editContext.cameraAngles.y - 183.6f) < 1e-3f);

    SetSelectionMode(v.view, scene::SelectionMode::Objects);
    for (unsigned id : {ID_TOOL_MOVE, ID_AXIS_Y, ID_TOOL_SELECT, ID_EDIT_SELECT_ALL, ID_EDIT_DESELECT_ALL})
        Execute(id);
    QCOMPARE(v.view->editContext.axisLock, scene::AxisLock::Y);
    QCOMPARE(v.view->tool, scene::EditTool::Select);
    QCOMPARE(v.object->selects.size(), std::size_t(2));
    QTest::mousePress(v.widget, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(v.widget, QPoint(50, 40));
    QTest::mouseRelease(v.widget, Qt::LeftButton, {}, QPoint(50, 40));
    QCOMPARE(v.object->selects.size(), std::size_t(3));

    QCOMPARE(v.view->lastRenderTime, 0);
    QVERIFY(v.object->draws.empty());
    QCOMPARE(recorder->messages.size(), std::size_t(1));
}

void EditorViewTest::rubberBandDrawnTwiceRestoresThePicture() {
    OpenedView v = OpenView(*docTemplate);
    QVERIFY(v.view && WaitUntilDrawn(v));
    SetSelectionMode(v.view, scene::SelectionMode::Objects);
    Execute(ID_TOOL_SELECT);
    const QImage before = v.widget->grabFramebuffer();
    const std::size_t draws = v.object->draws.size();
    v.view->DrawRubberBand({20, 15}, {300, 200});
    const QImage banded = v.widget->grabFramebuffer();
    v.view->DrawRubberBand({20, 15}, {300, 200});
    const QImage after = v.widget->grabFramebuffer();
    QVERIFY(banded != before);
    QCOMPARE(after, before);
    // Over the last frame, without rendering the scene.
    QCOMPARE(v.object->draws.size(), draws);
}

void EditorViewTest::idleRedrawsTheLaggingViewOnlyAfterALaterSecond() {
    const doc::RenderClockFunction previousClock = doc::SetRenderClock(&ReadClock);
    clockNow = 100;
    OpenedView first = OpenView(*docTemplate);
    QVERIFY(first.view && WaitUntilDrawn(first));
    CMDIChildWnd *secondFrame = docTemplate->CreateNewFrame(first.doc, first.view->GetParentFrame());
    QVERIFY(secondFrame);
    secondFrame->SetWindowSize(600, 400);
    docTemplate->InitialUpdateFrame(secondFrame, first.doc, true);
    auto *active = static_cast<CEditorView *>(secondFrame->GetActiveView());
    auto *activeWidget = qobject_cast<CEditorViewWidget *>(active->GetWidget());
    QTRY_VERIFY(active->glView.height > 0);
    QCOMPARE(static_cast<CEditorViewBase *>(active), first.doc->GetActiveEditorView());

    QOpenGLContext *laggingContext = first.widget->context();
    first.object->noter = [laggingContext] { return QOpenGLContext::currentContext() == laggingContext ? 1 : 2; };
    auto laggingDraws = [&] {
        int n = 0;
        for (const uitest::DrawCall &d : first.object->draws)
            n += d.note == 1;
        return n;
    };
    QCOMPARE(first.view->lastRenderTime, 100);
    QCOMPARE(active->lastRenderTime, 100);
    active->MakeCurrent();
    first.doc->IdleWork(6);
    QCOMPARE(laggingDraws(), 0);

    clockNow = 101;
    active->Render();
    active->MakeCurrent();
    first.doc->IdleWork(6);
    QCOMPARE(laggingDraws(), 1);
    QCOMPARE(first.view->lastRenderTime, 101);
    QCOMPARE(QOpenGLContext::currentContext(), activeWidget->context());
    first.doc->IdleWork(6);
    QCOMPARE(laggingDraws(), 1);
    doc::SetRenderClock(previousClock);
}

// The sample figure in two views of one document; with MAROVEX_SCREENSHOT set, the
// main window is saved there as a picture.
void EditorViewTest::twoViewsOfOneSceneTexturedAndWireframe() {
    OpenedView textured = OpenView(*docTemplate);
    QVERIFY(textured.view && WaitUntilDrawn(textured));
    // Only the sample figure in this scene.
    textured.doc->objects.Remove(textured.object);
    delete textured.object;
    const std::string samples = MAROVEX_SAMPLES_DIR;
    auto *figure = new CFigure;
    QCOMPARE(figure->LoadModel(samples + "/figure.md2"), 1);
    textured.doc->objects.AddTail(figure);
    QCOMPARE(figure->skeleton.LoadBones(samples + "/figure.bon", figure->GetVertexCount()), 1);
    // The skin is scaled in a current context; each view uploads it as it draws.
    QCOMPARE(textured.view->MakeCurrent(), 1);
    QCOMPARE(figure->LoadSkin(samples + "/figure.pcx", testsupport::kTestMaxTextureSize), 1);
    Execute(ID_VIEW_TEXTURED);

    CMDIChildWnd *secondFrame = docTemplate->CreateNewFrame(textured.doc, textured.view->GetParentFrame());
    QVERIFY(secondFrame);
    secondFrame->SetWindowSize(600, 400);
    docTemplate->InitialUpdateFrame(secondFrame, textured.doc, true);
    auto *wireframe = static_cast<CEditorView *>(secondFrame->GetActiveView());
    auto *wireframeWidget = qobject_cast<CEditorViewWidget *>(wireframe->GetWidget());
    QTRY_VERIFY(wireframe->glView.height > 0);
    frame->OnWindowTile();
    QTRY_VERIFY(wireframe->glView.height > 300 && textured.view->glView.height > 300);
    QCOMPARE(textured.view->editContext.renderMode, scene::RenderMode::Textured);
    QCOMPARE(wireframe->editContext.renderMode, scene::RenderMode::Wireframe);
    QTest::qWait(200);

    // Wireframe: green lines on black and nothing else; textured: the skins' many colours.
    const QImage lines = wireframeWidget->grabFramebuffer();
    int green = 0;
    int other = 0;
    for (int y = 0; y < lines.height(); ++y)
        for (int x = 0; x < lines.width(); ++x) {
            const QRgb p = lines.pixel(x, y);
            if (p == qRgb(0, 255, 0))
                ++green;
            else if ((p & 0xFFFFFF) != 0)
                ++other;
        }
    QVERIFY(green > 1000);
    QCOMPARE(other, 0);
    const QImage skin = textured.widget->grabFramebuffer();
    QSet<QRgb> colours;
    for (int y = 0; y < skin.height(); y += 2)
        for (int x = 0; x < skin.width(); x += 2)
            colours.insert(skin.pixel(x, y));
    QVERIFY(colours.size() > 20);

    // From the screen: what the compositor shows, not a re-rendering of the widgets.
    const QByteArray shot = qgetenv("MAROVEX_SCREENSHOT");
    if (!shot.isEmpty()) {
        QMainWindow *window = frame->GetWindow();
        QVERIFY(window->screen()->grabWindow(window->winId()).save(QString::fromLocal8Bit(shot)));
    }
}

void EditorViewTest::eachViewKeepsTheSkinsItDrewUntilItGoes() {
    const std::size_t before = mesh::LiveSkinTextureCount();
    OpenedView first = OpenView(*docTemplate);
    QVERIFY(first.view && WaitUntilDrawn(first));
    const std::string samples = MAROVEX_SAMPLES_DIR;
    for (const char *name : {"figure", "model"}) {
        auto *model = new CModel;
        QCOMPARE(model->LoadModel(samples + "/" + name + ".md2"), 1);
        QCOMPARE(first.view->MakeCurrent(), 1);
        QCOMPARE(model->LoadSkin(samples + "/" + name + ".pcx", testsupport::kTestMaxTextureSize), 1);
        first.doc->objects.AddTail(model);
    }
    Execute(ID_VIEW_TEXTURED);
    QTRY_COMPARE(mesh::LiveSkinTextureCount(), before + 2);

    // Window > New Window: the second view's context gets textures of its own.
    CMDIChildWnd *secondFrame = docTemplate->CreateNewFrame(first.doc, first.view->GetParentFrame());
    QVERIFY(secondFrame);
    secondFrame->SetWindowSize(600, 400);
    docTemplate->InitialUpdateFrame(secondFrame, first.doc, true);
    auto *second = static_cast<CEditorView *>(secondFrame->GetActiveView());
    QTRY_VERIFY(second->glView.height > 0);
    Execute(ID_VIEW_TEXTURED);
    QTRY_COMPARE(mesh::LiveSkinTextureCount(), before + 4);

    // Closing one view frees its two; closing the document frees the rest.
    secondFrame->DestroyWindow();
    QTRY_COMPARE(mesh::LiveSkinTextureCount(), before + 2);
    docTemplate->CloseAllDocuments();
    QCoreApplication::processEvents();
    QTRY_COMPARE(mesh::LiveSkinTextureCount(), before);
}

// The widget's context is its own, not its window's: moving the widget keeps it, and the view draws on.
void EditorViewTest::widgetMovedToAnotherWindowDrawsWithItsOwnContext() {
    OpenedView v = OpenView(*docTemplate);
    QVERIFY(v.view && WaitUntilDrawn(v));
    QOpenGLContext *first = v.widget->context();
    QCOMPARE(v.view->glView.renderingContext, static_cast<RenderingContextHandle>(first));
    QWidget other;
    other.resize(400, 300);
    v.widget->setParent(&other);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    v.widget->show();
    QTRY_VERIFY(v.widget->isValid() && v.view->glView.height == v.widget->height());
    QCOMPARE(v.widget->context(), first);
    QCOMPARE(v.view->glView.renderingContext, static_cast<RenderingContextHandle>(first));
    const std::size_t draws = v.object->draws.size();
    QCOMPARE(v.view->MakeCurrent(), 1);
    QCOMPARE(QOpenGLContext::currentContext(), v.widget->context());
    v.view->Render();
    QCOMPARE(v.object->draws.size(), draws + 1);
    // The document closes (and the widget goes) while the window it moved to still exists.
    docTemplate->CloseAllDocuments();
}

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    EditorViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditorViewTest.moc"
