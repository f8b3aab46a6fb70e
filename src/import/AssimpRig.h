// The bone tree, vertex weights and sampled animations of an assimp scene, in the meshes' axes and units.
#pragma once

#include "import/ImportedScene.h"

#include <assimp/matrix4x4.h>

#include <vector>

struct aiMesh;
struct aiScene;

namespace import {

// A mesh as the import took it: assimp's mesh, where its node placed it, and what became of it.
struct TakenMesh {
    const aiMesh *source = nullptr;
    aiMatrix4x4 placement;
    std::size_t index = 0; // in ImportedScene::meshes
};

// Fills out.bones with every node a taken mesh's bone names (the node tree's order, each bind
// pose from the first mesh that names it), each mesh's weights, and every animation sampled at
// its keys. scale is the scene units per unit of the file.
void TakeRig(const aiScene &scene, const std::vector<TakenMesh> &taken, float scale, ImportedScene &out);

// The frames of every animation held together to this many bone matrices, so that a long
// animation of a large tree makes a reply of at most 256 MiB.
constexpr std::size_t kMaxAnimationMatrices = 4194304;

} // namespace import
