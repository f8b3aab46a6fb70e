// What became of a glTF export: done, or why not, in words for the user.
#pragma once

#include <string>

enum class GltfExportError { None, NoObject, NoMesh, PoseFailed, EncodeFailed, WriteFailed };

struct GltfExportCheck {
    GltfExportError error = GltfExportError::None;
    std::string message;
    bool Ok() const { return error == GltfExportError::None; }
};
