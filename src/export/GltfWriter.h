// A planned glTF scene as file bytes: binary GLB, or JSON with its buffer embedded.
#pragma once

#include "export/GltfExportCheck.h"
#include "export/GltfScene.h"

#include <cstdint>
#include <string>
#include <vector>

enum class GltfFileKind { Binary, Json };

// JSON for a name ending in ".gltf" (any case), binary otherwise.
GltfFileKind GltfKindForPath(const std::string &path);

// The document: one node per model, a root node with a joint per bone and a skinned mesh node per
// figure, one material per object (its skin as an embedded PNG, drawn with nearest texels), and
// the scene's animation when it has key times. 16-bit indices, 32-bit past 65,535 vertices.
GltfExportCheck EncodeGltf(const GltfScene &scene, GltfFileKind kind, std::vector<std::uint8_t> &out);
