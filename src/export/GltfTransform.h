// Node transforms for glTF: a turn-and-move matrix as translation and rotation, and a transform as a matrix.
#pragma once

#include "export/GltfScene.h"
#include "scene/SceneTypes.h"

#include <array>

// Column-major, as glTF stores matrices.
using GltfMatrix = std::array<double, 16>;

// The translation and unit rotation of a matrix made of turns and moves only; scale stays 1.
GltfTransform RigidTransform(const Matrix4 &matrix);
// translation · rotation · scale as one matrix.
GltfMatrix TransformMatrix(const GltfTransform &transform);
GltfMatrix MultiplyGltfMatrices(const GltfMatrix &a, const GltfMatrix &b);
std::array<double, 3> TransformGltfPoint(const GltfMatrix &matrix, const std::array<double, 3> &point);
// The turn q applied to v.
std::array<double, 3> RotateVector(const anim::Quaternion &q, const std::array<double, 3> &v);
