// COpenGLView: one editor view's OpenGL context object (format, palette, context, GL state, frames).
#pragma once

#include "fw/core/Object.h"
#include "glview/ChannelRampPalette.h"
#include "glview/DeviceContext.h"
#include "glview/DevicePixels.h"
#include "glview/WindowCreateParams.h"
#include "scene/SceneTypes.h"

#include <cstdint>

// Not a window itself: the view hands it a device context at creation and calls it around
// every render. InitGL and SetRenderMode act on whatever context is current; MakeCurrent,
// BeginFrame and Resize make this one current themselves.
class COpenGLView : public CObject {
    FW_DECLARE_DYNCREATE(COpenGLView)
public:
    COpenGLView() = default;
    ~COpenGLView() override;
    COpenGLView(const COpenGLView &) = delete;
    COpenGLView &operator=(const COpenGLView &) = delete;

    virtual void Reserved();
    // Adds the clip styles an OpenGL window needs; returns 1.
    virtual std::int32_t PreCreateWindow(WindowCreateParams &params);

    // Takes dc over; pixel format (or the program ends), palette, rendering context (or message
    // 1012 and none), then the Wireframe GL state. Returns 0 whatever happened.
    std::int32_t Create(const WindowCreateParams &params, CDeviceContext *dc);
    // Ends the program with exit code 1 when no format can be chosen or set.
    void SetupPixelFormat(CDeviceContext *dc);
    // Builds and realises the channel-ramp palette, only if the format in use needs one.
    void SetupPalette(CDeviceContext *dc);
    void MakeCurrent();
    void InitGL(scene::RenderMode mode);
    void SetRenderMode(scene::RenderMode mode);
    void BeginFrame();
    void EndFrame();
    // Viewport and scissor box over the device pixels of a client area of cx x cy, and the
    // stored sizes; nothing at all without a rendering context.
    void Resize(std::int32_t type, std::int32_t cx, std::int32_t cy);
    // Client pixels (y down) to GL window coordinates (y up, device pixels) by the last stored
    // height, normalised: every device pixel under the rectangle's client pixels.
    void FlipRect(WindowRect &rect) const;
    // A client position (y down, fractions allowed) in GL window coordinates (y up, device pixels).
    void ClientToWindow(float x, float y, float &windowX, float &windowY) const;
    // The erase is answered as done; BeginFrame clears every pixel anyway.
    std::int32_t EraseBackground(CDeviceContext *dc);

    RenderingContextHandle renderingContext = nullptr;
    CDeviceContext *deviceContext = nullptr;   // owned
    CLogicalPalette *logicalPalette = nullptr; // owned; only on palette formats
    std::int32_t width = 0;                    // client pixels, stored by the first Resize with a context
    std::int32_t height = 0;
    glview::DevicePixels devicePixels; // of the last Resize
    std::int32_t pixelWidth = 0;       // the framebuffer's, in device pixels
    std::int32_t pixelHeight = 0;
};
