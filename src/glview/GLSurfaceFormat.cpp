// Pixel format descriptor to Qt surface format and back.
#include "glview/GLSurfaceFormat.h"

#include <algorithm>

namespace {

// Translates in both directions between the pixel format descriptor and Qt's surface format, and
// judges whether a format can run immediate-mode drawing. The request carries depth, stencil,
// alpha and buffering but leaves the red, green and blue sizes to Qt; the way back reads the sizes
// Qt reports and works out the channel shifts from them.
constexpr std::uint16_t kDescriptorVersion = 1;
// Core profiles exist from this version on; they lack immediate mode.
constexpr int kFirstCoreProfileMajor = 3;
constexpr int kFirstCoreProfileMinor = 2;

constexpr int kMaxFieldBits = 255;

// Qt answers -1 for "unknown"; the descriptor's byte fields answer 0.
std::uint8_t Bits(int size) { return static_cast<std::uint8_t>(std::clamp(size, 0, kMaxFieldBits)); }

} // namespace

QSurfaceFormat SurfaceFormatFor(const PixelFormatDescriptor &pfd) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(kViewGLMajorVersion, kViewGLMinorVersion);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior((pfd.flags & kPfdDoubleBuffer) ? QSurfaceFormat::DoubleBuffer
                                                          : QSurfaceFormat::SingleBuffer);
    format.setDepthBufferSize(pfd.depthBits);
    format.setStencilBufferSize(pfd.stencilBits);
    format.setAlphaBufferSize(pfd.alphaBits);
    return format;
}

PixelFormatDescriptor DescriptorFor(const QSurfaceFormat &format) {
    PixelFormatDescriptor pfd{};
    pfd.size = sizeof(PixelFormatDescriptor);
    pfd.version = kDescriptorVersion;
    pfd.flags = kPfdDrawToWindow | kPfdSupportOpenGL;
    // Qt's default and triple-buffer behaviours also count as double buffered; only an explicit
    // single buffer leaves the flag out.
    if (format.swapBehavior() != QSurfaceFormat::SingleBuffer)
        pfd.flags |= kPfdDoubleBuffer;
    pfd.pixelType = kPfdTypeRgba;
    pfd.redBits = Bits(format.redBufferSize());
    pfd.greenBits = Bits(format.greenBufferSize());
    pfd.blueBits = Bits(format.blueBufferSize());
    pfd.alphaBits = Bits(format.alphaBufferSize());
    // Each shift is the sum of the widths below it. With 8 bits a channel, blue starts at 0, green
    // at 8, red at 16 and alpha at 24; with 5-6-5, green starts at 5 and red at 11.
    pfd.blueShift = 0;
    pfd.greenShift = pfd.blueBits;
    pfd.redShift = static_cast<std::uint8_t>(pfd.blueBits + pfd.greenBits);
    pfd.alphaShift = static_cast<std::uint8_t>(pfd.redShift + pfd.redBits);
    // Alpha is not counted: 8-8-8 with 8 alpha bits gives 24, not 32.
    pfd.colorBits = static_cast<std::uint8_t>(pfd.redBits + pfd.greenBits + pfd.blueBits);
    pfd.depthBits = Bits(format.depthBufferSize());
    pfd.stencilBits = Bits(format.stencilBufferSize());
    pfd.layerType = kPfdMainPlane;
    return pfd;
}

bool RunsLegacyGL(const QSurfaceFormat &format) {
    // OpenGL ES has no immediate mode in any version, so the profile need not be looked at.
    if (format.renderableType() == QSurfaceFormat::OpenGLES)
        return false;
    if (format.profile() != QSurfaceFormat::CoreProfile)
        return true;
    // A core-profile request below 3.2 yields a plain context.
    return format.version() < qMakePair(kFirstCoreProfileMajor, kFirstCoreProfileMinor);
}
