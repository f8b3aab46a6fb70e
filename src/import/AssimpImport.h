// assimp's scene turned into plain meshes: node placements applied, axes turned to the MD2's, glTF's metres to units.
#pragma once

#include "import/ImportedScene.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace import {

// The post-processing steps every import asks of assimp (triangles only, shared vertices joined,
// v counted from the image's top): tests ask assimp for the same to compare counts.
unsigned AssimpImportSteps();

// Empty when the file was imported into scene; else why not (lower case, no full stop).
std::string ImportFile(const std::string &path, ImportedScene &scene);
// The same from a file's bytes; extensionHint names the format ("obj", "glb") as assimp guesses
// it from a file name's extension.
std::string ImportMemory(const std::uint8_t *data, std::size_t size, const std::string &extensionHint,
                         ImportedScene &scene);

} // namespace import
