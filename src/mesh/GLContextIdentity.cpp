// The installed naming of GL contexts, or one context for all where nobody installed one.
#include "mesh/GLContextIdentity.h"

namespace mesh {

namespace {

CGLContextIdentity *installedIdentity = nullptr;

} // namespace

CGLContextIdentity *SetGLContextIdentity(CGLContextIdentity *identity) {
    CGLContextIdentity *previous = installedIdentity;
    installedIdentity = identity;
    return previous;
}

GLContextId CurrentGLContext() { return installedIdentity ? installedIdentity->CurrentContext() : kTheOnlyGLContext; }

} // namespace mesh
