// The installed naming of GL contexts, or one context for all where nobody installed one.
#include "mesh/GLContextIdentity.h"

namespace mesh {

namespace {

// Without an installed identity every context counts as this one.
constexpr GLContextId kTheOnlyContext = 1;

CGLContextIdentity *installedIdentity = nullptr;

} // namespace

CGLContextIdentity *SetGLContextIdentity(CGLContextIdentity *identity) {
    CGLContextIdentity *previous = installedIdentity;
    installedIdentity = identity;
    return previous;
}

GLContextId CurrentGLContext() { return installedIdentity ? installedIdentity->CurrentContext() : kTheOnlyContext; }

} // namespace mesh
