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
//   u32 bone count (at most kMaxBones), then per bone:
//       text name, i32 parent (-1, or below the bone's own index), 16 f32 bind matrix (column-major)
//   u32 mesh count (at most kMaxMeshes), then per mesh:
//       text name, i32 image (-1, or below the image count),
//       u32 vertex count (at most kMaxVertices), then x, y, z f32 per vertex,
//       u8 1 when u, v f32 per vertex follow, else 0,
//       u32 triangle count, then three u32 vertex indices per triangle (each below the vertex count),
//       u32 weight count (at most kMaxWeights), then per weight u32 vertex (below the vertex count),
//       u32 bone (below the bone count), f32 weight (above 0, at most 1)
//   u32 animation count (at most kMaxAnimations; 0 without bones), then per animation:
//       text name, u32 the file's key count, u32 time count (at most kMaxAnimationTimes),
//       then time count f32 seconds (0 or more, each above the one before),
//       then time count x bone count matrices of 16 f32, time by time, bone by bone
// Nothing may follow the last animation. Every float must be finite.
constexpr char kStreamMagic[4] = {'M', 'V', 'X', 'I'};
constexpr std::uint32_t kStreamVersion = 2;
constexpr std::uint32_t kMaxImages = 4096;
constexpr std::uint32_t kMaxMeshes = 65536;
constexpr std::uint32_t kMaxVertices = 16777216; // the whole file's; an object holds far fewer
constexpr std::uint32_t kMaxTextBytes = 65536;
constexpr std::int32_t kMaxImageSide = 16384;
constexpr std::uint32_t kMaxBones = 65536;      // the file's tree; a figure takes fewer
constexpr std::uint32_t kMaxWeights = 67108864; // one mesh's
constexpr std::uint32_t kMaxAnimations = 4096;
constexpr std::uint32_t kMaxAnimationTimes = 10000; // one animation's, as many as the keyframes the editor takes

std::vector<std::uint8_t> EncodeScene(const ImportedScene &scene);

// Empty when the bytes held a whole scene, which is then in scene; else what is wrong with them
// (lower case, no full stop), and scene is left empty.
std::string DecodeScene(const std::uint8_t *data, std::size_t size, ImportedScene &scene);

} // namespace import
