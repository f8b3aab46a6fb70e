// Vertex step: the working vertices that a drag moved, set back or again.
#include "doc/undo/VertexMoveCommand.h"

#include "scene/SceneObject.h"

namespace doc {

void CVertexMoveCommand::SetValue(const VertexChange &change, const Vector3 &value) {
    // The buffer exists since the drag; its size is the mesh's, which no step changes.
    CSceneObject &object = *change.object;
    if (object.vertices && change.index >= 0 && change.index < object.GetVertexCount())
        object.vertices[change.index] = value;
}

} // namespace doc
