// Headless OpenGL compatibility context on EGL (surfaceless Mesa, pbuffer) for GL logic tests.
#pragma once

#include "glview/EglPbuffer.h"

namespace testsupport {

// Creates a compatibility-profile context with a width x height pbuffer and makes it
// current; feedback mode, textures and GLU work in it. The viewport and projection are
// left at GL defaults. Destroying the object releases the context.
class OffscreenGL {
public:
    OffscreenGL(int width = 200, int height = 100);
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL &) = delete;
    OffscreenGL &operator=(const OffscreenGL &) = delete;

    bool ok() const { return context != EGL_NO_CONTEXT; }
    bool MakeCurrent();
    static void ReleaseCurrent();
    int width() const { return w; }
    int height() const { return h; }

private:
    int w, h;
    glview::CEglPbuffer surface;
    EGLContext context = EGL_NO_CONTEXT;
};

} // namespace testsupport
