// What an import hands back: plain meshes with their texture coordinates and their diffuse images.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace import {

// A material's diffuse texture: a file beside the model, or an image the file embeds.
struct ImportedImage {
    std::string path;               // as the file names it; empty for an embedded image
    std::string formatHint;         // an embedded image's kind as the file says ("png", "jpg"), may be empty
    std::vector<std::uint8_t> data; // an embedded image's file bytes
    // An embedded image the file holds as plain texels instead: width x height RGBA, top row first.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;

    bool Embedded() const { return path.empty(); }
};

// One mesh of the file, its node's placement applied, in the MD2 axes (x forward, y left, z up).
struct ImportedMesh {
    static constexpr std::int32_t kNoImage = -1;

    std::string name;
    std::vector<Vector3> positions;
    // u, v per vertex, v = 0 at the image's top row; empty when the mesh has none.
    std::vector<float> texCoords;
    std::vector<std::uint32_t> triangles; // three vertex indices each, in the file's winding
    std::int32_t image = kNoImage;        // index into ImportedScene::images

    std::size_t TriangleCount() const { return triangles.size() / 3; }
};

struct ImportedScene {
    std::vector<ImportedMesh> meshes;
    std::vector<ImportedImage> images;
};

} // namespace import
