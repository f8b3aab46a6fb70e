// MD2 reader: the whole file in memory, every count and index checked before it is trusted.
#include "mesh/Mesh.h"

#include "fw/core/FileIO.h"
#include "mesh/LittleEndian.h"
#include "mesh/Md2Format.h"
#include "mesh/Md2FrameDecode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Where each section starts and how big it is, once the header's counts proved consistent.
struct Md2Layout {
    // ReadLayout leaves no negative count when it reports no fault, so the loops up to these
    // counts and the casts to std::size_t below need no further check.
    std::int32_t skinCount, vertexCount, texCoordCount, triangleCount, frameCount;
    std::size_t skinOffset, texCoordOffset, triangleOffset, frameOffset, frameRecordSize;
};

// For counts, not indices: a value equal to limit passes, as a section may be filled to its
// maximum.
bool InRange(std::int32_t value, std::int32_t limit) { return value >= 0 && value <= limit; }

// Reads the header and places the sections back to back; the reason when a count is out of its
// limits or the file is too short for what its counts announce, else empty.
std::string ReadLayout(const CLittleEndianBytes &bytes, Md2Layout &layout) {
    // The counts are read from inside the header, so its full length has to be there before the
    // first of them is fetched.
    if (!bytes.Has(0, md2::kHeaderSize))
        return "it is too short for a model's header";
    layout.skinCount = bytes.I32(md2::kSkinCountOffset);
    layout.vertexCount = bytes.I32(md2::kVertexCountOffset);
    layout.texCoordCount = bytes.I32(md2::kTexCoordCountOffset);
    layout.triangleCount = bytes.I32(md2::kTriangleCountOffset);
    layout.frameCount = bytes.I32(md2::kFrameCountOffset);
    // Triangles and frames have no fixed maximum here; takeSection bounds them by the bytes that
    // are present.
    if (!InRange(layout.skinCount, md2::kMaxSkins) || !InRange(layout.vertexCount, md2::kMaxVertices) ||
        !InRange(layout.texCoordCount, md2::kMaxTexCoords) || layout.triangleCount < 0 || layout.frameCount < 0)
        return "a count in its header is out of range";

    // Offsets and lengths are summed in 64 bits, so a large count times its record size reaches
    // the length check whole even where std::size_t has 32 bits.
    std::uint64_t offset = md2::kHeaderSize;
    // Claims the next length bytes: start is written and offset moved on only when they fit, so
    // each section begins where the one before it ended.
    const auto takeSection = [&](std::uint64_t length, std::size_t &start) {
        if (!bytes.Has(offset, length))
            return false;
        start = static_cast<std::size_t>(offset);
        offset += length;
        return true;
    };
    // Computed only after vertexCount passed its range check, as a negative count would spoil the
    // size. At four bytes a vertex, 100 vertices add 400 bytes to the frame's header.
    layout.frameRecordSize = md2::kFrameHeaderSize + md2::kPackedVertexSize * layout.vertexCount;
    // The order of these calls is the order of the sections in the file. The first one that does
    // not fit stops the rest, whose offsets then keep the values the caller gave them.
    const bool fits = takeSection(std::uint64_t(layout.skinCount) * md2::kSkinNameSize, layout.skinOffset) &&
                      takeSection(std::uint64_t(layout.texCoordCount) * md2::kTexCoordSize, layout.texCoordOffset) &&
                      takeSection(std::uint64_t(layout.triangleCount) * md2::kTriangleSize, layout.triangleOffset) &&
                      takeSection(std::uint64_t(layout.frameCount) * layout.frameRecordSize, layout.frameOffset);
    return fits ? std::string() : "it ends before the sections its header announces";
}

// Every triangle must name vertices and texture coordinates that exist.
bool IndicesInRange(const CLittleEndianBytes &bytes, const Md2Layout &layout) {
    // Needs a layout that ReadLayout accepted, since that proved every triangle record to lie
    // within the bytes.
    for (std::int32_t n = 0; n < layout.triangleCount; ++n) {
        const std::size_t record = layout.triangleOffset + n * md2::kTriangleSize;
        for (int k = 0; k < md2::kCornersPerTriangle; ++k) {
            const std::int32_t vertex = bytes.I16(record + md2::kTriangleVertexOffset + k * md2::kIndexSize);
            const std::int32_t texCoord = bytes.I16(record + md2::kTriangleTexCoordOffset + k * md2::kIndexSize);
            // An index equal to its count is already out: of 10 vertices the last is 9.
            // ReadTriangle and the model's drawing use these indices without testing them again.
            if (vertex < 0 || vertex >= layout.vertexCount || texCoord < 0 || texCoord >= layout.texCoordCount)
                return false;
        }
    }
    return true;
}

// Every frame's scale and translate must be finite numbers, or its vertices would be no positions.
bool FramesFinite(const CLittleEndianBytes &bytes, const Md2Layout &layout, std::int32_t &badFrame) {
    // badFrame is written only when the answer is false; a file without frames passes.
    for (std::int32_t n = 0; n < layout.frameCount; ++n) {
        const std::size_t record = layout.frameOffset + n * layout.frameRecordSize;
        for (int axis = 0; axis < 3; ++axis) {
            if (!std::isfinite(bytes.F32(record + md2::kFrameScaleOffset + axis * md2::kFloatSize)) ||
                !std::isfinite(bytes.F32(record + md2::kFrameTranslateOffset + axis * md2::kFloatSize))) {
                badFrame = n;
                return false;
            }
        }
    }
    return true;
}

// The index must have passed IndicesInRange; it is not tested here.
MeshTexel TexCoordAt(const CLittleEndianBytes &bytes, const Md2Layout &layout, std::int32_t index) {
    const std::size_t pair = layout.texCoordOffset + index * md2::kTexCoordSize;
    return MeshTexel{bytes.I16(pair + md2::kTexCoordSOffset), bytes.I16(pair + md2::kTexCoordTOffset)};
}

void ReadTriangle(const CLittleEndianBytes &bytes, const Md2Layout &layout, std::int32_t n, MeshTriangle &out) {
    const std::size_t record = layout.triangleOffset + n * md2::kTriangleSize;
    // Entry k takes the file's corner 2 - k: the winding is reversed, texels travel along.
    for (int k = 0; k < md2::kCornersPerTriangle; ++k) {
        // For k = 0, 1, 2 this gives 2, 1, 0, so a triangle stored as vertices 10, 11, 12 becomes
        // 12, 11, 10.
        const int corner = md2::kCornersPerTriangle - 1 - k;
        out.vertex[k] = bytes.I16(record + md2::kTriangleVertexOffset + corner * md2::kIndexSize);
        const std::int32_t texCoord = bytes.I16(record + md2::kTriangleTexCoordOffset + corner * md2::kIndexSize);
        // The texel is stored by value, so the file's table of texture coordinates is not needed
        // once the triangles are read.
        out.texel[k] = TexCoordAt(bytes, layout, texCoord);
    }
}

std::string SkinNameAt(const CLittleEndianBytes &bytes, const Md2Layout &layout, std::int32_t n) {
    const char *name = reinterpret_cast<const char *>(bytes.At(layout.skinOffset + n * md2::kSkinNameSize));
    // A name that fills its whole field has no NUL; the bounded length keeps the read from running
    // on into the next record.
    return std::string(name, strnlen(name, md2::kSkinNameSize));
}

void ReadFrame(const CLittleEndianBytes &bytes, const Md2Layout &layout, std::int32_t n, mesh::FrameDecoder decoder,
               Vector3 *out) {
    const std::size_t record = layout.frameOffset + n * layout.frameRecordSize;
    float scale[3], translate[3];
    for (int axis = 0; axis < 3; ++axis) {
        scale[axis] = bytes.F32(record + md2::kFrameScaleOffset + axis * md2::kFloatSize);
        translate[axis] = bytes.F32(record + md2::kFrameTranslateOffset + axis * md2::kFloatSize);
    }
    // Each packed byte becomes byte * scale + translate: with scale 0.5 and translate -10, byte 40
    // gives 10. The vertices follow the frame's header directly, and out must have room for
    // layout.vertexCount positions.
    mesh::DecodeFrame(decoder, bytes.At(record + md2::kFrameHeaderSize), layout.vertexCount, scale, translate, out);
}

} // namespace

namespace mesh {

std::unique_ptr<MeshData> MeshData::WithRoomFor(std::int32_t frameCount, std::int32_t vertexCount,
                                                std::int32_t triangleCount) {
    std::unique_ptr<MeshData> data(new (std::nothrow) MeshData);
    // Negative counts are refused before the casts below, which would turn them into huge sizes.
    if (!data || frameCount < 0 || vertexCount < 0 || triangleCount < 0)
        return nullptr;
    const std::size_t frameVertices = static_cast<std::size_t>(vertexCount);
    data->triangles.reset(new (std::nothrow) MeshTriangle[static_cast<std::size_t>(triangleCount)]);
    data->frames.reset(new (std::nothrow) Vector3 *[static_cast<std::size_t>(frameCount)]);
    data->frameStore.reset(new (std::nothrow) Vector3[static_cast<std::size_t>(frameCount) * frameVertices]);
    // Only a failed allocation gives null: new of zero elements still returns a pointer, so a mesh
    // with no frames or triangles is not mistaken for lack of memory.
    if (!data->triangles || !data->frames || !data->frameStore)
        return nullptr;
    // With 100 vertices a frame, frames 0, 1 and 2 start at elements 0, 100 and 200 of the block.
    for (std::int32_t i = 0; i < frameCount; ++i)
        data->frames[i] = data->frameStore.get() + i * frameVertices;
    data->frameCount = frameCount;
    data->vertexCount = vertexCount;
    data->triangleCount = triangleCount;
    return data;
}

} // namespace mesh

CMesh::CMesh() : frameCount(0), vertexCount(0), triangleCount(0), skinWidth(0), skinHeight(0) {}

CMesh::~CMesh() = default;

// Gives up only this mesh's share; the data lives on while another mesh or a kept copy holds it.
// As the counts stay, callers must test the pointers, not the counts, before reading frames or
// triangles.
std::int32_t CMesh::Free() {
    data.reset();
    frames = nullptr;
    triangles = nullptr;
    return 1;
}

void CMesh::Clear() {
    Free();
    frameCount = 0;
    vertexCount = 0;
    triangleCount = 0;
    skinNames.clear();
    skinWidth = 0;
    skinHeight = 0;
    texelScale = 0;
}

// The pointer is taken by value, so it keeps the data alive while Clear drops the mesh's own
// share, even when both are the same data.
void CMesh::Show(std::shared_ptr<const mesh::MeshData> shown) {
    Clear();
    if (!shown)
        return;
    // shown is empty after the move, so everything below is read through data. The raw pointers
    // stay valid as long as data holds its share.
    data = std::move(shown);
    triangles = data->triangles.get();
    frames = data->frames.get();
    frameCount = data->frameCount;
    vertexCount = data->vertexCount;
    triangleCount = data->triangleCount;
    skinNames = data->skinNames;
    texelScale = data->texelScale;
    skinWidth = data->skinWidth;
    skinHeight = data->skinHeight;
}

bool CMesh::SetOneFrame(const std::vector<Vector3> &positions, const std::vector<MeshTriangle> &corners,
                        std::int32_t scale) {
    return SetFrames(positions, 1, corners, scale);
}

bool CMesh::SetFrames(const std::vector<Vector3> &positions, std::int32_t count,
                      const std::vector<MeshTriangle> &corners, std::int32_t scale) {
    Clear();
    const std::size_t givenFrames = static_cast<std::size_t>(std::max(count, 0));
    // 600 positions in 3 frames make 200 each. With 601 the division still gives 200, but 200 * 3
    // is not 601, so the call is refused; so are positions given with a count of 0.
    const std::size_t perFrame = givenFrames > 0 ? positions.size() / givenFrames : 0;
    if (count < 0 || perFrame * givenFrames != positions.size() || perFrame > static_cast<std::size_t>(INT32_MAX) ||
        corners.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    std::unique_ptr<mesh::MeshData> made = mesh::MeshData::WithRoomFor(count, static_cast<std::int32_t>(perFrame),
                                                                       static_cast<std::int32_t>(corners.size()));
    if (!made)
        return false;
    // Vertex indices are copied as given, so the caller must keep them below the number of
    // vertices per frame.
    std::copy(corners.begin(), corners.end(), made->triangles.get());
    // One copy fills every frame, as positions come back to back just as frameStore holds them,
    // and the frame pointers are already set.
    std::copy(positions.begin(), positions.end(), made->frameStore.get());
    // When above 0, the model divides texels by this instead of the skin's size: texel 512 at
    // scale 1024 is 0.5 of the texture.
    made->texelScale = scale;
    Show(std::move(made));
    return true;
}

std::int32_t CMesh::Load(const std::string &path) { return Read(path).Refused() ? 0 : 1; }

std::int32_t CMesh::LoadFromMemory(const std::uint8_t *data, std::size_t size) {
    return ReadFromMemory(data, size).Refused() ? 0 : 1;
}

scene::ReadResult CMesh::Read(const std::string &path) {
    // Emptied first, so a file that cannot be read leaves no earlier mesh showing.
    Clear();
    fw::FileBytes file;
    switch (fw::ReadWholeFile(path, file)) {
    case fw::FileReadResult::Ok:
        // The file's bytes may go when this returns, because the mesh keeps only decoded copies.
        return ReadFromMemory(file.data(), file.size());
    case fw::FileReadResult::OpenFailed:
        return scene::ReadResult::RefusedBecause("it cannot be opened");
    case fw::FileReadResult::OutOfMemory:
        return scene::ReadResult::RefusedBecause("there is not enough memory to read it");
    case fw::FileReadResult::ReadFailed:
        break;
    }
    return scene::ReadResult::RefusedBecause("it cannot be read to its end");
}

scene::ReadResult CMesh::ReadFromMemory(const std::uint8_t *data, std::size_t size) {
    Clear();
    if (!data)
        return scene::ReadResult::RefusedBecause("it holds no data");
    const CLittleEndianBytes bytes(data, size);
    Md2Layout layout{}; // a refused header leaves no field unset
    // The checks build on one another: the layout proves the sections present, and only then may
    // the triangle indices and frame headers be read from them.
    const std::string layoutFault = ReadLayout(bytes, layout);
    if (!layoutFault.empty())
        return scene::ReadResult::RefusedBecause(layoutFault);
    if (!IndicesInRange(bytes, layout))
        return scene::ReadResult::RefusedBecause("a triangle names a vertex or texture coordinate that does not exist");
    std::int32_t badFrame = 0;
    if (!FramesFinite(bytes, layout, badFrame))
        return scene::ReadResult::RefusedBecause("frame " + std::to_string(badFrame) +
                                                 " has a scale or translation that is not a finite number");

    // Memory is asked for only after the file proved long enough for its counts, so a short file
    // announcing huge counts is refused before it costs an allocation.
    std::unique_ptr<mesh::MeshData> made =
        mesh::MeshData::WithRoomFor(layout.frameCount, layout.vertexCount, layout.triangleCount);
    if (!made)
        return scene::ReadResult::RefusedBecause("there is not enough memory for its frames");
    for (std::int32_t n = 0; n < layout.triangleCount; ++n)
        ReadTriangle(bytes, layout, n, made->triangles[n]);
    // Chosen once for all frames; the choice affects speed only, since every decoder gives the
    // same floats.
    const mesh::FrameDecoder decoder = mesh::FastestFrameDecoder();
    for (std::int32_t n = 0; n < layout.frameCount; ++n)
        ReadFrame(bytes, layout, n, decoder, made->frames[n]);
    for (std::int32_t n = 0; n < layout.skinCount; ++n)
        made->skinNames.push_back(SkinNameAt(bytes, layout, n));
    made->skinWidth = bytes.I32(md2::kSkinWidthOffset);
    made->skinHeight = bytes.I32(md2::kSkinHeightOffset);
    // The mesh stays empty until this point and takes the data only when it is complete.
    // texelScale was left at 0, which marks the texels as skin pixels.
    Show(std::move(made));
    return {};
}
