// A framebuffer object with the colour, depth and stencil buffers a view's surface format asks for.
#pragma once

#include <QSize>
#include <QSurfaceFormat>

class QOpenGLContext;

// Renderbuffers only (nothing samples them): colour RGBA8, depth of the format's bits, stencil if
// asked. Made and released with its context current; a context's end frees it in any case.
class CViewFramebuffer {
public:
    // Replaces what was made before; false (and nothing made) if the driver refuses.
    bool Make(QOpenGLContext &context, QSize pixels, const QSurfaceFormat &format);
    void Release(QOpenGLContext &context);
    void Bind(QOpenGLContext &context) const;
    unsigned Handle() const { return framebuffer; }
    QSize Size() const { return size; }
    bool IsMade() const { return framebuffer != 0; }

private:
    unsigned framebuffer = 0;
    unsigned colour = 0;
    unsigned depthStencil = 0;
    QSize size;
};
