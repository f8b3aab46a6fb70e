// Which files the import takes, and the file dialogs' filter pairs that name them.
#pragma once

#include <string>

namespace import {

// "OBJ (*.obj)|*.obj|glTF/GLB (*.gltf;*.glb)|...|All 3D files (...)|...|": description|pattern
// pairs of the common formats by name, then every extension assimp reads, MD2 included.
std::string ImportFilterPairs();

// True for a file named with an extension assimp reads, other than MD2 (which stays ours).
bool IsImportFile(const std::string &path);

} // namespace import
