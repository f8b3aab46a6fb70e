// Headless OpenGL compatibility context on EGL: Mesa's surfaceless platform, else the default display.
#include "OffscreenGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdlib>

namespace testsupport {

namespace {

EGLDisplay OpenDisplay() {
    // Surfaceless needs no X server; fall back to the default display where it is missing.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay dpy = EGL_NO_DISPLAY;
    if (getPlatformDisplay)
        dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY)
        dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr))
        return EGL_NO_DISPLAY;
    return dpy;
}

} // namespace

OffscreenGL::OffscreenGL(int width, int height) : w(width), h(height) {
    // Software rendering keeps results identical on every machine.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    EGLDisplay dpy = OpenDisplay();
    if (dpy == EGL_NO_DISPLAY)
        return;
    display = dpy;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                    EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 16,
                                    EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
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

bool OffscreenGL::MakeCurrent() {
    return context && eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}

void OffscreenGL::ReleaseCurrent() {
    EGLDisplay dpy = eglGetCurrentDisplay();
    if (dpy != EGL_NO_DISPLAY)
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

} // namespace testsupport
