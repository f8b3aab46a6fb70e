// Vertex step: the working vertices that a drag moved, set back or again.
#include "doc/undo/VertexMoveCommand.h"

#include "scene/SceneObject.h"

#include <utility>

namespace doc {

CVertexMoveCommand::CVertexMoveCommand(CVorpelanDoc &document, const std::string &name,
                                       std::vector<ObjectVertexChanges> changes)
    : CSceneCommand(document, name), changes(std::move(changes)) {}

void CVertexMoveCommand::Apply(bool forward) {
    for (const ObjectVertexChanges &object : changes) {
        // The buffer exists since the drag; its size is the mesh's, which no step changes.
        if (!object.object->vertices)
            continue;
        const std::int32_t count = object.object->GetVertexCount();
        for (const VertexChange &change : object.vertices)
            if (change.index >= 0 && change.index < count)
                object.object->vertices[change.index] = forward ? change.after : change.before;
    }
}

} // namespace doc
