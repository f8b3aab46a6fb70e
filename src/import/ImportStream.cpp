// Writing and checking the child process's compact form: every count against the bytes that remain.
#include "import/ImportStream.h"

#include "export/ByteWriter.h"
#include "mesh/LittleEndian.h"

#include <cmath>
#include <cstring>

namespace import {

namespace {

constexpr std::size_t kU32 = 4;
constexpr std::size_t kBytesPerTexel = 4;
constexpr std::size_t kFloatsPerPosition = 3;
constexpr std::size_t kFloatsPerTexCoord = 2;
constexpr std::size_t kCorners = 3;
// The fewest bytes an image and a mesh take: their counts and flags with nothing after them.
constexpr std::uint64_t kLeastImageBytes = 5 * kU32;
constexpr std::uint64_t kLeastMeshBytes = 4 * kU32 + 1;

void Text(CByteWriter &out, const std::string &text) {
    out.I32(static_cast<std::int32_t>(text.size()));
    out.Raw(text.data(), text.size());
}

void Bytes(CByteWriter &out, const std::vector<std::uint8_t> &bytes) {
    out.I32(static_cast<std::int32_t>(bytes.size()));
    out.Raw(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

// Reads fields in order; the first shortfall or bad value ends the reading with its reason.
class CStreamReader {
public:
    CStreamReader(const std::uint8_t *data, std::size_t size) : bytes(data, size) {}

    bool Failed() const { return !fault.empty(); }
    const std::string &Fault() const { return fault; }
    bool AtEnd() const { return offset == bytes.Size(); }

    bool Fail(const std::string &why) {
        if (fault.empty())
            fault = why;
        return false;
    }
    bool U32(std::uint32_t &value, const char *what) {
        if (Failed() || !bytes.Has(offset, kU32))
            return Fail(std::string("it ends before ") + what);
        value = static_cast<std::uint32_t>(bytes.I32(offset));
        offset += kU32;
        return true;
    }
    bool I32(std::int32_t &value, const char *what) {
        std::uint32_t bits = 0;
        if (!U32(bits, what))
            return false;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    bool U8(std::uint8_t &value, const char *what) {
        if (Failed() || !bytes.Has(offset, 1))
            return Fail(std::string("it ends before ") + what);
        value = bytes.U8(offset++);
        return true;
    }
    // A count at most limit, with room for count items of itemSize bytes after it.
    bool Count(std::uint32_t &count, std::uint32_t limit, std::uint64_t itemSize, const char *what) {
        if (!U32(count, what))
            return false;
        if (count > limit)
            return Fail(std::string("it holds more ") + what + " than the import allows");
        if (!bytes.Has(offset, std::uint64_t(count) * itemSize))
            return Fail(std::string("it ends inside its ") + what);
        return true;
    }
    bool Text(std::string &text, const char *what) {
        std::uint32_t length = 0;
        if (!Count(length, kMaxTextBytes, 1, what))
            return false;
        text.assign(reinterpret_cast<const char *>(bytes.At(offset)), length);
        offset += length;
        return true;
    }
    bool Raw(std::vector<std::uint8_t> &out, std::uint64_t length) {
        if (Failed() || !bytes.Has(offset, length))
            return Fail("it ends inside an image");
        out.assign(bytes.At(offset), bytes.At(offset) + length);
        offset += static_cast<std::size_t>(length);
        return true;
    }
    // count floats, which must all be finite.
    bool Floats(float *out, std::size_t count, const char *what) {
        if (Failed() || !bytes.Has(offset, std::uint64_t(count) * kU32))
            return Fail(std::string("it ends inside its ") + what);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = bytes.F32(offset + i * kU32);
            if (!std::isfinite(out[i]))
                return Fail(std::string("one of its ") + what + " is not a finite number");
        }
        offset += count * kU32;
        return true;
    }

private:
    CLittleEndianBytes bytes;
    std::size_t offset = 0;
    std::string fault;
};

bool ReadImage(CStreamReader &in, ImportedImage &image) {
    std::uint32_t dataSize = 0;
    if (!in.Text(image.path, "image paths") || !in.Text(image.formatHint, "image kinds") ||
        !in.Count(dataSize, UINT32_MAX, 1, "image bytes") || !in.Raw(image.data, dataSize) ||
        !in.I32(image.width, "an image's width") || !in.I32(image.height, "an image's height"))
        return false;
    const bool noTexels = image.width == 0 && image.height == 0;
    if (!noTexels &&
        (image.width < 1 || image.height < 1 || image.width > kMaxImageSide || image.height > kMaxImageSide))
        return in.Fail("an image's size is out of range");
    return in.Raw(image.rgba, std::uint64_t(image.width) * std::uint64_t(image.height) * kBytesPerTexel);
}

bool ReadMesh(CStreamReader &in, std::uint32_t imageCount, ImportedMesh &mesh) {
    std::uint32_t vertexCount = 0, triangleCount = 0;
    std::uint8_t hasTexCoords = 0;
    if (!in.Text(mesh.name, "mesh names") || !in.I32(mesh.image, "a mesh's image"))
        return false;
    if (mesh.image != ImportedMesh::kNoImage &&
        (mesh.image < 0 || static_cast<std::uint32_t>(mesh.image) >= imageCount))
        return in.Fail("a mesh names an image that does not exist");
    if (!in.Count(vertexCount, kMaxVertices, kFloatsPerPosition * kU32, "vertices"))
        return false;
    mesh.positions.resize(vertexCount);
    static_assert(sizeof(Vector3) == kFloatsPerPosition * sizeof(float), "a position is three floats");
    if (!in.Floats(&mesh.positions.data()->x, vertexCount * kFloatsPerPosition, "positions") ||
        !in.U8(hasTexCoords, "a mesh's texture coordinates"))
        return false;
    if (hasTexCoords > 1)
        return in.Fail("a mesh's texture coordinate flag is neither 0 nor 1");
    if (hasTexCoords) {
        mesh.texCoords.resize(std::size_t(vertexCount) * kFloatsPerTexCoord);
        if (!in.Floats(mesh.texCoords.data(), mesh.texCoords.size(), "texture coordinates"))
            return false;
    }
    if (!in.Count(triangleCount, UINT32_MAX / kCorners, kCorners * kU32, "triangles"))
        return false;
    mesh.triangles.resize(std::size_t(triangleCount) * kCorners);
    for (std::uint32_t &index : mesh.triangles) {
        if (!in.U32(index, "a triangle's corner"))
            return false;
        if (index >= vertexCount)
            return in.Fail("a triangle names a vertex that does not exist");
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeScene(const ImportedScene &scene) {
    std::vector<std::uint8_t> bytes;
    CByteWriter out(bytes);
    out.Raw(kStreamMagic, sizeof kStreamMagic);
    out.I32(static_cast<std::int32_t>(kStreamVersion));
    out.I32(static_cast<std::int32_t>(scene.images.size()));
    for (const ImportedImage &image : scene.images) {
        Text(out, image.path);
        Text(out, image.formatHint);
        Bytes(out, image.data);
        out.I32(image.width);
        out.I32(image.height);
        out.Raw(reinterpret_cast<const char *>(image.rgba.data()), image.rgba.size());
    }
    out.I32(static_cast<std::int32_t>(scene.meshes.size()));
    for (const ImportedMesh &mesh : scene.meshes) {
        Text(out, mesh.name);
        out.I32(mesh.image);
        out.I32(static_cast<std::int32_t>(mesh.positions.size()));
        for (const Vector3 &p : mesh.positions) {
            out.F32(p.x);
            out.F32(p.y);
            out.F32(p.z);
        }
        out.U8(mesh.texCoords.empty() ? 0 : 1);
        for (float value : mesh.texCoords)
            out.F32(value);
        out.I32(static_cast<std::int32_t>(mesh.TriangleCount()));
        for (std::uint32_t index : mesh.triangles)
            out.I32(static_cast<std::int32_t>(index));
    }
    return bytes;
}

std::string DecodeScene(const std::uint8_t *data, std::size_t size, ImportedScene &scene) {
    scene = ImportedScene();
    if (!data || size < sizeof kStreamMagic || std::memcmp(data, kStreamMagic, sizeof kStreamMagic) != 0)
        return "it does not start as an imported scene";
    CStreamReader in(data + sizeof kStreamMagic, size - sizeof kStreamMagic);
    std::uint32_t version = 0, imageCount = 0, meshCount = 0;
    ImportedScene read;
    if (in.U32(version, "its version") && version != kStreamVersion)
        in.Fail("its version " + std::to_string(version) + " is not " + std::to_string(kStreamVersion));
    if (in.Count(imageCount, kMaxImages, kLeastImageBytes, "images")) {
        read.images.resize(imageCount);
        for (ImportedImage &image : read.images)
            if (!ReadImage(in, image))
                break;
    }
    std::uint64_t vertices = 0;
    if (in.Count(meshCount, kMaxMeshes, kLeastMeshBytes, "meshes")) {
        read.meshes.resize(meshCount);
        for (ImportedMesh &mesh : read.meshes) {
            if (!ReadMesh(in, imageCount, mesh))
                break;
            vertices += mesh.positions.size();
            if (vertices > kMaxVertices) {
                in.Fail("it holds more vertices than the import allows");
                break;
            }
        }
    }
    if (!in.Failed() && !in.AtEnd())
        in.Fail("bytes follow its last mesh");
    if (in.Failed())
        return in.Fault();
    scene = std::move(read);
    return std::string();
}

} // namespace import
