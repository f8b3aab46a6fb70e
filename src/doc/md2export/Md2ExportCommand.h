// "&File" > "Export MD2...": the selected figure or model as an MD2 file, one frame per animation frame.
#pragma once

class CModel;
class CVorpelanDoc;

namespace anim {
class CAnimation;
}

namespace doc {

// The extension a bare name takes in the file dialog (whose filter is MD2 models, then all files).
constexpr const char *kMd2ExportExtension = "md2";

// The animation an export takes, playback stopped: the document's keyframes, every object known to them.
const anim::CAnimation &AnimationToExport(CVorpelanDoc &document);

// The first selected figure, else the first selected model; none when neither is selected.
CModel *FindObjectToExport(CVorpelanDoc &document);

// Asks where to write, then exports with the saved settings; warnings are asked about, refusals
// and write failures shown, success told in the status bar.
void ExportMd2(CVorpelanDoc &document);

} // namespace doc
