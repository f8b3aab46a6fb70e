// An OpenGL context of the renderer's own, apart from every view's: on Qt in the editor, on EGL without a display.
#pragma once

#include <memory>
#include <string>

namespace render {

// A compatibility-profile context that draws only into framebuffer objects.
class CRenderContext {
public:
    virtual ~CRenderContext() = default;
    // False when the context could not be made current.
    virtual bool MakeCurrent() = 0;
    virtual void DoneCurrent() = 0;
};

// The editor's: a QOpenGLContext on an offscreen surface, sharing nothing with the views (skins
// upload into it on its first frame and go with it). Null, with the reason, when none can be made.
std::unique_ptr<CRenderContext> MakeQtRenderContext(std::string &error);

// The command line's: EGL on Mesa's surfaceless platform (no display at all), else EGL's default
// display. Null, with the reason, when none can be made.
std::unique_ptr<CRenderContext> MakeEglRenderContext(std::string &error);

} // namespace render
