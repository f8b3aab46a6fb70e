// The glTF export command: which objects, where to, and what came of it.
#include "doc/gltfexport/GltfExportCommand.h"

#include "doc/VorpelanDoc.h"
#include "doc/gltfexport/GltfExportFile.h"
#include "doc/gltfexport/GltfExportSettingsStore.h"
#include "doc/md2export/Md2ExportCommand.h"
#include "fw/core/Messages.h"
#include "fw/core/StatusText.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/dialogs/WaitCursor.h"
#include "fw/docview/FilePrompt.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"

namespace doc {

// Exports the scene's models to a glTF file chosen by the user and reports the outcome. The models
// come from FindObjectsToExportAsGltf, which the document's menu state also calls, so the item is
// enabled exactly when there is something to export. ExportGltf then asks for a path, writes the
// file at the timeline's current frame and shows either the error or a status line, followed by
// the notes if there are some.
std::vector<CModel *> FindObjectsToExportAsGltf(CVorpelanDoc &document) {
    std::vector<CModel *> selected;
    std::vector<CModel *> all;
    for (CSceneObject *object : document.objects)
        if (auto *model = dynamic_cast<CModel *>(object)) {
            all.push_back(model);
            if (model->IsSelected())
                selected.push_back(model);
        }
    // With models a, b and c and only b selected, b alone is returned; with none of them selected,
    // all three are. The result is empty only when the scene has no model.
    return selected.empty() ? all : selected;
}

void ExportGltf(CVorpelanDoc &document) {
    const std::vector<CModel *> objects = FindObjectsToExportAsGltf(document);
    if (objects.empty()) {
        fw::MessageBoxById(IDS_GLTF_EXPORT_NO_OBJECT);
        return;
    }
    fw::FilePromptRequest request;
    request.openDialog = false;
    request.title = fw::LoadString(IDS_GLTF_EXPORT_TITLE);
    request.filter = kGltfExportFilter;
    request.defaultExt = kGltfExportExtension;
    const std::string path = fw::PromptFileName(request);
    // An empty path means that no file was chosen: the command ends without a message and nothing
    // is written.
    if (path.empty())
        return;
    GltfExportSummary summary;
    GltfExportCheck check;
    {
        // Lives only to the end of this block, so the wait cursor is gone before a message box
        // opens.
        fw::CWaitCursor wait;
        const anim::CAnimation &animation = AnimationToExport(document);
        check = ExportGltfFile(objects, animation, document.timeline.CurrentFrame(), LoadGltfExportSettings(), path,
                               &summary, {document.GetPathName()});
    }
    // The summary is used only past this point, when the export has succeeded.
    if (!check.Ok()) {
        fw::MessageBox(check.message, fw::kMbOk | fw::kMbIconError);
        return;
    }
    // Gives "1 object" for one and "3 objects" for three, or "3 objects, animated," when the
    // summary says so.
    const std::string what =
        (summary.objects == 1 ? std::string("1 object") : std::to_string(summary.objects) + " objects") +
        (summary.animated ? ", animated," : "");
    fw::SetStatusText(fw::FillPlaceholders(fw::LoadString(IDS_GLTF_EXPORT_DONE), {what, path}));
    // The export has succeeded by now; the notes come in one box, one to a line, after the status
    // text is set.
    if (!summary.notes.empty()) {
        std::string text;
        for (const std::string &note : summary.notes)
            text += (text.empty() ? "" : "\n") + note;
        fw::MessageBox(fw::FillPlaceholders(fw::LoadString(IDS_GLTF_EXPORT_NOTES), {text}),
                       fw::kMbOk | fw::kMbIconInformation);
    }
}

} // namespace doc
