// Select by Name's side in the document: the names it lists, and the selection a choice of them makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSceneObject;
class CVorpelanDoc;

namespace doc {

// One name of the list: an object, or a bone of a figure.
struct NamedEntry {
    std::string name;
    CSceneObject *object = nullptr; // the object, or the figure the bone belongs to
    bool isBone = false;
    std::int32_t boneId = 0; // the bone's id, when isBone
};

// Every object in the document's order; with bones (Bones mode), then the bones of the selected
// figure in its skeleton's order, the default bone included.
std::vector<NamedEntry> NamedEntries(CVorpelanDoc &document, bool withBones);

// Selects the chosen entries as a rectangle over them would: the selection before goes unless
// add is set (Shift). A chosen bone becomes its figure's selected bone (one a figure; the last
// chosen wins) and keeps its figure selected. The views show the new selection.
void SelectNamed(CVorpelanDoc &document, const std::vector<NamedEntry> &chosen, bool add);

} // namespace doc
