// Headless OpenGL compatibility context on EGL, on a pbuffer of the offscreen display.
#include "OffscreenGL.h"

#include <cstdlib>

namespace testsupport {

// Software rendering keeps results identical on every machine; set before EGL loads its driver.
[[maybe_unused]] static const bool softwareRendering = setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0) == 0;

// The depth buffer the views ask for.
constexpr int kDepthBits = 16;

OffscreenGL::OffscreenGL(int width, int height) : w(width), h(height), surface(width, height, kDepthBits) {
    context = surface.CreateContext();
    if (context != EGL_NO_CONTEXT && !MakeCurrent()) {
        surface.DestroyContext(context);
        context = EGL_NO_CONTEXT;
    }
}

OffscreenGL::~OffscreenGL() {
    surface.MakeCurrent(EGL_NO_CONTEXT);
    surface.DestroyContext(context);
}

bool OffscreenGL::MakeCurrent() { return context != EGL_NO_CONTEXT && surface.MakeCurrent(context); }

void OffscreenGL::ReleaseCurrent() {
    EGLDisplay dpy = eglGetCurrentDisplay();
    if (dpy != EGL_NO_DISPLAY)
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

} // namespace testsupport
