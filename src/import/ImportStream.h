// The compact form in which the import's child process hands an imported scene to the editor.
#pragma once

#include "import/ImportedScene.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace import {

// Little-endian throughout; a text is a u32 byte count, then that many UTF-8 bytes.
//   magic "MVXI", u32 version (kStreamVersion)
//   u32 image count (at most kMaxImages), then per image:
//       text path, text format hint, u32 byte count then the embedded file bytes,
//       i32 width, i32 height, then width x height x 4 RGBA bytes (both 0 when it has no texels)
//   u32 mesh count (at most kMaxMeshes), then per mesh:
//       text name, i32 image (-1, or below the image count),
//       u32 vertex count (at most kMaxVertices), then x, y, z f32 per vertex,
//       u8 1 when u, v f32 per vertex follow, else 0,
//       u32 triangle count, then three u32 vertex indices per triangle (each below the vertex count)
// Nothing may follow the last mesh. Positions and texture coordinates must be finite.
constexpr char kStreamMagic[4] = {'M', 'V', 'X', 'I'};
constexpr std::uint32_t kStreamVersion = 1;
constexpr std::uint32_t kMaxImages = 4096;
constexpr std::uint32_t kMaxMeshes = 65536;
constexpr std::uint32_t kMaxVertices = 16777216; // the whole file's; an object holds far fewer
constexpr std::uint32_t kMaxTextBytes = 65536;
constexpr std::int32_t kMaxImageSide = 16384;

std::vector<std::uint8_t> EncodeScene(const ImportedScene &scene);

// Empty when the bytes held a whole scene, which is then in scene; else what is wrong with them
// (lower case, no full stop), and scene is left empty.
std::string DecodeScene(const std::uint8_t *data, std::size_t size, ImportedScene &scene);

} // namespace import
