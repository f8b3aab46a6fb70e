// Reads each section at the offset the header gives, after checking that it lies inside the file.
#include "Md2TestReader.h"

#include <cstring>

namespace {

// A reading position over the bytes of a file. Only Seek checks bounds; the read methods trust
// that a Seek has covered all they take. The bytes are held by reference and must outlive the
// cursor.
class Cursor {
public:
    explicit Cursor(const std::vector<std::uint8_t> &bytes) : bytes(bytes) {}

    // Subtracts the offset from the size instead of adding offset and need, so the sum cannot
    // overflow. In 100 bytes, offset 90 allows a need of 10 but not 11. A refused call leaves the
    // position unchanged.
    bool Seek(std::int64_t offset, std::int64_t need) {
        if (offset < 0 || need < 0 || offset > static_cast<std::int64_t>(bytes.size()) ||
            need > static_cast<std::int64_t>(bytes.size()) - offset)
            return false;
        at = static_cast<std::size_t>(offset);
        return true;
    }
    std::uint8_t U8() { return bytes[at++]; }
    // Low byte first, whatever the machine's own order: the bytes FE FF give 0xFFFE, which is -2.
    std::int16_t I16() {
        const auto value = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        at += 2;
        return static_cast<std::int16_t>(value);
    }
    std::int32_t I32() {
        // Collected unsigned, so that shifting the top byte does not run into a sign bit.
        std::uint32_t value = 0;
        for (int k = 0; k < 4; ++k)
            value |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(k)]) << (8 * k);
        at += 4;
        return static_cast<std::int32_t>(value);
    }
    float F32() {
        const std::int32_t bits = I32();
        float value = 0.0f;
        // Copies the bits as they are; a cast would convert the integer's value instead.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Moves on by the full field size, even when the text ends early at a zero byte. A field
    // without a zero comes back whole.
    std::string Text(std::size_t size) {
        std::string text(reinterpret_cast<const char *>(&bytes[at]), size);
        at += size;
        return text.substr(0, text.find('\0'));
    }

private:
    const std::vector<std::uint8_t> &bytes;
    std::size_t at = 0;
};

bool Fail(std::string &error, const std::string &reason) {
    error = reason;
    return false;
}

} // namespace

bool ReadMd2ForTest(const std::vector<std::uint8_t> &bytes, Md2TestFile &out, std::string &error) {
    Cursor in(bytes);
    constexpr std::int64_t kHeaderSize = 68;
    if (!in.Seek(0, kHeaderSize))
        return Fail(error, "shorter than the header");
    // Filled locally and moved to out at the very end, so a failed read leaves the caller's file
    // untouched.
    Md2TestFile file;
    // Seventeen fields of 4 bytes are the 68 bytes just checked.
    for (std::int32_t &field : file.header)
        field = in.I32();
    // Held in 64 bits so that the products of count and entry size below cannot overflow.
    const std::int64_t skins = file.Field(md2field::SkinCount), vertices = file.Field(md2field::VertexCount);
    const std::int64_t texCoords = file.Field(md2field::TexCoordCount);
    const std::int64_t triangles = file.Field(md2field::TriangleCount);
    const std::int64_t frames = file.Field(md2field::FrameCount), glWords = file.Field(md2field::GlCommandCount);
    const std::int64_t frameSize = file.Field(md2field::FrameSize);
    if (skins < 0 || vertices < 0 || texCoords < 0 || triangles < 0 || frames < 0 || glWords < 0)
        return Fail(error, "negative count");
    // A frame is six floats, a 16-byte name and 4 bytes per vertex: 1440 bytes for 350 vertices.
    // The frames are checked by this size but read by the vertex count, so the two must agree.
    if (frameSize != 40 + 4 * vertices)
        return Fail(error, "frame size disagrees with the vertex count");

    if (!in.Seek(file.Field(md2field::SkinsOffset), 64 * skins))
        return Fail(error, "skins outside the file");
    for (std::int64_t i = 0; i < skins; ++i)
        file.skinNames.push_back(in.Text(64));
    if (!in.Seek(file.Field(md2field::TexCoordsOffset), 4 * texCoords))
        return Fail(error, "texture coordinates outside the file");
    for (std::int64_t i = 0; i < texCoords; ++i) {
        const std::int16_t s = in.I16();
        file.texCoords.push_back({s, in.I16()});
    }
    if (!in.Seek(file.Field(md2field::TrianglesOffset), 12 * triangles))
        return Fail(error, "triangles outside the file");
    for (std::int64_t i = 0; i < triangles; ++i) {
        std::array<std::int16_t, 6> triangle{};
        for (std::int16_t &index : triangle)
            index = in.I16();
        // The first three indices refer to vertices and the last three to texture coordinates.
        // They are checked here, so code that uses the file can index with them directly.
        for (int k = 0; k < 3; ++k)
            if (triangle[static_cast<std::size_t>(k)] < 0 || triangle[static_cast<std::size_t>(k)] >= vertices ||
                triangle[static_cast<std::size_t>(k) + 3] < 0 || triangle[static_cast<std::size_t>(k) + 3] >= texCoords)
                return Fail(error, "triangle index outside its table");
        file.triangles.push_back(triangle);
    }
    if (!in.Seek(file.Field(md2field::FramesOffset), frameSize * frames))
        return Fail(error, "frames outside the file");
    for (std::int64_t f = 0; f < frames; ++f) {
        float scale[3], translate[3];
        for (float &value : scale)
            value = in.F32();
        for (float &value : translate)
            value = in.F32();
        Md2TestFile::Frame frame;
        frame.name = in.Text(16);
        for (std::int64_t v = 0; v < vertices; ++v) {
            std::array<std::uint8_t, 4> packed{};
            for (std::uint8_t &byte : packed)
                byte = in.U8();
            frame.packed.push_back(packed);
            frame.positions.push_back({packed[0] * scale[0] + translate[0], packed[1] * scale[1] + translate[1],
                                       packed[2] * scale[2] + translate[2]});
        }
        file.frames.push_back(frame);
    }
    // Checked even when there are no GL commands: the offset must still lie within the file or at
    // its end.
    if (!in.Seek(file.Field(md2field::GlCommandsOffset), 4 * glWords))
        return Fail(error, "GL commands outside the file");
    for (std::int64_t i = 0; i < glWords; ++i)
        file.glCommandWords.push_back(in.I32());
    out = std::move(file);
    return true;
}
