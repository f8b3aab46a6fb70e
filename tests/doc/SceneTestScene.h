// A scene edited as a user would (moved crate, turned head, reassigned vertices), and its pictures.
#pragma once

#include "SceneFileFixtures.h"

#include "doc/VorpelanDoc.h"
#include "scene/SceneTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scenetest {

// A document the test owns: the framework must not delete it when its last view leaves.
class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

// Copies the sample files into folder, so that a scene saved there names them relatively.
void CopySamples(const docfixtures::ScratchFolder &folder);

// Fills document (new, empty) from the samples in folder: "crate", "walker" and "bare figure". The crate moved, turned,
// recoloured and with one vertex dragged; the figure placed, its head turned and scaled, vertex 0 given to the head,
// following its MD2 frames; a figure whose bones and skin were never chosen; two named items. Skins go to the current
// rendering context.
void BuildEditedScene(CVorpelanDoc &document, const docfixtures::ScratchFolder &folder);

// The document's objects drawn from the Left view, backed off far enough to show them all, into
// the current context's width x height pixels; RGBA rows, bottom first.
std::vector<std::uint8_t> RenderScene(CVorpelanDoc &document, scene::RenderMode renderMode,
                                      scene::SelectionMode selectionMode, int width, int height);

// The same view drawn as the editor views draw it: lit in the filled modes by the document's
// lights that are on, or by the head light when it has none.
std::vector<std::uint8_t> RenderLitScene(CVorpelanDoc &document, scene::RenderMode renderMode, int width, int height);

// Pixels (4 bytes each) that are not the clear colour.
int CountDrawnPixels(const std::vector<std::uint8_t> &rgba);
// Pixels that differ between two pictures of the same size.
int CountDifferentPixels(const std::vector<std::uint8_t> &a, const std::vector<std::uint8_t> &b);

} // namespace scenetest
