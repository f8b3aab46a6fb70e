// libFuzzer target: any bytes as an MD2 file image; the reader must refuse or load, never crash.
#include "mesh/Mesh.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    CMesh mesh;
    if (mesh.LoadFromMemory(data, size) == 1 && mesh.frameCount > 0 && mesh.vertexCount > 0)
        for (std::int32_t n = 0; n < mesh.triangleCount; ++n)
            for (std::int32_t index : mesh.triangles[n].vertex)
                if (index < 0 || index >= mesh.vertexCount)
                    __builtin_trap();
    return 0;
}
