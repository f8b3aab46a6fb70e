// Per-vertex normals of a mesh's triangles, smoothed across the triangles that share a vertex.
#pragma once

#include "mesh/Mesh.h"

#include <cstdint>

namespace mesh {

// The normal a vertex gets when no triangle of any area uses it: scene z, up on the screen.
constexpr Vector3 kLoneVertexNormal = {0.0f, 0.0f, 1.0f};

// normals[i] = the unit sum of the face normals of every triangle using vertex i, each weighted
// by its area (larger faces lead, slivers barely count). Front faces are the counter-clockwise
// ones as drawn (the corners' order in MeshTriangle), so the normals point out of them. A triangle
// naming a vertex outside vertexCount is left out.
void ComputeVertexNormals(const MeshTriangle *triangles, std::int32_t triangleCount, const Vector3 *positions,
                          std::int32_t vertexCount, Vector3 *normals);

} // namespace mesh
