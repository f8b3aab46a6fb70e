// The editor view's state, its render with the camera, render modes, orientations and window events.
#include "ui/EditorView.h"

#include "doc/RenderClock.h"
#include "doc/VorpelanDoc.h"
#include "fw/core/StringTable.h"
#include "fw/docview/WinApp.h"
#include "glview/ViewGuides.h"
#include "ui/BoneLegendWindow.h"
#include "ui/EditorViewWidget.h"
#include "ui/MainFrm.h"
#include "ui/OrientationPresets.h"
#include "ui/SceneDrawing.h"
#include "ui/ToolRules.h"
#include "ui/ViewCamera.h"

#include <GL/gl.h>

FW_IMPLEMENT_DYNCREATE(CEditorView, CEditorViewBase)

CEditorView::CEditorView() : mouse(editContext, tool, dragging, *this) {
    editContext.renderMode = scene::RenderMode::Wireframe;
    editContext.selectionMode = scene::SelectionMode::View;
    // Creation switches to Left; starting elsewhere makes that switch always take effect.
    editContext.orientation = scene::ViewOrientation::Custom;
    editContext.axisLock = scene::AxisLock::X;
    editContext.anchor = {0, 0};
    editContext.current = {0, 0};
    editContext.previous = {0, 0};
    editContext.frameIndex = kShownFrameIndex;
    editContext.selectedCount = 0;
    editContext.cameraPosition = {0, 0, 0};
    editContext.cameraAngles = {0, 0, 0};
    editContext.dragAxisX = {0, 0, 0};
    editContext.dragAxisY = {0, 0, 0};
    RegisterCommands();
}

CEditorView::~CEditorView() {
    delete boneLegend.data();
    if (CEditorViewWidget *widget = ViewWidget()) {
        OnDestroy();
        widget->DetachView();
    }
}

CVorpelanDoc *CEditorView::GetDocument() const {
    CDocument *doc = CView::GetDocument();
    return doc && doc->IsKindOf(FW_RUNTIME_CLASS(CVorpelanDoc)) ? static_cast<CVorpelanDoc *>(doc) : nullptr;
}

CEditorViewWidget *CEditorView::ViewWidget() const { return qobject_cast<CEditorViewWidget *>(GetWidget()); }

void CEditorView::Render() {
    if (!glView.renderingContext)
        return;
    glView.BeginFrame();
    CVorpelanDoc *doc = GetDocument();
    const std::int32_t lightsLeftOut =
        DrawScene(editContext, doc ? doc->timeline.Objects() : std::vector<CSceneObject *>(), [this, doc] {
            // The ghosts first: they are faded and under a cleared depth buffer before anything else draws.
            if (doc && onionSkin)
                DrawOnionSkin(*doc);
            // Under the scene: in the wireframe modes, which draw without the depth test, objects cover them.
            if (showGrid)
                glview::DrawGroundGrid();
            if (showAxes)
                glview::DrawAxes();
        });
    // Only a lit picture leaves lights dark; the status bar hears of it when that changes.
    darkLightsWarning.Show(lightsLeftOut > 0 && doc ? DarkLightsText(doc->timeline.Objects()) : std::string());
    // The framebuffer now holds the picture; presenting it must not ask for another render.
    if (CEditorViewWidget *widget = ViewWidget())
        widget->MarkPictureFresh();
    glView.EndFrame();
    lastRenderTime = doc::RenderClockNow();
    ++renderCount;
}

std::int32_t CEditorView::MakeCurrent() {
    if (!glView.renderingContext)
        return 0;
    glView.MakeCurrent();
    return 1;
}

void CEditorView::SetRenderMode(scene::RenderMode mode) {
    glView.MakeCurrent();
    glView.SetRenderMode(mode);
    editContext.renderMode = mode;
    Render();
}

void CEditorView::SetOrientation(scene::ViewOrientation orientation) {
    if (orientation == editContext.orientation)
        return;
    const OrientationPreset *preset = FindOrientationPreset(orientation);
    if (!preset)
        return;
    const std::string text = fw::LoadString(preset->textId);
    ApplyOrientationPreset(*preset, editContext);
    editContext.orientation = orientation;
    SetWindowText(text);
    Render();
}

void CEditorView::SetWindowText(const std::string &text) {
    windowText = text;
    if (CEditorViewWidget *widget = ViewWidget())
        widget->SetViewText(text);
}

void CEditorView::ApplyModeRules() {
    tool = DecideModeRules(editContext.selectionMode, editContext.renderMode, tool).tool;
}

QWidget *CEditorView::CreateViewWidget(QWidget *parent) {
    glView.PreCreateWindow(createParams);
    return new CEditorViewWidget(this, parent);
}

void CEditorView::OnUpdate(CView *sender, long hint, CObject *hintObject) {
    ApplyModeRules();
    // Bones added, renamed or deleted show in the legend at once.
    if (boneLegend && boneLegend->isVisible())
        UpdateBoneLegend();
    Render();
    CEditorViewBase::OnUpdate(sender, hint, hintObject);
}

void CEditorView::OnInitialUpdate() {
    doc::ViewRecord saved;
    if (CVorpelanDoc *doc = GetDocument(); doc && doc->TakeSavedView(saved))
        RestoreView(saved);
    CEditorViewBase::OnInitialUpdate();
}

void CEditorView::RestoreView(const doc::ViewRecord &saved) {
    editContext.renderMode = saved.renderMode;
    editContext.orientation = saved.orientation;
    editContext.cameraPosition = saved.cameraPosition;
    editContext.cameraAngles = saved.cameraAngles;
    showGrid = saved.showGrid;
    showAxes = saved.showAxes;
    restored = true;
    if (glView.renderingContext)
        ShowRestoredView();
}

void CEditorView::ShowRestoredView() {
    if (const OrientationPreset *preset = FindOrientationPreset(editContext.orientation))
        SetWindowText(fw::LoadString(preset->textId));
    // The render mode's GL state, and a picture.
    SetRenderMode(editContext.renderMode);
}

void CEditorView::OnCreate(CDeviceContext *dc) {
    glView.Create(createParams, dc);
    // What the document holds the skins it reads to.
    if (MakeCurrent()) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        maxTextureSize = largest;
    }
    if (restored)
        ShowRestoredView();
    else
        SetOrientation(scene::ViewOrientation::Left);
}

void CEditorView::OnSize(std::int32_t type, std::int32_t cx, std::int32_t cy) {
    ApplyModeRules();
    glView.MakeCurrent();
    glView.InitGL(editContext.renderMode);
    glView.Resize(type, cx, cy);
    Render();
}

void CEditorView::OnActivateView(bool activate, CView *activateView, CView *deactiveView) {
    CEditorViewBase::OnActivateView(activate, activateView, deactiveView);
    if (activate)
        ShowModesOnBar();
}

void CEditorView::ShowModesOnBar() {
    CMDIFrameWnd *main = fw::GetMainWnd();
    if (main && main->IsKindOf(FW_RUNTIME_CLASS(CMainFrm)))
        static_cast<CMainFrm *>(main)->ShowActiveSelectionMode(this);
}

void CEditorView::OnSetFocus() {
    ShowModesOnBar();
    glView.MakeCurrent();
}

void CEditorView::OnDestroy() {
    EndDragStep();
    mouse.OnDestroy();
}

void CEditorView::OnDraw() { Render(); }
