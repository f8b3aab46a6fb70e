// The renderer's EGL context for the command line: Mesa's surfaceless platform needs no X server.
#include "ui/render/RenderContext.h"

#include "mesh/GLContextIdentity.h"
#include "mesh/SkinTextures.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <limits>

namespace render {

namespace {

// The views' legacy OpenGL, in the compatibility profile.
constexpr EGLint kContextMajor = 2;
constexpr EGLint kContextMinor = 1;
constexpr EGLint kChannelBits = 8;

EGLDisplay OpenDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return EGL_NO_DISPLAY;
    return display;
}

// It names its context for the skins while it lives (they keep a texture per context), and hands
// every other context to the naming that was there before.
class CEglRenderContext : public CRenderContext, private mesh::CGLContextIdentity {
public:
    bool Make(std::string &error) {
        display = OpenDisplay();
        if (display == EGL_NO_DISPLAY) {
            error = "EGL offers no display to render on";
            return false;
        }
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE,        kChannelBits,
                                        EGL_GREEN_SIZE,   kChannelBits,    EGL_BLUE_SIZE,       kChannelBits,
                                        EGL_ALPHA_SIZE,   kChannelBits,    EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1 || !eglBindAPI(EGL_OPENGL_API)) {
            error = "EGL offers no OpenGL configuration to render with";
            return false;
        }
        // The frames go to framebuffer objects; the pbuffer only gives the context a drawable.
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
        const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, kContextMajor, EGL_CONTEXT_MINOR_VERSION,
                                         kContextMinor, EGL_NONE};
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
        if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT || !MakeCurrent()) {
            error = "EGL could not make an OpenGL context to render with";
            return false;
        }
        previous = mesh::SetGLContextIdentity(this);
        named = true;
        return true;
    }
    ~CEglRenderContext() override {
        if (named) {
            if (MakeCurrent())
                mesh::ReleaseContextTextures(kId);
            mesh::SetGLContextIdentity(previous);
        }
        if (display == EGL_NO_DISPLAY)
            return;
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT)
            eglDestroyContext(display, context);
        if (surface != EGL_NO_SURFACE)
            eglDestroySurface(display, surface);
        // The display stays initialised: EGL hands every caller in the process the same one.
    }
    bool MakeCurrent() override { return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE; }
    void DoneCurrent() override { eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

private:
    // Far from the numbers the window side gives its contexts, counted up from 1.
    static constexpr mesh::GLContextId kId = std::numeric_limits<mesh::GLContextId>::max() - 1;

    mesh::GLContextId CurrentContext() override {
        if (context != EGL_NO_CONTEXT && eglGetCurrentContext() == context)
            return kId;
        return previous ? previous->CurrentContext() : mesh::kTheOnlyGLContext;
    }

    mesh::CGLContextIdentity *previous = nullptr;
    bool named = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

} // namespace

std::unique_ptr<CRenderContext> MakeEglRenderContext(std::string &error) {
    auto made = std::make_unique<CEglRenderContext>();
    if (!made->Make(error))
        return nullptr;
    return made;
}

} // namespace render
