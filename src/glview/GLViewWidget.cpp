// The view's own context on an offscreen surface, its framebuffer object, and the picture read back and painted.
#include "glview/GLViewWidget.h"

#include <GL/gl.h>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_PACK_INVERT_MESA
#define GL_PACK_INVERT_MESA 0x8758
#endif

namespace {

// Counts the widget's own callbacks while they run.
class CallbackScope {
public:
    explicit CallbackScope(int &depth) : depth(depth) { ++depth; }
    ~CallbackScope() { --depth; }
    CallbackScope(const CallbackScope &) = delete;
    CallbackScope &operator=(const CallbackScope &) = delete;

private:
    int &depth;
};

bool ReadsTopDown(QOpenGLContext *context) {
    return context->hasExtension(QByteArrayLiteral("GL_MESA_pack_invert"));
}

// A window shows no alpha; the picture's format wants every pixel opaque. One pass over the
// rows as plain memory, which the compiler turns into vector instructions.
void MakeOpaque(QImage &image) {
    constexpr std::uint32_t kOpaque = 0xFF000000u;
    const int width = image.width();
    const int height = image.height();
    const qsizetype rowBytes = image.bytesPerLine();
    uchar *rows = image.bits();
    for (int y = 0; y < height; ++y) {
        auto *pixel = reinterpret_cast<std::uint32_t *>(rows + y * rowBytes);
        for (int x = 0; x < width; ++x)
            pixel[x] |= kOpaque;
    }
}

// OpenGL's rows run bottom-up; a picture's top-down.
void FlipRows(QImage &image) {
    const qsizetype rowBytes = image.bytesPerLine();
    for (int top = 0, bottom = image.height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.scanLine(top), image.scanLine(top) + rowBytes, image.scanLine(bottom));
}

} // namespace

CGLViewWidget::CGLViewWidget(QWidget *parent) : QWidget(parent) {
    // Every pixel is the picture's: nothing to erase before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

CGLViewWidget::~CGLViewWidget() {
    if (!glContext)
        return;
    // The framebuffer goes in its own context; the context's end then releases what else it holds.
    if (glContext->makeCurrent(surface.get()))
        framebuffer.Release(*glContext);
    glContext->doneCurrent();
    glContext.reset();
}

void CGLViewWidget::setFormat(const QSurfaceFormat &format) {
    if (!glContext)
        requestedFormat = format;
}

QSurfaceFormat CGLViewWidget::format() const {
    if (!glContext)
        return requestedFormat;
    // The context's, with the depth and stencil of the framebuffer it draws into.
    QSurfaceFormat made = glContext->format();
    made.setDepthBufferSize(requestedFormat.depthBufferSize());
    made.setStencilBufferSize(requestedFormat.stencilBufferSize());
    return made;
}

bool CGLViewWidget::isValid() const { return glContext && framebuffer.IsMade(); }

void CGLViewWidget::makeCurrent() {
    if (!glContext || !glContext->makeCurrent(surface.get()))
        return;
    if (framebuffer.IsMade())
        framebuffer.Bind(*glContext);
}

void CGLViewWidget::doneCurrent() {
    if (glContext)
        glContext->doneCurrent();
}

unsigned CGLViewWidget::defaultFramebufferObject() const { return framebuffer.Handle(); }

void CGLViewWidget::Initialize() {
    if (initialized)
        return;
    initialized = true;
    surface = std::make_unique<QOffscreenSurface>(screen());
    surface->setFormat(requestedFormat);
    surface->create();
    auto made = std::make_unique<QOpenGLContext>();
    made->setFormat(requestedFormat);
    made->setScreen(screen());
    if (surface->isValid() && made->create() && made->makeCurrent(surface.get())) {
        glContext = std::move(made);
        MakeFramebuffer();
    }
    CallbackScope scope(callbackDepth);
    initializeGL();
    resizeGL(width(), height());
}

void CGLViewWidget::MakeFramebuffer() {
    const QSize pixels = size() * devicePixelRatio();
    if (!framebuffer.Make(*glContext, pixels, requestedFormat))
        return;
    framebuffer.Bind(*glContext);
    picture = QImage(pixels, QImage::Format_RGB32);
    picture.setDevicePixelRatio(devicePixelRatio());
    picture.fill(Qt::black);
}

void CGLViewWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!initialized && !size().isEmpty())
        Initialize();
}

void CGLViewWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (size().isEmpty())
        return;
    if (!initialized) {
        // Before the first show the widget waits; its show makes the context at the size it has then.
        if (isVisible())
            Initialize();
        return;
    }
    if (glContext) {
        makeCurrent();
        MakeFramebuffer();
    }
    CallbackScope scope(callbackDepth);
    resizeGL(width(), height());
}

void CGLViewWidget::paintEvent(QPaintEvent *event) {
    if (!initialized && !size().isEmpty())
        Initialize();
    if (glContext) {
        CallbackScope scope(callbackDepth);
        paintGL();
    }
    QPainter painter(this);
    // Black where there is no picture (no context, or no framebuffer at this size).
    if (picture.isNull() || picture.deviceIndependentSize() != QSizeF(size()))
        painter.fillRect(event->rect(), Qt::black);
    if (!picture.isNull())
        painter.drawImage(0, 0, picture); // the paint's region clips it
}

void CGLViewWidget::ReadPicture() {
    if (!framebuffer.IsMade() || QOpenGLContext::currentContext() != glContext.get())
        return;
    // MakeFramebuffer made the picture at the framebuffer's size.
    const QSize pixels = framebuffer.Size();
    // The frame's rows straight into the picture, four bytes a pixel in its own byte order.
    const bool topDown = ReadsTopDown(glContext.get());
    GLint previousPackAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousPackAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (topDown)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, 0, pixels.width(), pixels.height(), GL_BGRA, GL_UNSIGNED_BYTE, picture.bits());
    if (topDown)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    glPixelStorei(GL_PACK_ALIGNMENT, previousPackAlignment);
    if (!topDown)
        FlipRows(picture);
    MakeOpaque(picture);
}

void CGLViewWidget::Present() {
    ReadPicture();
    if (callbackDepth == 0)
        repaint();
}
