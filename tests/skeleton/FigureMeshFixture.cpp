// Meshes built in memory for the figure tests, held as the mesh reader holds them.
#include "FigureMeshFixture.h"

namespace figuretest {

void FillMesh(CMesh &mesh, const std::vector<std::vector<Vector3>> &frames,
              const std::vector<MeshTriangle> &triangles) {
    std::vector<Vector3> positions;
    for (const std::vector<Vector3> &frame : frames)
        positions.insert(positions.end(), frame.begin(), frame.end());
    mesh.SetFrames(positions, static_cast<std::int32_t>(frames.size()), triangles, 0);
}

std::vector<Vector3> NumberedVertices(int n) {
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i)
        out.push_back({static_cast<float>(i), 2.0f * i, 3.0f * i});
    return out;
}

} // namespace figuretest
