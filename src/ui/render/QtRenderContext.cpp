// The renderer's own QOpenGLContext on an offscreen surface, as the views make theirs.
#include "glview/GLSurfaceFormat.h"
#include "glview/PixelFormat.h"
#include "glview/QtContextIdentity.h"
#include "ui/render/RenderContext.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace render {

namespace {

class CQtRenderContext : public CRenderContext {
public:
    bool Make(std::string &error) {
        // Skins keep a texture per context: this one must be told apart from the views'.
        glview::InstallQtContextIdentity();
        QSurfaceFormat format = SurfaceFormatFor(ViewPixelFormat());
        surface.setFormat(format);
        surface.create();
        context.setFormat(format);
        if (!surface.isValid() || !context.create()) {
            error = "no OpenGL context could be made for rendering";
            return false;
        }
        return true;
    }
    bool MakeCurrent() override { return context.makeCurrent(&surface); }
    void DoneCurrent() override { context.doneCurrent(); }

private:
    QOffscreenSurface surface;
    QOpenGLContext context;
};

} // namespace

std::unique_ptr<CRenderContext> MakeQtRenderContext(std::string &error) {
    auto made = std::make_unique<CQtRenderContext>();
    if (!made->Make(error))
        return nullptr;
    return made;
}

} // namespace render
