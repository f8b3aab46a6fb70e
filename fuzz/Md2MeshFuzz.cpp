// libFuzzer target: any bytes as an MD2 file image; the mesh loads consistently or is refused, never crashes.
#include "mesh/Mesh.h"

#include <cstddef>
#include <cstdint>

namespace {

// What the model object relies on after a successful load: every frame there, every index inside a frame.
bool MeshIsConsistent(const CMesh &mesh) {
    if (mesh.frameCount < 0 || mesh.vertexCount < 0 || mesh.triangleCount < 0)
        return false;
    if ((mesh.frameCount > 0 && !mesh.frames) || (mesh.triangleCount > 0 && !mesh.triangles))
        return false;
    volatile float sink = 0.0f;
    for (std::int32_t f = 0; f < mesh.frameCount; ++f) {
        if (mesh.vertexCount > 0 && !mesh.frames[f])
            return false;
        // Touch the last vertex so that a frame array shorter than vertexCount shows up under ASan.
        if (mesh.vertexCount > 0)
            sink = sink + mesh.frames[f][mesh.vertexCount - 1].x;
    }
    for (std::int32_t n = 0; n < mesh.triangleCount; ++n)
        for (std::int32_t index : mesh.triangles[n].vertex)
            if (index < 0 || index >= mesh.vertexCount)
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    CMesh mesh;
    if (mesh.LoadFromMemory(data, size) == 1 && !MeshIsConsistent(mesh))
        __builtin_trap();
    return 0;
}
