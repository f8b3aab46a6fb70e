// The one pixel format request of the editor views.
#include "glview/PixelFormat.h"

namespace {

constexpr std::uint16_t kDescriptorVersion = 1;
constexpr std::uint8_t kViewColorBits = 16;
constexpr std::uint8_t kViewDepthBits = 16;

} // namespace

PixelFormatDescriptor ViewPixelFormat() {
    PixelFormatDescriptor pfd{};
    pfd.size = sizeof(PixelFormatDescriptor);
    pfd.version = kDescriptorVersion;
    pfd.flags = kPfdDrawToWindow | kPfdSupportOpenGL | kPfdDoubleBuffer;
    pfd.pixelType = kPfdTypeRgba;
    pfd.colorBits = kViewColorBits;
    pfd.depthBits = kViewDepthBits;
    pfd.layerType = kPfdMainPlane;
    return pfd;
}
