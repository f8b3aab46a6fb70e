// An object's placement and colour as one value: what Move, Rotate and the Properties dialog change.
#pragma once

#include "scene/SceneTypes.h"

class CSceneObject;

namespace doc {

struct ObjectPlacement {
    Vector3 position;
    Vector3 angles; // degrees
    Vector3 color;
};

bool operator==(const ObjectPlacement &a, const ObjectPlacement &b);
inline bool operator!=(const ObjectPlacement &a, const ObjectPlacement &b) { return !(a == b); }

// A figure is placed by its root bone; its position and angles only carry the root through a drag.
ObjectPlacement ReadPlacement(CSceneObject &object);
// A figure's bone matrices are computed afresh for its new root.
void ApplyPlacement(CSceneObject &object, const ObjectPlacement &placement);

} // namespace doc
