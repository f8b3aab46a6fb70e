// Which GL context is current, as the window side names it: skins keep one texture per context.
#pragma once

#include <cstdint>

namespace mesh {

// Never reused while the program runs, so a texture kept for a context that ended can never
// be taken for one of a later context.
using GLContextId = std::uint64_t;
constexpr GLContextId kNoGLContext = 0;
// Without an installed identity every context counts as this one.
constexpr GLContextId kTheOnlyGLContext = 1;

// The mesh layer knows no window toolkit; the layer that makes contexts names them.
class CGLContextIdentity {
public:
    virtual ~CGLContextIdentity() = default;
    // The current context's id; kNoGLContext when none is current.
    virtual GLContextId CurrentContext() = 0;
};

// Installs the identity the skins ask (not owned) and answers the one it replaces; null goes back
// to the default, which takes every context for one and so serves a program that makes only one.
CGLContextIdentity *SetGLContextIdentity(CGLContextIdentity *identity);
GLContextId CurrentGLContext();

} // namespace mesh
