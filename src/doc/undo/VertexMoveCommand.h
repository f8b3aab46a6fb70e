// Undo step for a vertex drag: each moved vertex of each object, before and after.
#pragma once

#include "doc/undo/ChangeValueCommand.h"
#include "scene/SceneTypes.h"

#include <cstdint>

class CSceneObject;

namespace doc {

struct VertexChange {
    CSceneObject *object; // a link; the document or a later step owns it
    std::int32_t index;   // only the vertices that moved
    Vector3 before;
    Vector3 after;
};

class CVertexMoveCommand : public CChangeValueCommand<VertexChange> {
public:
    using CChangeValueCommand::CChangeValueCommand;

protected:
    void SetValue(const VertexChange &change, const Vector3 &value) override;
};

} // namespace doc
