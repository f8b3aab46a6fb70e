// Giving selected vertices to a bone, and showing which vertices a bone owns.
#include "skeleton/Figure.h"

#include "fw/core/Messages.h"
#include "fw/core/Text.h"

#include <algorithm>

namespace {

// Both entry points look a bone up by name and then work by its id, so bones sharing an id act as
// one. Assigning walks the whole tree and rewrites the weights of the selected vertices; showing
// goes the other way, replacing the vertex selection with the vertices the bone has weight on and
// listing their indices. Neither does anything when the name is not found.
constexpr int kIndicesPerLine = 8;
// The list stops once more than this many indices are in it.
constexpr int kMaxListedIndices = 300;
const char *const kMoreIndices = "...and more";

// A weight list may be shorter than the mesh; a vertex past its end counts as free.
float WeightOf(const CBone &bone, std::size_t vertex) {
    return vertex < bone.weights.size() ? bone.weights[vertex] : CBone::kFreeWeight;
}

// Loops over siblings and recurses into children. Unselected vertices keep their weights, and a
// list is never grown to reach a selected vertex beyond its end.
void AssignInSubtree(CBone *bone, std::int32_t target, const std::int32_t *selected, std::size_t count) {
    for (; bone; bone = bone->sibling) {
        const std::size_t end = std::min(count, bone->weights.size());
        for (std::size_t i = 0; i < end; ++i)
            if (selected[i])
                bone->weights[i] = bone->id == target ? CBone::kOwnedWeight : CBone::kFreeWeight;
        AssignInSubtree(bone->child, target, selected, count);
    }
}

} // namespace

void CFigure::AssignSelectedVertices(const std::string &name) {
    const CBone *named = skeleton.FindBoneByName(name, &skeleton.root);
    if (!named || !vertexSelected)
        return;
    AssignInSubtree(&skeleton.root, named->id, vertexSelected.get(),
                    static_cast<std::size_t>(std::max<std::int32_t>(GetVertexCount(), 0)));
}

void CFigure::ShowAssignment(const std::string &name) {
    const CBone *named = skeleton.FindBoneByName(name, &skeleton.root);
    if (!named)
        return;
    // The first bone with that id in search order speaks for all that carry it.
    const CBone *bone = skeleton.FindBoneById(named->id, &skeleton.root);
    if (!bone)
        return;
    const std::size_t count = static_cast<std::size_t>(std::max<std::int32_t>(GetVertexCount(), 0));
    if (vertexSelected)
        for (std::size_t i = 0; i < count; ++i)
            vertexSelected[i] = WeightOf(*bone, i) > 0.0f ? 1 : 0;
    SetSelected(1);

    std::string text = bone->name + "\n";
    int listed = 0;
    for (std::size_t j = 0; j < count; ++j) {
        if (!(WeightOf(*bone, j) > 0.0f))
            continue;
        text += fw::Format("%d", static_cast<int>(j)) + " ";
        ++listed;
        if (listed % kIndicesPerLine == 0)
            text += "\n";
        // Tested after the append, so the 301st index is still listed before the list is cut.
        if (listed > kMaxListedIndices) {
            text += kMoreIndices;
            break;
        }
    }
    fw::MessageBox(text, fw::kMbOk);
}
