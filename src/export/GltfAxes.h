// The scene's axes and units as glTF's: Quake's z-up frame (x forward, y left) turned y-up, scaled to metres.
#pragma once

#include "anim/Quaternion.h"
#include "scene/SceneTypes.h"

#include <array>

// glTF's +z (forward) is the scene's +x, its +x (left) the scene's +y, its +y (up) the scene's +z:
// a turn, so every transform keeps its handedness and a triangle its winding.
class GltfAxes {
public:
    using Vec = std::array<double, 3>;

    explicit GltfAxes(double metresPerUnit) : metresPerUnit(metresPerUnit) {}

    // A position in scene units as glTF's in metres, and back.
    Vec Point(const Vec &scene) const;
    Vec ScenePoint(const Vec &gltf) const;
    // A direction or a per-axis scale: the axes alone.
    static Vec Direction(const Vec &scene);
    static Vec SceneDirection(const Vec &gltf);
    // A turn of the scene's frame as the same turn in glTF's.
    static anim::Quaternion Turn(const anim::Quaternion &scene);
    // A map of scene points made of turns, moves and scales as the same map of glTF's points,
    // column-major.
    std::array<double, 16> Map(const Matrix4 &scene) const;

private:
    double metresPerUnit;
};
