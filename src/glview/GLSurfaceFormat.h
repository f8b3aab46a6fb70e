// Translation between the pixel format descriptor and Qt's surface format.
#pragma once

#include "glview/PixelFormat.h"

#include <QSurfaceFormat>

// The legacy OpenGL the views draw with, in a compatibility profile.
constexpr int kViewGLMajorVersion = 2;
constexpr int kViewGLMinorVersion = 1;

// The surface format that satisfies pfd: compatibility-profile OpenGL 2.1, RGBA, pfd's depth
// and stencil bits, double or single buffered as its flags say.
QSurfaceFormat SurfaceFormatFor(const PixelFormatDescriptor &pfd);

// The descriptor of a surface format Qt gave: RGBA channels packed red-green-blue from the
// high bits down. Qt's surfaces are true colour, so kPfdNeedPalette is never set.
PixelFormatDescriptor DescriptorFor(const QSurfaceFormat &format);

// True when a context of this format can draw the views' immediate-mode OpenGL.
bool RunsLegacyGL(const QSurfaceFormat &format);
