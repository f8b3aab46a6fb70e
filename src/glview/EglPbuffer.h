// An OpenGL drawable without a window: a pbuffer on EGL's offscreen display and its contexts.
#pragma once

#include <EGL/egl.h>

namespace glview {

// Mesa's surfaceless platform, which needs no X server, else the default display; a pbuffer of
// width x height with 8 bits a channel and depthBits of depth (0: none, for drawing into framebuffer
// objects); OpenGL 2.1 compatibility-profile contexts, as the views ask for. Owns the pbuffer; the
// contexts it made are the caller's to destroy. The display stays initialised: EGL hands every
// caller in the process the same one.
class CEglPbuffer {
public:
    CEglPbuffer(int width, int height, int depthBits);
    ~CEglPbuffer();
    CEglPbuffer(const CEglPbuffer &) = delete;
    CEglPbuffer &operator=(const CEglPbuffer &) = delete;

    // Each step needs the one before: a display, an OpenGL configuration on it, the pbuffer.
    bool HasDisplay() const { return display != EGL_NO_DISPLAY; }
    bool HasConfig() const { return config != nullptr; }
    // False when EGL gave no display, config or pbuffer: nothing can be drawn.
    bool ok() const { return surface != EGL_NO_SURFACE; }

    // An OpenGL 2.1 compatibility-profile context; EGL_NO_CONTEXT on failure.
    EGLContext CreateContext();
    // Makes context current on the pbuffer; EGL_NO_CONTEXT leaves none current.
    bool MakeCurrent(EGLContext context);
    bool DestroyContext(EGLContext context);

private:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
};

} // namespace glview
