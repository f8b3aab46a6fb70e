// Qt's binding of a view's drawable: the widget's own context, its framebuffer object and synchronous present.
#include "glview/WidgetDeviceContext.h"

#include "glview/GLSurfaceFormat.h"
#include "glview/GLViewWidget.h"

#include <QOpenGLContext>

namespace {

// Qt offers one format per request; its index is 1.
constexpr std::int32_t kOfferedFormat = 1;

// Whether this platform makes OpenGL contexts of the views' format at all; asked once.
bool PlatformMakesContexts(const QSurfaceFormat &format) {
    static const bool makes = [&format] {
        QOpenGLContext probe;
        probe.setFormat(format);
        return probe.create() && RunsLegacyGL(probe.format());
    }();
    return makes;
}

} // namespace

CWidgetDeviceContext::CWidgetDeviceContext(CGLViewWidget *widget) : widget(widget) {}

std::int32_t CWidgetDeviceContext::ChoosePixelFormat(const PixelFormatDescriptor &pfd) {
    if (!(pfd.flags & kPfdSupportOpenGL) || pfd.pixelType != kPfdTypeRgba)
        return 0;
    return PlatformMakesContexts(SurfaceFormatFor(pfd)) ? kOfferedFormat : 0;
}

std::int32_t CWidgetDeviceContext::SetPixelFormat(std::int32_t format, const PixelFormatDescriptor &pfd) {
    if (format != kOfferedFormat || !widget)
        return 0;
    QOpenGLContext *context = widget->context();
    if (!context) {
        // Not made yet: the widget makes its context with this format.
        widget->setFormat(SurfaceFormatFor(pfd));
        return 1;
    }
    // Made already (the widget asked for the view's format at construction): the format
    // cannot change any more, so it is set only if the context runs our drawing.
    return RunsLegacyGL(context->format()) ? 1 : 0;
}

std::int32_t CWidgetDeviceContext::DescribePixelFormat(PixelFormatDescriptor *pfd) {
    if (!widget || !pfd)
        return 0;
    QOpenGLContext *context = widget->context();
    *pfd = DescriptorFor(context ? context->format() : widget->format());
    return kOfferedFormat;
}

// Qt's surfaces are true colour (DescribePixelFormat never asks for a palette), and Qt has
// no colour-map interface: a palette cannot be loaded here.
std::int32_t CWidgetDeviceContext::SelectPalette(const CLogicalPalette &, bool) { return 0; }

std::int32_t CWidgetDeviceContext::RealizePalette() { return 0; }

RenderingContextHandle CWidgetDeviceContext::CreateContext() {
    QOpenGLContext *context = widget ? widget->context() : nullptr;
    return context && context->isValid() ? context : nullptr;
}

std::int32_t CWidgetDeviceContext::MakeCurrent(RenderingContextHandle context) {
    if (!context) {
        if (QOpenGLContext *current = QOpenGLContext::currentContext())
            current->doneCurrent();
        return 1;
    }
    if (!widget || context != widget->context())
        return 0;
    widget->makeCurrent();
    return 1;
}

// The widget owns its context and destroys it with itself.
std::int32_t CWidgetDeviceContext::DeleteContext(RenderingContextHandle) { return 1; }

std::int32_t CWidgetDeviceContext::SwapBuffers() {
    if (!widget)
        return 0;
    widget->Present();
    return 1;
}

double CWidgetDeviceContext::DevicePixelRatio() const { return widget ? widget->devicePixelRatio() : 1.0; }
