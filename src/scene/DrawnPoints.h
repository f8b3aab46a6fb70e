// Where an object's points are in the scene: its picking draw read back in scene coordinates.
#pragma once

#include "scene/EditContext.h"

#include <cstdint>
#include <vector>

class CSceneObject;

namespace scene {

// Points farther than this from the scene origin along any axis are not seen.
constexpr float kDrawnPointsReach = 4096.0f;

struct DrawnPoint {
    std::int32_t marker; // the vertex index the object passed before the point, -1 for none
    Vector3 at;          // scene coordinates: those of an identity model-view
};

// The points object draws while picking (each vertex after its marker), as they are placed,
// posed and deformed now; the GL state and the caller's selection mode come back as they were.
std::vector<DrawnPoint> DrawnScenePoints(CSceneObject &object, EditContext *ctx);

// Centre of the box around points and the radius of the sphere about it that holds them;
// false for no points.
bool BoundingSphere(const std::vector<Vector3> &points, Vector3 &centre, float &radius);

} // namespace scene
