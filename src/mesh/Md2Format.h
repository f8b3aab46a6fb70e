// MD2 model file as the mesh reader uses it: little-endian, sections read back to back after the header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace md2 {

// Header: seventeen int32 fields.
constexpr std::size_t kHeaderSize = 68;
constexpr std::size_t kIdentifierOffset = 0;     // not validated
constexpr std::size_t kVersionOffset = 4;        // not validated
constexpr std::size_t kSkinWidthOffset = 8;      // kept, not checked: the size the texture coordinates are in;
constexpr std::size_t kSkinHeightOffset = 12;    // the editor draws by the skin file's own size
constexpr std::size_t kFrameSizeOffset = 16;     // not used: records are kFrameHeaderSize + 4 x vertex count
constexpr std::size_t kSkinCountOffset = 20;     // 0..kMaxSkins names to skip
constexpr std::size_t kVertexCountOffset = 24;   // 0..kMaxVertices per frame
constexpr std::size_t kTexCoordCountOffset = 28; // 0..kMaxTexCoords pairs
constexpr std::size_t kTriangleCountOffset = 32;
constexpr std::size_t kGlCommandCountOffset = 36; // not used
constexpr std::size_t kFrameCountOffset = 40;
// Offsets 44..64 (skins, texture coordinates, triangles, frames, GL commands, end) are not honoured:
// the sections are taken in this order directly behind the header, the GL commands never.

// Section 1: skin names, skipped.
constexpr std::int32_t kMaxSkins = 32;
constexpr std::size_t kSkinNameSize = 64;

// Section 2: texture coordinates in skin pixels, s then t, int16 each. Triangles name them by
// 16-bit indices, which address this many; models exported with three per triangle use thousands.
constexpr std::int32_t kMaxTexCoords = 32768;
constexpr std::size_t kTexCoordSize = 4;
constexpr std::size_t kTexCoordSOffset = 0;
constexpr std::size_t kTexCoordTOffset = 2;

// Section 3: triangles, three int16 vertex indices then three int16 texture coordinate indices.
constexpr std::size_t kTriangleSize = 12;
constexpr std::size_t kTriangleVertexOffset = 0;
constexpr std::size_t kTriangleTexCoordOffset = 6;
constexpr std::size_t kIndexSize = 2;
constexpr int kCornersPerTriangle = 3;

// Section 4: frames. Each: scale (3 float32), translate (3 float32), name (16 bytes, ignored),
// then per vertex four unsigned bytes x, y, z, normal index (ignored).
// Position = packed byte x scale + translate, per axis; no axis is swapped.
constexpr std::int32_t kMaxVertices = 2048;
constexpr std::size_t kFrameScaleOffset = 0;
constexpr std::size_t kFrameTranslateOffset = 12;
constexpr std::size_t kFrameNameSize = 16; // at offset 24, ignored
constexpr std::size_t kFrameHeaderSize = 40;
constexpr std::size_t kPackedVertexSize = 4;
constexpr std::size_t kFloatSize = 4;

// What the writer also sets (the header's fields in order, then the sections in order): the
// identifier and version engines test, each vertex's normal byte and the GL command list.
constexpr char kIdentifier[4] = {'I', 'D', 'P', '2'};
constexpr std::int32_t kVersion = 8;
constexpr std::size_t kNormalIndexOffset = 3; // within a packed vertex
constexpr std::int32_t kNormalCount = 162;
// Engine limits beyond the reader's own.
constexpr std::int32_t kMaxTriangles = 4096;
constexpr std::int32_t kMaxFrames = 512;
// GL commands: int32 words. A count (positive: strip, negative: fan) then per vertex s and t as
// float32 fractions of the skin size and the int32 vertex index; a count of 0 ends the list.
constexpr std::size_t kGlWordSize = 4;
constexpr std::size_t kGlWordsPerVertex = 3;

} // namespace md2
