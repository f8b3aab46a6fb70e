// Undo step for a vertex drag: the moved vertices of each object, before and after.
#pragma once

#include "doc/undo/SceneCommand.h"
#include "scene/SceneTypes.h"

#include <cstdint>
#include <vector>

class CSceneObject;

namespace doc {

struct VertexChange {
    std::int32_t index;
    Vector3 before;
    Vector3 after;
};

struct ObjectVertexChanges {
    CSceneObject *object; // a link; the document or a later step owns it
    std::vector<VertexChange> vertices; // only the vertices that moved
};

class CVertexMoveCommand : public CSceneCommand {
public:
    CVertexMoveCommand(CVorpelanDoc &document, const std::string &name, std::vector<ObjectVertexChanges> changes);
    const std::vector<ObjectVertexChanges> &Changes() const { return changes; }

protected:
    void Apply(bool forward) override;

private:
    std::vector<ObjectVertexChanges> changes;
};

} // namespace doc
