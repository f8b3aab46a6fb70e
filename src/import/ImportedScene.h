// What an import hands back: plain meshes with their texture coordinates, diffuse images, bones and animations.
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

// One node of the file's bone tree: every node a mesh's bone names, in the tree's order (parents first).
struct ImportedBone {
    static constexpr std::int32_t kNoParent = -1;

    std::string name;
    std::int32_t parent = kNoParent; // the nearest ancestor that is a bone too: an earlier bone, or none
    Matrix4 bind{};                  // its frame in the bind pose, in the meshes' axes and units
};

// How much a vertex of a mesh follows a bone of ImportedScene::bones.
struct ImportedWeight {
    std::uint32_t vertex = 0;
    std::uint32_t bone = 0;
    float weight = 0.0f;
};

// One of the file's animations, sampled at its keys: the frame of every bone at each of them.
struct ImportedAnimation {
    std::string name;
    std::uint32_t fileKeys = 0;  // the keys it has in the file; more than times holds when it was cut short
    std::vector<float> times;    // seconds from its start, rising
    std::vector<Matrix4> frames; // per time, one per bone in ImportedScene::bones' order, as ImportedBone::bind

    const Matrix4 &Frame(std::size_t time, std::size_t bone, std::size_t boneCount) const {
        return frames[time * boneCount + bone];
    }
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
    std::vector<ImportedWeight> weights;  // empty for a mesh no bone moves

    std::size_t TriangleCount() const { return triangles.size() / 3; }
    bool Rigged() const { return !weights.empty(); }
};

struct ImportedScene {
    std::vector<ImportedMesh> meshes;
    std::vector<ImportedImage> images;
    std::vector<ImportedBone> bones;
    std::vector<ImportedAnimation> animations; // empty when there are no bones
};

} // namespace import
