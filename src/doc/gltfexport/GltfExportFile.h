// Scene objects written as one glTF file: planned, the skins made PNG, encoded, then replaced atomically.
#pragma once

#include "anim/Animation.h"
#include "export/GltfExportCheck.h"
#include "export/GltfExportSettings.h"

#include <cstdint>
#include <string>
#include <vector>

class CModel;

namespace doc {

// The file dialog's filter and the extension a bare name takes.
constexpr const char *kGltfExportFilter = "glTF binary (*.glb)|*.glb|glTF JSON (*.gltf)|*.gltf|All Files (*.*)|*.*||";
constexpr const char *kGltfExportExtension = "glb";

struct GltfExportSummary {
    std::int32_t objects = 0;
    bool animated = false;
    std::vector<std::string> notes; // what the file could not hold exactly
};

// objects into path: GLB, or JSON with an embedded buffer for a ".gltf" name. With more than one
// keyframe the animation is one glTF animation; with one, the objects stand as at frame. Nothing
// is written when an object cannot be exported or the file cannot be written (path is refused
// when it is one of the files read: each object's model, skin and bones, and sceneInputs); an
// existing file is replaced only once the new one is complete.
GltfExportCheck ExportGltfFile(const std::vector<CModel *> &objects, const anim::CAnimation &animation,
                               std::int32_t frame, const GltfExportSettings &settings, const std::string &path,
                               GltfExportSummary *summary = nullptr, const std::vector<std::string> &sceneInputs = {});

// The model's PCX skin as a PNG file; empty when it has none or it cannot be read.
std::vector<std::uint8_t> SkinAsPng(const CModel &object);

} // namespace doc
