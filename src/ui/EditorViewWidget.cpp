// Forwarding of the editor view's window events, and the picture kept in the widget's framebuffer.
#include "ui/EditorViewWidget.h"

#include "glview/GLSurfaceFormat.h"
#include "glview/PixelFormat.h"
#include "glview/WidgetDeviceContext.h"
#include "ui/EditorView.h"
#include "ui/MouseFlags.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// The view's preferred size; without a hint the Window menu's cascade shrinks its view.
constexpr int kViewWidthHint = 600;
constexpr int kViewHeightHint = 400;
// Resize events carry no type here.
constexpr std::int32_t kSizeRestored = 0;

std::uint32_t MouseFlags(const QMouseEvent *event) {
    std::uint32_t flags = 0;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton)
        flags |= kMkLeftButton;
    if (buttons & Qt::RightButton)
        flags |= kMkRightButton;
    if (buttons & Qt::MiddleButton)
        flags |= kMkMiddleButton;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier)
        flags |= kMkShift;
    if (modifiers & Qt::ControlModifier)
        flags |= kMkControl;
    return flags;
}

WindowPoint ClientPoint(const QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

CEditorViewWidget::CEditorViewWidget(CEditorView *view, QWidget *parent) : CGLViewWidget(parent), view(view) {
    // The pixel format must be asked for before the context is made.
    setFormat(SurfaceFormatFor(ViewPixelFormat()));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
}

CEditorViewWidget::~CEditorViewWidget() {
    if (view)
        view->OnDestroy();
}

QSize CEditorViewWidget::sizeHint() const { return {kViewWidthHint, kViewHeightHint}; }

void CEditorViewWidget::MarkPictureFresh() {
    // A frame drawn before the framebuffer exists went nowhere.
    if (defaultFramebufferObject() != 0)
        pictureStale = false;
}

void CEditorViewWidget::SetViewText(const std::string &text) { setAccessibleName(QString::fromStdString(text)); }

void CEditorViewWidget::CaptureMouse() {
    if (QWidget::mouseGrabber() != this)
        grabMouse();
}

void CEditorViewWidget::ReleaseCapture() {
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

CWidgetDeviceContext *CEditorViewWidget::MakeDeviceContext() { return new CWidgetDeviceContext(this); }

void CEditorViewWidget::CreateView() {
    if (!view)
        return;
    // The view's COpenGLView owns the device context from here on.
    deviceContext = MakeDeviceContext();
    view->OnCreate(deviceContext);
}

// Once, when the widget is first shown with a size: with the widget's context, or none.
void CEditorViewWidget::initializeGL() {
    pictureStale = true;
    CreateView();
}

void CEditorViewWidget::resizeGL(int w, int h) {
    pictureStale = true;
    if (view)
        view->OnSize(kSizeRestored, w, h);
}

void CEditorViewWidget::paintGL() {
    if (view && pictureStale)
        view->OnDraw();
}

void CEditorViewWidget::focusInEvent(QFocusEvent *event) {
    CGLViewWidget::focusInEvent(event);
    if (view)
        view->OnSetFocus();
}

void CEditorViewWidget::keyPressEvent(QKeyEvent *event) {
    using Key = CEditorView::FrameKey;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    bool taken = false;
    if (view && plain) {
        switch (event->key()) {
        case Qt::Key_Left:
            taken = view->OnFrameKey(Key::Back);
            break;
        case Qt::Key_Right:
            taken = view->OnFrameKey(Key::Forward);
            break;
        case Qt::Key_Home:
            taken = view->OnFrameKey(Key::First);
            break;
        case Qt::Key_End:
            taken = view->OnFrameKey(Key::Last);
            break;
        default:
            break;
        }
    }
    if (!taken)
        CGLViewWidget::keyPressEvent(event);
}

void CEditorViewWidget::mousePressEvent(QMouseEvent *event) {
    if (!view)
        return;
    if (event->button() == Qt::LeftButton)
        view->OnLButtonDown(MouseFlags(event), ClientPoint(event));
    else if (event->button() == Qt::RightButton)
        view->OnRButtonDown(MouseFlags(event), ClientPoint(event));
    else if (event->button() == Qt::MiddleButton)
        view->OnMButtonDown(MouseFlags(event), ClientPoint(event));
}

void CEditorViewWidget::mouseMoveEvent(QMouseEvent *event) {
    if (view)
        view->OnMouseMove(MouseFlags(event), ClientPoint(event));
}

void CEditorViewWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (view && event->button() == Qt::LeftButton)
        view->OnLButtonUp(MouseFlags(event), ClientPoint(event));
    else if (view && event->button() == Qt::MiddleButton)
        view->OnMButtonUp();
}

void CEditorViewWidget::wheelEvent(QWheelEvent *event) {
    // One notch of a wheel is 120 eighths of a degree; finer wheels send parts of it.
    constexpr float kEighthsPerNotch = 120.0f;
    if (!view)
        return;
    const QPoint p = event->position().toPoint();
    view->OnMouseWheel(static_cast<float>(event->angleDelta().y()) / kEighthsPerNotch, {p.x(), p.y()});
    event->accept();
}

// The second press of a double-click arrives here instead of as a press.
void CEditorViewWidget::mouseDoubleClickEvent(QMouseEvent *event) {
    if (view && event->button() == Qt::LeftButton)
        view->OnLButtonDblClk(MouseFlags(event), ClientPoint(event));
}
