// Names the offscreen EGL contexts for the skins' textures, which Qt's naming of contexts cannot see.
#pragma once

#include "mesh/GLContextIdentity.h"

#include <EGL/egl.h>

#include <utility>
#include <vector>

namespace testsupport {

// Installed over the window side's naming for as long as it lives: each EGL context gets an id of
// its own, from the top of the range down (Qt's contexts count up from 1) and never handed out
// twice; any other current context is named by the identity it replaced.
class OffscreenContextIdentity : public mesh::CGLContextIdentity {
public:
    OffscreenContextIdentity();
    ~OffscreenContextIdentity() override;
    OffscreenContextIdentity(const OffscreenContextIdentity &) = delete;
    OffscreenContextIdentity &operator=(const OffscreenContextIdentity &) = delete;

    mesh::GLContextId CurrentContext() override;

    // Deletes the textures made in context, which must be current, and forgets it: a later
    // context at the same address is a new one.
    void Ending(EGLContext context);

    // The one installed by NameOffscreenContexts, or null.
    static OffscreenContextIdentity *Installed();

private:
    mesh::CGLContextIdentity *previous;
    std::vector<std::pair<EGLContext, mesh::GLContextId>> named;
};

// Installs one identity for the rest of the program, over Qt's naming (installed first if it is
// not yet), so that the views on EGL pbuffers draw their skins as a window's view does.
void NameOffscreenContexts();

} // namespace testsupport
