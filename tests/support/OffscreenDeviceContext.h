// A view's drawable as an EGL pbuffer, so that the editor view renders without a window (tests and benchmarks).
#pragma once

#include "glview/DeviceContext.h"
#include "glview/EglPbuffer.h"

#include <cstdint>

// The tests' offscreen EGL drawable behind the views' device-context interface.
class COffscreenDeviceContext : public CDeviceContext {
public:
    COffscreenDeviceContext(std::int32_t width, std::int32_t height);
    ~COffscreenDeviceContext() override;
    COffscreenDeviceContext(const COffscreenDeviceContext &) = delete;
    COffscreenDeviceContext &operator=(const COffscreenDeviceContext &) = delete;

    // False when EGL gave no display, config or pbuffer: nothing can be drawn.
    bool IsUsable() const { return surface.ok(); }

    std::int32_t ChoosePixelFormat(const PixelFormatDescriptor &pfd) override;
    std::int32_t SetPixelFormat(std::int32_t format, const PixelFormatDescriptor &pfd) override;
    std::int32_t DescribePixelFormat(PixelFormatDescriptor *pfd) override;
    std::int32_t SelectPalette(const CLogicalPalette &palette, bool background) override;
    std::int32_t RealizePalette() override;
    RenderingContextHandle CreateContext() override;
    std::int32_t MakeCurrent(RenderingContextHandle context) override;
    std::int32_t DeleteContext(RenderingContextHandle context) override;
    // A pbuffer has no front buffer to show; the frame is complete once this returns.
    std::int32_t SwapBuffers() override;

private:
    glview::CEglPbuffer surface;
};
