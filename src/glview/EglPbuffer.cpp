// EGL pbuffer drawable: display, config, pbuffer, and compatibility contexts made current on it.
#include "glview/EglPbuffer.h"

#include <EGL/eglext.h>

namespace glview {

namespace {

// Sets up an OpenGL drawable without a window and manages the contexts drawn on it. The
// constructor goes from display to config to pbuffer and stops at the first step that fails,
// leaving the later members at their null defaults. CreateContext tests for the pbuffer, the last
// link of that chain, while MakeCurrent and DestroyContext test only what they need themselves.
constexpr EGLint kChannelBits = 8;
// The views' legacy OpenGL, in the compatibility profile.
constexpr EGLint kContextMajor = 2;
constexpr EGLint kContextMinor = 1;

EGLDisplay OpenOffscreenDisplay() {
    // The entry point belongs to an EGL extension, so it is looked up at run time and may be null;
    // the default display is then used.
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

} // namespace

CEglPbuffer::CEglPbuffer(int width, int height, int depthBits) {
    display = OpenOffscreenDisplay();
    if (display == EGL_NO_DISPLAY)
        return;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,    EGL_PBUFFER_BIT, EGL_RED_SIZE,   kChannelBits,
                                    EGL_GREEN_SIZE,      kChannelBits,    EGL_BLUE_SIZE,  kChannelBits,
                                    EGL_ALPHA_SIZE,      kChannelBits,    EGL_DEPTH_SIZE, depthBits,
                                    EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,  EGL_NONE};
    EGLConfig chosen = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, hence the test of count. EGL's default
    // API is OpenGL ES, so desktop OpenGL must be bound before CreateContext runs on this thread.
    if (!eglChooseConfig(display, configAttribs, &chosen, 1, &count) || count < 1 || !eglBindAPI(EGL_OPENGL_API))
        return;
    config = chosen;
    const EGLint pbufferAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
}

CEglPbuffer::~CEglPbuffer() {
    if (display == EGL_NO_DISPLAY)
        return;
    // EGL puts off destroying a surface that is still current, so the thread lets go of it first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != EGL_NO_SURFACE)
        eglDestroySurface(display, surface);
}

EGLContext CEglPbuffer::CreateContext() {
    if (!ok())
        return EGL_NO_CONTEXT;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, kContextMajor, EGL_CONTEXT_MINOR_VERSION, kContextMinor,
                                     EGL_NONE};
    return eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
}

bool CEglPbuffer::MakeCurrent(EGLContext context) {
    if (display == EGL_NO_DISPLAY)
        return false;
    // EGL accepts no context only together with no surfaces.
    if (context == EGL_NO_CONTEXT)
        return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
    // As with a window's context, making the current one current again costs nothing.
    if (eglGetCurrentContext() == context && eglGetCurrentSurface(EGL_DRAW) == surface)
        return true;
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}

bool CEglPbuffer::DestroyContext(EGLContext context) {
    if (display == EGL_NO_DISPLAY || context == EGL_NO_CONTEXT)
        return false;
    return eglDestroyContext(display, context) == EGL_TRUE;
}

} // namespace glview
