// The view's framebuffer object: renderbuffers sized to the client area, depth bits as the pixel format says.
#include "glview/ViewFramebuffer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace {

constexpr int kSixteenBitDepth = 16;

// The depth (and stencil) storage closest to what the format asks: 16 bits exactly when it asks
// no more, so that depth ties resolve as on a window of that format.
GLenum DepthStorageFor(const QSurfaceFormat &format) {
    if (format.stencilBufferSize() > 0)
        return GL_DEPTH24_STENCIL8;
    return format.depthBufferSize() <= kSixteenBitDepth ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
}

} // namespace

bool CViewFramebuffer::Make(QOpenGLContext &context, QSize pixels, const QSurfaceFormat &format) {
    Release(context);
    if (pixels.isEmpty())
        return false;
    QOpenGLFunctions *gl = context.functions();
    const GLenum depthStorage = DepthStorageFor(format);
    gl->glGenRenderbuffers(1, &colour);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, colour);
    gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.width(), pixels.height());
    gl->glGenRenderbuffers(1, &depthStencil);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    gl->glRenderbufferStorage(GL_RENDERBUFFER, depthStorage, pixels.width(), pixels.height());
    gl->glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    if (depthStorage == GL_DEPTH24_STENCIL8)
        gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    if (gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release(context);
        return false;
    }
    size = pixels;
    return true;
}

void CViewFramebuffer::Release(QOpenGLContext &context) {
    QOpenGLFunctions *gl = context.functions();
    if (framebuffer) {
        gl->glBindFramebuffer(GL_FRAMEBUFFER, context.defaultFramebufferObject());
        gl->glDeleteFramebuffers(1, &framebuffer);
    }
    if (colour)
        gl->glDeleteRenderbuffers(1, &colour);
    if (depthStencil)
        gl->glDeleteRenderbuffers(1, &depthStencil);
    framebuffer = colour = depthStencil = 0;
    size = QSize();
}

void CViewFramebuffer::Bind(QOpenGLContext &context) const {
    context.functions()->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}
