// The offscreen framebuffers a rendered frame is drawn in: multisampled if asked, resolved, read back.
#pragma once

#include <QImage>

namespace render {

// Made with a context current and used only with that one current. Draw binds the framebuffer
// the frame is drawn into; Read resolves it (when multisampled) and answers its pixels, top row
// first, alpha premultiplied as the blend of the samples makes it.
class CFrameBuffers {
public:
    CFrameBuffers() = default;
    ~CFrameBuffers();
    CFrameBuffers(const CFrameBuffers &) = delete;
    CFrameBuffers &operator=(const CFrameBuffers &) = delete;

    // samples 0 or 1: none. Fewer than asked where the driver allows fewer. False when the driver
    // refuses the size (nothing made then).
    bool Make(int width, int height, int samples);
    void Release();
    void BindForDrawing() const;
    QImage Read() const;
    int Samples() const { return samples; }

private:
    unsigned drawFramebuffer = 0; // the multisampled one, or the resolved one itself
    unsigned resolvedFramebuffer = 0;
    unsigned renderbuffers[3] = {0, 0, 0}; // multisampled colour, depth; resolved colour
    int width = 0;
    int height = 0;
    int samples = 0;
};

} // namespace render
