// A widget showing what an OpenGL context of its own draws into a framebuffer object, painted as a picture.
#pragma once

#include "glview/ViewFramebuffer.h"

#include <QImage>
#include <QSurfaceFormat>
#include <QWidget>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;

// The views draw synchronously and then present; a QOpenGLWidget would have the whole top-level
// window composed with OpenGL and swapped for every frame. This widget instead reads its frame
// back into a picture and paints only its own rectangle, as any other widget does. It offers the
// part of QOpenGLWidget's interface the views use, with the same callbacks: initializeGL once the
// widget is shown with a size (context and framebuffer ready), resizeGL after each new size,
// paintGL when the widget paints; the framebuffer is kept between frames.
class CGLViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit CGLViewWidget(QWidget *parent = nullptr);
    ~CGLViewWidget() override;
    CGLViewWidget(const CGLViewWidget &) = delete;
    CGLViewWidget &operator=(const CGLViewWidget &) = delete;

    // Takes effect only before the context is made.
    void setFormat(const QSurfaceFormat &format);
    // The context's format once made (with the framebuffer's depth and stencil), the asked-for one before.
    QSurfaceFormat format() const;
    QOpenGLContext *context() const { return glContext.get(); }
    // A context and a framebuffer exist.
    bool isValid() const;
    // The context current, with the framebuffer bound as its drawing target.
    void makeCurrent();
    void doneCurrent();
    unsigned defaultFramebufferObject() const;

    // The framebuffer's picture as it was last presented: what the widget shows.
    QImage grabFramebuffer() const { return picture; }
    // Takes the framebuffer's picture (the context must be current); then, unless the widget is
    // inside one of its own callbacks (whose end paints anyway), paints it at once.
    void Present();

protected:
    virtual void initializeGL() {}
    virtual void resizeGL(int, int) {}
    virtual void paintGL() {}

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Context, surface and framebuffer, then initializeGL; once. Without a context the widget
    // still calls initializeGL, and the view lives on without drawing.
    void Initialize();
    void MakeFramebuffer();
    void ReadPicture();

    QSurfaceFormat requestedFormat;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> glContext;
    CViewFramebuffer framebuffer;
    QImage picture;
    bool initialized = false;
    int callbackDepth = 0;
};
