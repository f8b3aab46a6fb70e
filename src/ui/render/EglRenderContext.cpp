// The renderer's EGL context for the command line: Mesa's surfaceless platform needs no X server.
#include "ui/render/RenderContext.h"

#include "glview/EglPbuffer.h"
#include "mesh/GLContextIdentity.h"
#include "mesh/SkinTextures.h"

#include <limits>

namespace render {

namespace {

// It names its context for the skins while it lives (they keep a texture per context), and hands
// every other context to the naming that was there before.
class CEglRenderContext : public CRenderContext, private mesh::CGLContextIdentity {
public:
    bool Make(std::string &error) {
        if (!pbuffer.HasDisplay()) {
            error = "EGL offers no display to render on";
            return false;
        }
        if (!pbuffer.HasConfig()) {
            error = "EGL offers no OpenGL configuration to render with";
            return false;
        }
        context = pbuffer.CreateContext();
        if (context == EGL_NO_CONTEXT || !MakeCurrent()) {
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
        DoneCurrent();
        pbuffer.DestroyContext(context);
    }
    bool MakeCurrent() override { return context != EGL_NO_CONTEXT && pbuffer.MakeCurrent(context); }
    void DoneCurrent() override { pbuffer.MakeCurrent(EGL_NO_CONTEXT); }

private:
    // Far from the numbers the window side gives its contexts, counted up from 1.
    static constexpr mesh::GLContextId kId = std::numeric_limits<mesh::GLContextId>::max() - 1;

    mesh::GLContextId CurrentContext() override {
        if (context != EGL_NO_CONTEXT && eglGetCurrentContext() == context)
            return kId;
        return previous ? previous->CurrentContext() : mesh::kTheOnlyGLContext;
    }

    // The frames go to framebuffer objects; the pbuffer only gives the context a drawable.
    glview::CEglPbuffer pbuffer{1, 1, 0};
    EGLContext context = EGL_NO_CONTEXT;
    mesh::CGLContextIdentity *previous = nullptr;
    bool named = false;
};

} // namespace

std::unique_ptr<CRenderContext> MakeEglRenderContext(std::string &error) {
    auto made = std::make_unique<CEglRenderContext>();
    if (!made->Make(error))
        return nullptr;
    return made;
}

} // namespace render
