// Headless OpenGL compatibility context on EGL (surfaceless Mesa, pbuffer) for GL logic tests.
#pragma once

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

    bool ok() const { return context != nullptr; }
    bool MakeCurrent();
    static void ReleaseCurrent();
    int width() const { return w; }
    int height() const { return h; }

private:
    void *display = nullptr;
    void *surface = nullptr;
    void *context = nullptr;
    int w, h;
};

} // namespace testsupport
