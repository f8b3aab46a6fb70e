// Smoothed vertex normals: face normals summed at their corners, then scaled to unit length.
#include "mesh/VertexNormals.h"

#include "scene/VectorMath.h"

#include <algorithm>

namespace mesh {

namespace {

// Builds one normal per vertex in the caller's normals array, which also holds the running sums.
// ComputeVertexNormals clears the array, adds each accepted triangle's unscaled cross product to
// its three corners, then normalizes each sum. InRange screens a triangle first, because its
// indices address both positions and normals.
bool InRange(const MeshTriangle &triangle, std::int32_t vertexCount) {
    for (std::int32_t index : triangle.vertex)
        if (index < 0 || index >= vertexCount)
            return false;
    return true;
}

} // namespace

void ComputeVertexNormals(const MeshTriangle *triangles, std::int32_t triangleCount, const Vector3 *positions,
                          std::int32_t vertexCount, Vector3 *normals) {
    if (vertexCount <= 0)
        return;
    // The loop below only adds, so old contents would leak into the result; this also means
    // normals must not overlap positions.
    std::fill(normals, normals + vertexCount, Vector3{0.0f, 0.0f, 0.0f});
    for (std::int32_t n = 0; n < triangleCount; ++n) {
        const MeshTriangle &triangle = triangles[n];
        if (!InRange(triangle, vertexCount))
            continue;
        const Vector3 &a = positions[triangle.vertex[0]];
        const Vector3 &b = positions[triangle.vertex[1]];
        const Vector3 &c = positions[triangle.vertex[2]];
        const Vector3 ab = {b.x - a.x, b.y - a.y, b.z - a.z};
        // With a = (0,0,0), b = (2,0,0) and c = (0,2,0), ab x ac is (0,0,4): length 4 for an area
        // of 2. Swapping b and c would flip the sign.
        const Vector3 ac = {c.x - a.x, c.y - a.y, c.z - a.z};
        // The cross product's length is twice the area: the weighting comes for free.
        const Vector3 face = {ab.y * ac.z - ab.z * ac.y, ab.z * ac.x - ab.x * ac.z, ab.x * ac.y - ab.y * ac.x};
        // Adding the face before any scaling keeps its weight. A triangle naming one vertex twice
        // has a zero cross product and adds nothing.
        for (std::int32_t index : triangle.vertex) {
            Vector3 &sum = normals[index];
            sum.x += face.x;
            sum.y += face.y;
            sum.z += face.z;
        }
    }
    // A zero sum has no direction to scale. It is left by unused vertices, by flat triangles, and
    // by faces that cancel out, such as (0,0,4) and (0,0,-4).
    for (std::int32_t i = 0; i < vertexCount; ++i)
        if (Normalize(normals[i]) == 0.0f)
            normals[i] = kLoneVertexNormal;
}

} // namespace mesh
