// The EGL display for offscreen drawing, shared by the tests' context and the benchmarks' views.
#pragma once

#include <EGL/egl.h>

namespace testsupport {

// Mesa's surfaceless platform, which needs no X server, else the default display; initialised.
// EGL_NO_DISPLAY when neither can be opened.
EGLDisplay OpenOffscreenEglDisplay();

} // namespace testsupport
