// An imported scene's meshes made into the editor's objects: one per mesh, or one of them all.
#pragma once

#include "import/ImportedScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CModel;

namespace doc {

// Texels per whole texture of an imported mesh (its texture coordinates are fractions of it).
constexpr std::int32_t kImportedTexelScale = 16384;
// The most vertices one object may hold: what a scene file's object keeps.
constexpr std::size_t kMaxImportedObjectVertices = 65536;

enum class ImportedKind { Model, Figure };

struct ImportedObjects {
    // Empty when every object was made; else why none was ("its mesh \"x\" has ..."), no full stop.
    std::string fault;
    std::vector<std::unique_ptr<CModel>> objects;
    std::vector<std::int32_t> images; // per object, its image in the scene, or ImportedMesh::kNoImage
};

// Each object's modelPath is sourcePath. An object with a mesh that bones move is a figure with the
// file's bone tree (whatever kind asks); a figure without them starts with a root and one bone owning
// every vertex. A merged object takes the first image any of its meshes has.
// Each object's importedMesh says which mesh it is (kAllImportedMeshes for the merged one).
ImportedObjects BuildImportedObjects(const import::ImportedScene &scene, const std::string &sourcePath,
                                     ImportedKind kind, bool oneObject);

// Gives model the mesh importedMesh names again (a scene file's object, re-imported), setting
// image to its image; empty when done, else why not (the file's meshes changed, the limit).
std::string SetImportedMesh(CModel &model, const import::ImportedScene &scene, std::int32_t importedMesh,
                            std::int32_t &image);

} // namespace doc
