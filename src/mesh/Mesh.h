// MD2 mesh in memory: every frame decompressed to floats, triangles with their corners' texels, shareable.
#pragma once

#include "fw/core/Object.h"
#include "mesh/MeshData.h"
#include "scene/ReadResult.h"
#include "scene/SceneTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMesh : public CObject {
public:
    CMesh();
    ~CMesh() override;
    CMesh(const CMesh &) = delete;
    CMesh &operator=(const CMesh &) = delete;

    // 1 when the MD2 file was read; 0 for a missing or refused file, which leaves the mesh empty.
    std::int32_t Load(const std::string &path);
    // The same from a file image already in memory.
    std::int32_t LoadFromMemory(const std::uint8_t *data, std::size_t size);
    // Load and LoadFromMemory with the reason of a refusal.
    scene::ReadResult Read(const std::string &path);
    scene::ReadResult ReadFromMemory(const std::uint8_t *data, std::size_t size);
    // Lets go of the frames and triangles; the counts keep their values. Returns 1.
    std::int32_t Free();
    // One frame of positions with its triangles, replacing what the mesh held: a mesh another
    // reader made (an imported one). Its texels count texelScale to a whole texture. False, with
    // the mesh left empty, when memory ran out.
    bool SetOneFrame(const std::vector<Vector3> &positions, const std::vector<MeshTriangle> &corners,
                     std::int32_t texelScale);
    // The same for frameCount frames given back to back, each of positions.size() / frameCount vertices.
    bool SetFrames(const std::vector<Vector3> &positions, std::int32_t frameCount,
                   const std::vector<MeshTriangle> &corners, std::int32_t texelScale);

    // Shows data read before (another mesh's, or a file's kept copy) in place of what the mesh
    // held, without copying it; null leaves the mesh empty.
    void Show(std::shared_ptr<const mesh::MeshData> data);
    // What the mesh shows, shared with every mesh showing the same; null when empty.
    const std::shared_ptr<const mesh::MeshData> &Data() const { return data; }

    // The fields below show the data; only the calls above change them. Frames and triangles
    // are read-only, as other meshes may show them too.
    const MeshTriangle *triangles = nullptr; // triangleCount entries
    const Vector3 *const *frames = nullptr;  // frameCount pointers, each to vertexCount positions
    std::int32_t frameCount;
    std::int32_t vertexCount;
    std::int32_t triangleCount;
    // The skin names of the file's header, each up to its first NUL (paths as the model's
    // author had them); empty after a refused load.
    std::vector<std::string> skinNames;
    // Texels per whole texture along each axis for a mesh whose texture coordinates are
    // fractions of its image (an imported one); 0 for an MD2's, whose texels are skin pixels.
    std::int32_t texelScale = 0;
    // The skin size the header gives, which the texture coordinates were made for (0 when none
    // was loaded); the editor divides by the skin file's own size, the export scales from this.
    std::int32_t skinWidth;
    std::int32_t skinHeight;

private:
    void Clear();

    std::shared_ptr<const mesh::MeshData> data;
};
