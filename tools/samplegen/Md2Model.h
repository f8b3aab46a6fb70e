// An MD2 model in memory, field for field as the file stores it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Md2TexCoord {
    std::int16_t s = 0; // skin pixels from the left
    std::int16_t t = 0; // skin pixels from the top
};

struct Md2Triangle {
    std::array<std::int16_t, 3> vertex{};   // indices into every frame's vertices, clockwise seen from outside
    std::array<std::int16_t, 3> texCoord{}; // indices into the texture coordinates, corner by corner
};

struct Md2PackedVertex {
    std::array<std::uint8_t, 3> coord{}; // position = coord x scale + translate, per axis
    std::uint8_t normalIndex = 0;
};

struct Md2Frame {
    std::array<float, 3> scale{};
    std::array<float, 3> translate{};
    std::string name;
    std::vector<Md2PackedVertex> vertices;
};

struct Md2Model {
    std::int32_t skinWidth = 0;
    std::int32_t skinHeight = 0;
    std::vector<std::string> skinNames;
    std::vector<Md2TexCoord> texCoords;
    std::vector<Md2Triangle> triangles;
    std::vector<Md2Frame> frames;
    // Also write the GL command list (one three-vertex strip per triangle); without it the list is
    // only its terminating zero.
    bool writeGlCommands = true;
};
