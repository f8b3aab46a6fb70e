// The device context of a view drawn by a CGLViewWidget: the widget's context, its framebuffer, its picture.
#pragma once

#include "glview/DeviceContext.h"

#include <QPointer>

class CGLViewWidget;

// The widget makes and owns its context; this object answers it as the view's rendering
// context, makes it current (which binds the widget's framebuffer object) and presents
// frames through the widget, which paints them at once.
class CWidgetDeviceContext : public CDeviceContext {
public:
    explicit CWidgetDeviceContext(CGLViewWidget *widget);

    std::int32_t ChoosePixelFormat(const PixelFormatDescriptor &pfd) override;
    std::int32_t SetPixelFormat(std::int32_t format, const PixelFormatDescriptor &pfd) override;
    std::int32_t DescribePixelFormat(PixelFormatDescriptor *pfd) override;
    std::int32_t SelectPalette(const CLogicalPalette &palette, bool background) override;
    std::int32_t RealizePalette() override;
    RenderingContextHandle CreateContext() override;
    std::int32_t MakeCurrent(RenderingContextHandle context) override;
    std::int32_t DeleteContext(RenderingContextHandle context) override;
    std::int32_t SwapBuffers() override;
    // The widget's, which its framebuffer is sized by.
    double DevicePixelRatio() const override;

private:
    QPointer<CGLViewWidget> widget;
};
