// The drawable of one view's client area, as the OpenGL binding sees it.
#pragma once

#include "glview/ChannelRampPalette.h"
#include "glview/PixelFormat.h"

#include <cstdint>

// A rendering context as the device context that made it knows it; null for none.
using RenderingContextHandle = void *;

// The window-system steps COpenGLView needs: pixel format choice, palette, rendering context,
// making current and presenting. The Qt binding is CWidgetDeviceContext; tests supply their own.
class CDeviceContext {
public:
    virtual ~CDeviceContext() = default;

    // Index of the closest available format, 0 when there is none.
    virtual std::int32_t ChoosePixelFormat(const PixelFormatDescriptor &pfd) = 0;
    // 1 when the drawable now has the format.
    virtual std::int32_t SetPixelFormat(std::int32_t format, const PixelFormatDescriptor &pfd) = 0;
    // The format in use; 0 when none is set.
    virtual std::int32_t DescribePixelFormat(PixelFormatDescriptor *pfd) = 0;

    // Loads palette as the drawable's colours, in the foreground unless background is set.
    virtual std::int32_t SelectPalette(const CLogicalPalette &palette, bool background) = 0;
    virtual std::int32_t RealizePalette() = 0;

    virtual RenderingContextHandle CreateContext() = 0;
    // Makes context current on this drawable; null leaves no context current.
    virtual std::int32_t MakeCurrent(RenderingContextHandle context) = 0;
    virtual std::int32_t DeleteContext(RenderingContextHandle context) = 0;
    // Shows the frame drawn since the last one.
    virtual std::int32_t SwapBuffers() = 0;
    // Device pixels per client pixel of the drawable (above 1 on a hi-DPI screen).
    virtual double DevicePixelRatio() const { return 1.0; }
};
