// A skin scaled to a texture's size, with its texture objects: shared by every model that shows it.
#pragma once

#include "mesh/SkinTextures.h"

#include <cstdint>
#include <memory>

namespace mesh {

// The pixels never change once made; the texture objects come one per context as models draw it.
struct SkinData {
    std::unique_ptr<std::uint8_t[]> pixels; // textureWidth x textureHeight RGBA, as given to OpenGL
    std::int32_t skinWidth = 0;             // the image's own size, which texels are divided by
    std::int32_t skinHeight = 0;
    std::int32_t textureWidth = 0; // smallest power of two not below skinWidth
    std::int32_t textureHeight = 0;
    CSkinTextures textures;
};

} // namespace mesh
