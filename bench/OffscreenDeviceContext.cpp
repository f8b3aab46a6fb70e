// EGL pbuffer drawable for the editor view: compatibility contexts, made current on the pbuffer.
#include "OffscreenDeviceContext.h"

#include "OffscreenEglDisplay.h"

#include <GL/gl.h>

namespace {

constexpr EGLint kChannelBits = 8;
constexpr EGLint kDepthBits = 16;
// The views ask for OpenGL 2.1 in the compatibility profile.
constexpr EGLint kContextMajor = 2;
constexpr EGLint kContextMinor = 1;
constexpr std::int32_t kOnlyFormat = 1;

} // namespace

COffscreenDeviceContext::COffscreenDeviceContext(std::int32_t width, std::int32_t height) {
    EGLDisplay dpy = testsupport::OpenOffscreenEglDisplay();
    if (dpy == EGL_NO_DISPLAY)
        return;
    display = dpy;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,    EGL_PBUFFER_BIT, EGL_RED_SIZE,   kChannelBits,
                                    EGL_GREEN_SIZE,      kChannelBits,    EGL_BLUE_SIZE,  kChannelBits,
                                    EGL_ALPHA_SIZE,      kChannelBits,    EGL_DEPTH_SIZE, kDepthBits,
                                    EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,  EGL_NONE};
    EGLConfig chosen = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(dpy, configAttribs, &chosen, 1, &count) || count < 1 || !eglBindAPI(EGL_OPENGL_API))
        return;
    config = chosen;
    const EGLint pbufferAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface pbuffer = eglCreatePbufferSurface(dpy, chosen, pbufferAttribs);
    if (pbuffer != EGL_NO_SURFACE)
        surface = pbuffer;
}

COffscreenDeviceContext::~COffscreenDeviceContext() {
    if (!display)
        return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface)
        eglDestroySurface(display, surface);
}

std::int32_t COffscreenDeviceContext::ChoosePixelFormat(const PixelFormatDescriptor &) {
    return IsUsable() ? kOnlyFormat : 0;
}

std::int32_t COffscreenDeviceContext::SetPixelFormat(std::int32_t format, const PixelFormatDescriptor &) {
    return IsUsable() && format == kOnlyFormat ? 1 : 0;
}

std::int32_t COffscreenDeviceContext::DescribePixelFormat(PixelFormatDescriptor *pfd) {
    if (!IsUsable() || !pfd)
        return 0;
    *pfd = ViewPixelFormat();
    // True colour: never a palette.
    pfd->flags &= ~kPfdNeedPalette;
    return kOnlyFormat;
}

std::int32_t COffscreenDeviceContext::SelectPalette(const CLogicalPalette &, bool) { return 0; }

std::int32_t COffscreenDeviceContext::RealizePalette() { return 0; }

RenderingContextHandle COffscreenDeviceContext::CreateContext() {
    if (!IsUsable())
        return nullptr;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, kContextMajor, EGL_CONTEXT_MINOR_VERSION, kContextMinor,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    return context == EGL_NO_CONTEXT ? nullptr : context;
}

std::int32_t COffscreenDeviceContext::MakeCurrent(RenderingContextHandle context) {
    if (!display)
        return 0;
    if (!context)
        return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE ? 1 : 0;
    // As with a window's context, making the current one current again costs nothing.
    if (eglGetCurrentContext() == context && eglGetCurrentSurface(EGL_DRAW) == surface)
        return 1;
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE ? 1 : 0;
}

std::int32_t COffscreenDeviceContext::DeleteContext(RenderingContextHandle context) {
    if (!display || !context)
        return 0;
    return eglDestroyContext(display, context) == EGL_TRUE ? 1 : 0;
}

std::int32_t COffscreenDeviceContext::SwapBuffers() {
    // A window's swap waits for the frame; so does this, or the rasteriser's threads would still be drawing.
    glFinish();
    return 1;
}
