// What a mesh file holds once read: frames, triangles and header facts, shared by every mesh shown from it.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Texel coordinates in skin pixels; divided by the skin size only when drawing.
struct MeshTexel {
    std::int32_t s, t;
};

// Corners in the reverse of the file's order (entry 0 is the file's corner 2), texels alongside.
struct MeshTriangle {
    static constexpr int kCorners = 3;
    std::int32_t vertex[kCorners];
    MeshTexel texel[kCorners];
};

namespace mesh {

// Made whole by a reader and never changed afterwards, so that any number of objects can show
// one without a copy; what an object edits lives in its own working vertices.
struct MeshData {
    std::unique_ptr<MeshTriangle[]> triangles; // triangleCount entries
    std::unique_ptr<Vector3 *[]> frames;       // frameCount pointers into frameStore
    // All frames in one block, frame i from frameStore + i * vertexCount: one allocation per read.
    std::unique_ptr<Vector3[]> frameStore;
    std::int32_t frameCount = 0;
    std::int32_t vertexCount = 0;
    std::int32_t triangleCount = 0;
    std::vector<std::string> skinNames;
    std::int32_t texelScale = 0;
    std::int32_t skinWidth = 0;
    std::int32_t skinHeight = 0;

    // Room for frameCount frames of vertexCount vertices and for triangleCount triangles, with
    // the counts set; null when memory ran out.
    static std::unique_ptr<MeshData> WithRoomFor(std::int32_t frameCount, std::int32_t vertexCount,
                                                 std::int32_t triangleCount);
};

} // namespace mesh
