// Writing and checking the child process's compact form: every count against the bytes that remain.
#include "import/ImportStream.h"

#include "export/ByteWriter.h"
#include "mesh/LittleEndian.h"

#include <cmath>
#include <cstring>

namespace import {

namespace {

// Turns a scene into one run of bytes and back, so that it can pass between processes. EncodeScene
// writes a magic, a version and then images, bones, meshes and animations, each list led by its
// count; DecodeScene reads them in the same order, so the two must change together. Images and
// bones come first because meshes and animations are checked against their counts. CStreamReader
// keeps the first fault and lets no later read succeed, and the caller's scene is filled only when
// everything has passed.
constexpr std::size_t kU32 = 4;
constexpr std::size_t kBytesPerTexel = 4;
constexpr std::size_t kFloatsPerPosition = 3;
constexpr std::size_t kFloatsPerTexCoord = 2;
constexpr std::size_t kCorners = 3;
// The fewest bytes an image and a mesh take: their counts and flags with nothing after them.
constexpr std::uint64_t kLeastImageBytes = 5 * kU32;
// Name length, image, vertex count, triangle count and weight count, and the one-byte texture
// coordinate flag: 21 bytes.
constexpr std::uint64_t kLeastMeshBytes = 5 * kU32 + 1;
constexpr std::size_t kMatrixFloats = 16;
constexpr std::uint64_t kMatrixBytes = kMatrixFloats * kU32;
// Name length, parent and the bind matrix: 72 bytes.
constexpr std::uint64_t kLeastBoneBytes = 2 * kU32 + kMatrixBytes;
constexpr std::uint64_t kWeightBytes = 3 * kU32;
// Name length, the file's key count and the count of times: 12 bytes.
constexpr std::uint64_t kLeastAnimationBytes = 3 * kU32;

// The length in bytes comes first and no terminator follows, so a text may hold zero bytes.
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

    // The first reason is kept, since later ones only follow from it. Returns false so that a
    // reader can fail and return in one statement. why must not be empty: an empty fault means
    // that none has happened.
    bool Fail(const std::string &why) {
        if (fault.empty())
            fault = why;
        return false;
    }
    // what names the field for the message. Once a read has failed, this one changes neither value
    // nor offset, so callers may run on and ask Failed() at the end.
    bool U32(std::uint32_t &value, const char *what) {
        if (Failed() || !bytes.Has(offset, kU32))
            return Fail(std::string("it ends before ") + what);
        value = static_cast<std::uint32_t>(bytes.I32(offset));
        offset += kU32;
        return true;
    }
    // The same four bytes seen as signed, so a negative number comes back as it was written.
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
        // Checked before the caller makes room for the items, so a wild count is refused without a
        // large allocation.
        if (count > limit)
            return Fail(std::string("it holds more ") + what + " than the import allows");
        // Multiplied in 64 bits so that a large count cannot wrap round to a small size. With 100
        // bytes left, 9 weights of 12 bytes need 108 and are refused. offset stays just after the
        // count, where the items begin.
        if (!bytes.Has(offset, std::uint64_t(count) * itemSize))
            return Fail(std::string("it ends inside its ") + what);
        return true;
    }
    // Count with items of one byte has made sure the text is there, so it can be copied without
    // another check.
    bool Text(std::string &text, const char *what) {
        std::uint32_t length = 0;
        if (!Count(length, kMaxTextBytes, 1, what))
            return false;
        text.assign(reinterpret_cast<const char *>(bytes.At(offset)), length);
        offset += length;
        return true;
    }
    // The length is compared with the bytes that remain while still 64 bits wide; only then is it
    // narrowed.
    bool Raw(std::vector<std::uint8_t> &out, std::uint64_t length) {
        if (Failed() || !bytes.Has(offset, length))
            return Fail("it ends inside an image");
        out.assign(bytes.At(offset), bytes.At(offset) + length);
        offset += static_cast<std::size_t>(length);
        return true;
    }
    // count floats, which must all be finite.
    bool Floats(float *out, std::size_t count, const char *what) {
        // out may be null when count is 0, because the loop then does not touch it. Empty meshes
        // and animations rely on this.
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
    // No limit but the bytes that remain holds for the image's data, as UINT32_MAX rules out no
    // count.
    if (!in.Text(image.path, "image paths") || !in.Text(image.formatHint, "image kinds") ||
        !in.Count(dataSize, UINT32_MAX, 1, "image bytes") || !in.Raw(image.data, dataSize) ||
        !in.I32(image.width, "an image's width") || !in.I32(image.height, "an image's height"))
        return false;
    // 0 by 0 stands for an image without texels. A single zero, such as 0 by 64, is out of range.
    const bool noTexels = image.width == 0 && image.height == 0;
    if (!noTexels &&
        (image.width < 1 || image.height < 1 || image.width > kMaxImageSide || image.height > kMaxImageSide))
        return in.Fail("an image's size is out of range");
    // The range check has to come first: it keeps both sides from being negative, which would turn
    // into huge numbers here. An image of 2 by 3 takes 24 bytes, one without texels none.
    return in.Raw(image.rgba, std::uint64_t(image.width) * std::uint64_t(image.height) * kBytesPerTexel);
}

void WriteMatrix(CByteWriter &out, const Matrix4 &matrix) {
    for (float value : matrix.m)
        out.F32(value);
}

// index is the bone's own number. Bone 3 may name 0, 1 or 2 but not itself or a later one, so the
// parents cannot form a ring and one pass in order meets each parent before its children.
bool ReadBone(CStreamReader &in, std::int32_t index, ImportedBone &bone) {
    if (!in.Text(bone.name, "bone names") || !in.I32(bone.parent, "a bone's parent"))
        return false;
    if (bone.parent != ImportedBone::kNoParent && (bone.parent < 0 || bone.parent >= index))
        return in.Fail("a bone's parent is not a bone before it");
    return in.Floats(bone.bind.m, kMatrixFloats, "bind matrices");
}

bool ReadWeights(CStreamReader &in, std::uint32_t vertexCount, std::uint32_t boneCount, ImportedMesh &mesh) {
    std::uint32_t count = 0;
    if (!in.Count(count, kMaxWeights, kWeightBytes, "weights"))
        return false;
    // The bytes for all weights are known to be there, so the size is bounded by the reply's own
    // length.
    mesh.weights.resize(count);
    for (ImportedWeight &weight : mesh.weights) {
        if (!in.U32(weight.vertex, "a weight's vertex") || !in.U32(weight.bone, "a weight's bone") ||
            !in.Floats(&weight.weight, 1, "weights"))
            return false;
        if (weight.vertex >= vertexCount)
            return in.Fail("a weight names a vertex that does not exist");
        if (weight.bone >= boneCount)
            return in.Fail("a weight names a bone that does not exist");
        // Floats has already refused NaN and infinity; this is the range TakeWeights writes.
        if (!(weight.weight > 0.0f) || weight.weight > 1.0f)
            return in.Fail("a weight is not above 0 and at most 1");
    }
    return true;
}

bool ReadAnimation(CStreamReader &in, std::uint32_t boneCount, ImportedAnimation &animation) {
    std::uint32_t timeCount = 0;
    // Each time is counted together with its frame's matrices, although all times come before all
    // matrices: with 10 bones that is 4 + 640 = 644 bytes a time. One check thus covers both
    // arrays before either gets room.
    if (!in.Text(animation.name, "animation names") || !in.U32(animation.fileKeys, "an animation's key count") ||
        !in.Count(timeCount, kMaxAnimationTimes, kU32 + std::uint64_t(boneCount) * kMatrixBytes, "key times"))
        return false;
    animation.times.resize(timeCount);
    if (!in.Floats(animation.times.data(), timeCount, "key times"))
        return false;
    // Equal times are refused as well, which is why TakeAnimation skips a key that is no later
    // than the one before.
    for (std::size_t i = 0; i < animation.times.size(); ++i)
        if (animation.times[i] < 0.0f || (i > 0 && !(animation.times[i] > animation.times[i - 1])))
            return in.Fail("an animation's key times do not rise from 0 or more");
    animation.frames.resize(std::size_t(timeCount) * boneCount);
    static_assert(sizeof(Matrix4) == kMatrixFloats * sizeof(float), "a matrix is sixteen floats");
    // Reads all matrices in one run from the first one's elements, which needs them packed without
    // gaps, as asserted above. An empty vector has no front, hence the null.
    return in.Floats(animation.frames.empty() ? nullptr : animation.frames.front().m,
                     animation.frames.size() * kMatrixFloats, "animation matrices");
}

// Reads in the order EncodeScene writes. The vertex count comes early because texture coordinates,
// triangles and weights are all measured against it.
bool ReadMesh(CStreamReader &in, std::uint32_t imageCount, std::uint32_t boneCount, ImportedMesh &mesh) {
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
    // A mesh of no vertices has no first position to point at.
    float *positions = vertexCount > 0 ? &mesh.positions.front().x : nullptr;
    if (!in.Floats(positions, vertexCount * kFloatsPerPosition, "positions") ||
        !in.U8(hasTexCoords, "a mesh's texture coordinates"))
        return false;
    if (hasTexCoords > 1)
        return in.Fail("a mesh's texture coordinate flag is neither 0 nor 1");
    // The stream holds no count for these: the flag promises exactly two floats for each vertex.
    if (hasTexCoords) {
        mesh.texCoords.resize(std::size_t(vertexCount) * kFloatsPerTexCoord);
        if (!in.Floats(mesh.texCoords.data(), mesh.texCoords.size(), "texture coordinates"))
            return false;
    }
    // With this limit, three corners for each triangle still fit in 32 bits.
    if (!in.Count(triangleCount, UINT32_MAX / kCorners, kCorners * kU32, "triangles"))
        return false;
    mesh.triangles.resize(std::size_t(triangleCount) * kCorners);
    for (std::uint32_t &index : mesh.triangles) {
        if (!in.U32(index, "a triangle's corner"))
            return false;
        // Checked corner by corner, so that users of the mesh can look up positions by these
        // numbers.
        if (index >= vertexCount)
            return in.Fail("a triangle names a vertex that does not exist");
    }
    return ReadWeights(in, vertexCount, boneCount, mesh);
}

} // namespace

// Writes the scene as it stands and checks nothing; limits and cross-references are tested when it
// is read.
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
        // The texels go without a length. The reader works it out as width × height × 4, so rgba
        // must hold exactly that many bytes, or all that follows is read from the wrong place.
        out.Raw(reinterpret_cast<const char *>(image.rgba.data()), image.rgba.size());
    }
    out.I32(static_cast<std::int32_t>(scene.bones.size()));
    for (const ImportedBone &bone : scene.bones) {
        Text(out, bone.name);
        out.I32(bone.parent);
        WriteMatrix(out, bone.bind);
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
        // The flag alone tells the reader what to expect, so texCoords must be empty or hold two
        // floats for each position.
        out.U8(mesh.texCoords.empty() ? 0 : 1);
        for (float value : mesh.texCoords)
            out.F32(value);
        out.I32(static_cast<std::int32_t>(mesh.TriangleCount()));
        for (std::uint32_t index : mesh.triangles)
            out.I32(static_cast<std::int32_t>(index));
        out.I32(static_cast<std::int32_t>(mesh.weights.size()));
        for (const ImportedWeight &weight : mesh.weights) {
            out.I32(static_cast<std::int32_t>(weight.vertex));
            out.I32(static_cast<std::int32_t>(weight.bone));
            out.F32(weight.weight);
        }
    }
    out.I32(static_cast<std::int32_t>(scene.animations.size()));
    for (const ImportedAnimation &animation : scene.animations) {
        Text(out, animation.name);
        out.I32(static_cast<std::int32_t>(animation.fileKeys));
        out.I32(static_cast<std::int32_t>(animation.times.size()));
        for (float time : animation.times)
            out.F32(time);
        // Frames have no count of their own either: there must be one matrix for each time and
        // bone, all bones of the first time first.
        for (const Matrix4 &frame : animation.frames)
            WriteMatrix(out, frame);
    }
    return bytes;
}

std::string DecodeScene(const std::uint8_t *data, std::size_t size, ImportedScene &scene) {
    // Emptied at once, so that on a fault the caller is not left with an earlier scene.
    scene = ImportedScene();
    if (!data || size < sizeof kStreamMagic || std::memcmp(data, kStreamMagic, sizeof kStreamMagic) != 0)
        return "it does not start as an imported scene";
    CStreamReader in(data + sizeof kStreamMagic, size - sizeof kStreamMagic);
    std::uint32_t version = 0, imageCount = 0, boneCount = 0, meshCount = 0, animationCount = 0;
    // Filled in place of scene, which gets it only when the whole reply has passed.
    ImportedScene read;
    // There is no return after a wrong version: the fault makes each read below fail at once, and
    // the end of the function reports it.
    if (in.U32(version, "its version") && version != kStreamVersion)
        in.Fail("its version " + std::to_string(version) + " is not " + std::to_string(kStreamVersion));
    if (in.Count(imageCount, kMaxImages, kLeastImageBytes, "images")) {
        read.images.resize(imageCount);
        for (ImportedImage &image : read.images)
            if (!ReadImage(in, image))
                break;
    }
    if (in.Count(boneCount, kMaxBones, kLeastBoneBytes, "bones")) {
        read.bones.resize(boneCount);
        for (std::uint32_t i = 0; i < boneCount; ++i)
            if (!ReadBone(in, static_cast<std::int32_t>(i), read.bones[i]))
                break;
    }
    // ReadMesh limits each mesh; this sum limits them together, in 64 bits so that it cannot wrap.
    std::uint64_t vertices = 0;
    if (in.Count(meshCount, kMaxMeshes, kLeastMeshBytes, "meshes")) {
        read.meshes.resize(meshCount);
        for (ImportedMesh &mesh : read.meshes) {
            if (!ReadMesh(in, imageCount, boneCount, mesh))
                break;
            vertices += mesh.positions.size();
            if (vertices > kMaxVertices) {
                in.Fail("it holds more vertices than the import allows");
                break;
            }
        }
    }
    if (in.Count(animationCount, kMaxAnimations, kLeastAnimationBytes, "animations")) {
        // Without bones a frame holds no matrices, so such an animation would have times and
        // nothing to move. TakeRig writes none in that case.
        if (animationCount > 0 && boneCount == 0)
            in.Fail("it has animations but no bones");
        read.animations.resize(animationCount);
        for (ImportedAnimation &animation : read.animations)
            if (!ReadAnimation(in, boneCount, animation))
                break;
    }
    // Left-over bytes mean that the two sides disagree about the layout, even if each field looked
    // right.
    if (!in.Failed() && !in.AtEnd())
        in.Fail("bytes follow its last animation");
    if (in.Failed())
        return in.Fault();
    scene = std::move(read);
    return std::string();
}

} // namespace import
