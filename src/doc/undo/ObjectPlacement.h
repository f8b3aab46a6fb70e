// An object's name, placement, colour and MD2 frame choice as one value: what Move, Rotate and the Properties dialog
// change.
#pragma once

#include "mesh/Model.h"
#include "scene/Light.h"
#include "scene/SceneTypes.h"

#include <cstdint>
#include <string>

class CSceneObject;

namespace doc {

struct ObjectPlacement {
    std::string name;
    Vector3 position;
    Vector3 angles; // degrees
    Vector3 color;
    // Models and figures: the MD2 frame shown (a keyframe holds it), and whether playback steps
    // on through the MD2's frames from it (the object's own setting, in no keyframe).
    std::int32_t md2Frame = CModel::kViewMd2Frame;
    bool followMd2Frames = false;
    // Lights: their kind, strength and switch.
    CLight::Type lightType = CLight::Type::Point;
    float intensity = 1.0f;
    bool lightOn = true;
};

bool operator==(const ObjectPlacement &a, const ObjectPlacement &b);
inline bool operator!=(const ObjectPlacement &a, const ObjectPlacement &b) { return !(a == b); }

// A figure is placed by its root bone; its position and angles only carry the root through a drag.
ObjectPlacement ReadPlacement(CSceneObject &object);
// A figure's bone matrices are computed afresh for its new root.
void ApplyPlacement(CSceneObject &object, const ObjectPlacement &placement);

} // namespace doc
