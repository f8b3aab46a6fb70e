// Framebuffer objects for rendered frames, called straight from the system's GL library.
#include "ui/render/FrameBuffers.h"

// The framebuffer calls are exported by the system's libGL (its dispatch serves GLX and EGL
// contexts alike), so they need no loader of their own.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <string>

namespace render {

namespace {

// Allocates the renderbuffers and framebuffer objects a frame is drawn in, and copies the finished
// pixels into a QImage. Make builds a single-sample colour buffer to read from; with two or more
// samples it adds a multisampled colour and depth pair to draw into, otherwise one framebuffer
// serves for both. BindForDrawing selects the draw target, and Read first blits it into the
// resolved one when the two differ. The members hold GL names, 0 meaning none, so Make comes first
// and the same context has to be current throughout.
unsigned Renderbuffer(int samples, GLenum storage, int width, int height) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, storage, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return name;
}

// A framebuffer of colour (and depth, when given); false when incomplete.
bool Attach(unsigned &framebuffer, unsigned colour, unsigned depth) {
    // The name goes into the caller's member even when the answer is false, so that Release can
    // delete an incomplete framebuffer.
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    if (depth)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Storage the driver refused leaves a renderbuffer without an image, which shows here as an
    // incomplete framebuffer.
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

#ifndef GL_PACK_INVERT_MESA
#define GL_PACK_INVERT_MESA 0x8758
#endif

// The extension list of a compatibility context, searched for one whole name.
bool ReadsTopDown() {
    const char *list = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    if (!list)
        return false;
    // The added spaces let a name at either end of the list match, while a longer name that merely
    // contains this one does not.
    const std::string extensions = std::string(" ") + list + " ";
    return extensions.find(" GL_MESA_pack_invert ") != std::string::npos;
}

} // namespace

CFrameBuffers::~CFrameBuffers() { Release(); }

bool CFrameBuffers::Make(int w, int h, int askedSamples) {
    // Making again, perhaps at another size, first frees the earlier objects, whose names would
    // otherwise be overwritten.
    Release();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &largest);
    // Asked for 8 where the driver allows 4, this gives 4; asked for 0 or 1, it gives 0. A driver
    // limit of 1 ends as 0 on the next lines.
    samples = askedSamples > 1 ? std::min(askedSamples, static_cast<int>(largest)) : 0;
    if (samples < 2)
        samples = 0;
    width = w;
    height = h;
    renderbuffers[2] = Renderbuffer(0, GL_RGBA8, w, h);
    if (samples) {
        renderbuffers[0] = Renderbuffer(samples, GL_RGBA8, w, h);
        renderbuffers[1] = Renderbuffer(samples, GL_DEPTH_COMPONENT24, w, h);
        // Depth is needed only where the scene is drawn; the resolved framebuffer just receives
        // colour.
        const bool made = Attach(drawFramebuffer, renderbuffers[0], renderbuffers[1]) &&
                          Attach(resolvedFramebuffer, renderbuffers[2], 0);
        if (!made) {
            Release();
            return false;
        }
    } else {
        renderbuffers[1] = Renderbuffer(0, GL_DEPTH_COMPONENT24, w, h);
        if (!Attach(resolvedFramebuffer, renderbuffers[2], renderbuffers[1])) {
            Release();
            return false;
        }
        // Equal names are the sign of no multisampling: Read then skips the blit and Release
        // deletes the framebuffer once.
        drawFramebuffer = resolvedFramebuffer;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void CFrameBuffers::Release() {
    // With nothing made there are no GL calls, so an unused or already released object needs no
    // current context here.
    if (!resolvedFramebuffer && !drawFramebuffer && !renderbuffers[0] && !renderbuffers[1] && !renderbuffers[2])
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (drawFramebuffer && drawFramebuffer != resolvedFramebuffer)
        glDeleteFramebuffers(1, &drawFramebuffer);
    if (resolvedFramebuffer)
        glDeleteFramebuffers(1, &resolvedFramebuffer);
    for (unsigned &name : renderbuffers)
        if (name)
            glDeleteRenderbuffers(1, &name);
    drawFramebuffer = resolvedFramebuffer = 0;
    renderbuffers[0] = renderbuffers[1] = renderbuffers[2] = 0;
}

void CFrameBuffers::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer); }

QImage CFrameBuffers::Read() const {
    if (drawFramebuffer != resolvedFramebuffer) {
        // glReadPixels cannot read a multisampled framebuffer, so the blit merges the samples
        // first. Both rectangles are the same size, as a multisample resolve requires.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer);
    QImage picture(width, height, QImage::Format_RGBA8888_Premultiplied);
    if (picture.isNull())
        return picture;
    // Pack settings belong to the context and outlast this call, so the old alignment is put back
    // after the read.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    // Four bytes a pixel make rows of width * 4 bytes, which is also how QImage lays out this
    // format.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // OpenGL's rows run bottom-up; Mesa turns them over as it reads, saving a copy of the frame.
    const bool topDown = ReadsTopDown();
    if (topDown)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.bits());
    if (topDown)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    return topDown ? picture : picture.mirrored(false, true);
}

} // namespace render
