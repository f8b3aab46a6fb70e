// OpenGL error reporting through the framework's message service.
#include "scene/GLErrors.h"

#include "fw/core/Messages.h"

#include <GL/glu.h>
#include <cstdio>

namespace {

// Room for one error message, terminator included.
constexpr int kErrorTextSize = 300;
// A source that never runs dry (a lost context can answer an error for ever) must not hang us.
constexpr int kMaxPendingErrors = 64;

GLenum CurrentContextError() { return glGetError(); }

} // namespace

GLenum ReportGLErrors(GLErrorSource nextError) {
    for (int n = 0; n < kMaxPendingErrors; ++n) {
        const GLenum code = nextError();
        if (code == GL_NO_ERROR)
            break;
        const GLubyte *description = gluErrorString(code);
        char codeText[16];
        if (!description)
            std::snprintf(codeText, sizeof codeText, "0x%04X", static_cast<unsigned>(code));
        char text[kErrorTextSize];
        std::snprintf(text, sizeof text, "OpenGL Error: %s",
                      description ? reinterpret_cast<const char *>(description) : codeText);
        fw::MessageBox(text, fw::kMbSystemModal | fw::kMbIconWarning);
    }
    return GL_NO_ERROR;
}

GLenum ClearGLErrors(GLErrorSource nextError) {
    for (int n = 0; n < kMaxPendingErrors && nextError() != GL_NO_ERROR; ++n) {
    }
    return GL_NO_ERROR;
}

GLenum ReportGLErrors() { return ReportGLErrors(CurrentContextError); }

GLenum ClearGLErrors() { return ClearGLErrors(CurrentContextError); }
