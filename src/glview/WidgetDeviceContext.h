// The device context of a view drawn by a QOpenGLWidget: the widget's context, its framebuffer, repaint.
#pragma once

#include "glview/DeviceContext.h"

#include <QPointer>

class QOpenGLWidget;

// The widget makes and owns its context; this object answers it as the view's rendering
// context, makes it current (which binds the widget's framebuffer object) and presents
// frames by repainting the widget at once.
class CWidgetDeviceContext : public CDeviceContext {
public:
    explicit CWidgetDeviceContext(QOpenGLWidget *widget);

    std::int32_t ChoosePixelFormat(const PixelFormatDescriptor &pfd) override;
    std::int32_t SetPixelFormat(std::int32_t format, const PixelFormatDescriptor &pfd) override;
    std::int32_t DescribePixelFormat(PixelFormatDescriptor *pfd) override;
    std::int32_t SelectPalette(const CLogicalPalette &palette, bool background) override;
    std::int32_t RealizePalette() override;
    RenderingContextHandle CreateContext() override;
    std::int32_t MakeCurrent(RenderingContextHandle context) override;
    std::int32_t DeleteContext(RenderingContextHandle context) override;
    std::int32_t SwapBuffers() override;

    // While the widget runs one of its own GL callbacks Qt presents the frame when the
    // callback returns, so SwapBuffers must not repaint then. The adapter brackets them.
    void EnterWidgetCallback() { ++callbackDepth; }
    void LeaveWidgetCallback() { --callbackDepth; }

private:
    QPointer<QOpenGLWidget> widget;
    int callbackDepth = 0;
};

// Brackets one GL callback of the widget (initializeGL, resizeGL, paintGL).
class CWidgetCallbackScope {
public:
    explicit CWidgetCallbackScope(CWidgetDeviceContext *dc) : dc(dc) {
        if (dc)
            dc->EnterWidgetCallback();
    }
    ~CWidgetCallbackScope() {
        if (dc)
            dc->LeaveWidgetCallback();
    }
    CWidgetCallbackScope(const CWidgetCallbackScope &) = delete;
    CWidgetCallbackScope &operator=(const CWidgetCallbackScope &) = delete;

private:
    CWidgetDeviceContext *dc;
};
