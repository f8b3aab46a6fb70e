// EGL pbuffer drawable for the editor view: compatibility contexts, made current on the pbuffer.
#include "OffscreenDeviceContext.h"

#include "OffscreenContextIdentity.h"

#include <GL/gl.h>

namespace {

constexpr std::int32_t kOnlyFormat = 1;

} // namespace

COffscreenDeviceContext::COffscreenDeviceContext(std::int32_t width, std::int32_t height)
    : surface(width, height, ViewPixelFormat().depthBits) {}

COffscreenDeviceContext::~COffscreenDeviceContext() = default;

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
    EGLContext context = surface.CreateContext();
    return context == EGL_NO_CONTEXT ? nullptr : context;
}

std::int32_t COffscreenDeviceContext::MakeCurrent(RenderingContextHandle context) {
    return surface.MakeCurrent(context ? context : EGL_NO_CONTEXT) ? 1 : 0;
}

std::int32_t COffscreenDeviceContext::DeleteContext(RenderingContextHandle context) {
    if (!context)
        return 0;
    // The skins' textures made in it go first, while it is current.
    if (testsupport::OffscreenContextIdentity *identity = testsupport::OffscreenContextIdentity::Installed();
        identity && surface.MakeCurrent(context)) {
        identity->Ending(context);
        surface.MakeCurrent(EGL_NO_CONTEXT);
    }
    return surface.DestroyContext(context) ? 1 : 0;
}

std::int32_t COffscreenDeviceContext::SwapBuffers() {
    // A window's swap waits for the frame; so does this, or the rasteriser's threads would still be drawing.
    glFinish();
    return 1;
}
