// Ids for the offscreen EGL contexts, beside Qt's naming of the window's contexts.
#include "OffscreenContextIdentity.h"

#include "glview/QtContextIdentity.h"
#include "mesh/SkinTextures.h"

#include <algorithm>
#include <limits>

namespace testsupport {

namespace {

OffscreenContextIdentity *installed = nullptr;
// Counts down, so that no id is taken twice in the program, whichever identity hands it out.
mesh::GLContextId nextId = std::numeric_limits<mesh::GLContextId>::max();

} // namespace

OffscreenContextIdentity::OffscreenContextIdentity() : previous(mesh::SetGLContextIdentity(this)) {}

OffscreenContextIdentity::~OffscreenContextIdentity() {
    mesh::SetGLContextIdentity(previous);
    if (installed == this)
        installed = nullptr;
}

mesh::GLContextId OffscreenContextIdentity::CurrentContext() {
    const EGLContext current = eglGetCurrentContext();
    if (current == EGL_NO_CONTEXT)
        return previous ? previous->CurrentContext() : mesh::kNoGLContext;
    const auto known =
        std::find_if(named.begin(), named.end(), [current](const auto &entry) { return entry.first == current; });
    if (known != named.end())
        return known->second;
    named.emplace_back(current, nextId--);
    return named.back().second;
}

void OffscreenContextIdentity::Ending(EGLContext context) {
    const auto known =
        std::find_if(named.begin(), named.end(), [context](const auto &entry) { return entry.first == context; });
    if (known == named.end())
        return;
    mesh::ReleaseContextTextures(known->second);
    named.erase(known);
}

OffscreenContextIdentity *OffscreenContextIdentity::Installed() { return installed; }

void NameOffscreenContexts() {
    if (installed)
        return;
    // Qt's naming installs itself once, at the first view; after this one it would take over.
    glview::InstallQtContextIdentity();
    installed = new OffscreenContextIdentity; // lives as long as the program, as Qt's does
}

} // namespace testsupport
