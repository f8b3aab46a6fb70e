// Headless OpenGL compatibility context on EGL, on a pbuffer of the offscreen display.
#include "OffscreenGL.h"

#include "OffscreenEglDisplay.h"

#include <cstdlib>

namespace testsupport {

OffscreenGL::OffscreenGL(int width, int height) : w(width), h(height) {
    // Software rendering keeps results identical on every machine.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    EGLDisplay dpy = OpenOffscreenEglDisplay();
    if (dpy == EGL_NO_DISPLAY)
        return;
    display = dpy;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    16,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1)
        return;
    const EGLint pbufferAttribs[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
    EGLSurface surf = eglCreatePbufferSurface(dpy, config, pbufferAttribs);
    if (surf == EGL_NO_SURFACE)
        return;
    surface = surf;
    if (!eglBindAPI(EGL_OPENGL_API))
        return;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT)
        return;
    context = ctx;
    if (!MakeCurrent()) {
        eglDestroyContext(dpy, ctx);
        context = nullptr;
    }
}

OffscreenGL::~OffscreenGL() {
    if (!display)
        return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context)
        eglDestroyContext(display, context);
    if (surface)
        eglDestroySurface(display, surface);
}

bool OffscreenGL::MakeCurrent() { return context && eglMakeCurrent(display, surface, surface, context) == EGL_TRUE; }

void OffscreenGL::ReleaseCurrent() {
    EGLDisplay dpy = eglGetCurrentDisplay();
    if (dpy != EGL_NO_DISPLAY)
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

} // namespace testsupport
