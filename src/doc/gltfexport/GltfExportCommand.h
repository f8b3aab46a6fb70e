// "&File" > "Export glTF...": the selected figures and models, or every one, as a glTF 2.0 file.
#pragma once

#include <vector>

class CModel;
class CVorpelanDoc;

namespace doc {

// The selected figures and models in the scene's order; every figure and model when none is selected.
std::vector<CModel *> FindObjectsToExportAsGltf(CVorpelanDoc &document);

// Asks where to write (GLB, or JSON for a ".gltf" name), then exports with the saved settings: the
// animation when it has more than one keyframe, else the frame shown. Refusals and write failures
// are shown; success is told in the status bar, and what the file could not hold in a message.
void ExportGltf(CVorpelanDoc &document);

} // namespace doc
