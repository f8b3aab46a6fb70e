// A small MD2 reader of the tests' own, trusting nothing: every table is checked against the header and the size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Md2TestFile {
    std::array<std::int32_t, 17> header{}; // the seventeen header fields in file order
    std::vector<std::string> skinNames;
    std::vector<std::array<std::int16_t, 2>> texCoords;
    std::vector<std::array<std::int16_t, 6>> triangles; // three vertex, then three texture coordinate indices
    struct Frame {
        std::string name;
        std::vector<std::array<float, 3>> positions; // decoded: byte x scale + translate
        std::vector<std::array<std::uint8_t, 4>> packed;
    };
    std::vector<Frame> frames;
    std::vector<std::int32_t> glCommandWords;

    std::int32_t Field(int index) const { return header[static_cast<std::size_t>(index)]; }
};

// Header field numbers, in file order.
namespace md2field {
enum {
    Identifier,
    Version,
    SkinWidth,
    SkinHeight,
    FrameSize,
    SkinCount,
    VertexCount,
    TexCoordCount,
    TriangleCount,
    GlCommandCount,
    FrameCount,
    SkinsOffset,
    TexCoordsOffset,
    TrianglesOffset,
    FramesOffset,
    GlCommandsOffset,
    EndOffset
};
}

// true and the file in out; false and the reason in error.
bool ReadMd2ForTest(const std::vector<std::uint8_t> &bytes, Md2TestFile &out, std::string &error);
