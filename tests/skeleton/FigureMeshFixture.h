// Test helper: fills a figure's mesh with frames and triangles given in the test.
#pragma once

#include "mesh/Mesh.h"

#include <vector>

namespace figuretest {

// Frames must all hold the same number of vertices; the mesh holds copies.
void FillMesh(CMesh &mesh, const std::vector<std::vector<Vector3>> &frames,
              const std::vector<MeshTriangle> &triangles = {});

// n vertices (i, 2i, 3i) in one frame.
std::vector<Vector3> NumberedVertices(int n);

} // namespace figuretest
