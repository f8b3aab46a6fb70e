// The export command: which object, where to, the user's word on warnings, and what came of it.
#include "doc/md2export/Md2ExportCommand.h"

#include "doc/ModelScene.h"
#include "doc/VorpelanDoc.h"
#include "doc/md2export/Md2ExportFile.h"
#include "doc/md2export/Md2ExportSettingsStore.h"
#include "export/Md2SkinName.h"
#include "fw/core/Messages.h"
#include "fw/core/StatusText.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/dialogs/WaitCursor.h"
#include "fw/docview/FilePrompt.h"
#include "fw/docview/TextPrompt.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"

namespace doc {

namespace {

// Runs the export dialogue from choosing an object to reporting the outcome. ExportMd2 finds the
// object, asks for a file, loads the saved settings and lets AskSkinPath complete them, then hands
// everything to ExportMd2File, which calls back into AcceptWarnings if there is something to
// confirm. Cancelling at a prompt ends the command without a message.
bool AcceptWarnings(const std::vector<std::string> &warnings) {
    std::string text;
    for (const std::string &warning : warnings)
        text += (text.empty() ? "" : "\n") + warning;
    return fw::MessageBox(fw::FillPlaceholders(fw::LoadString(IDS_EXPORT_WARNINGS), {text}),
                          fw::kMbYesNo | fw::kMbIconWarning) == fw::kIdYes;
}

// The skin's name inside the game folder, proposed from where the file goes; false when the user
// cancelled or gave no such name (said).
bool AskSkinPath(const CModel &object, const std::string &md2Path, Md2ExportSettings &settings) {
    // Only a skinned object with game folder naming needs the question; otherwise settings stay as
    // they were and the export goes on.
    if (object.skinPath.empty() || settings.skinName != Md2SkinNameStyle::GameFolder)
        return true;
    fw::TextPromptRequest request;
    request.title = fw::LoadString(IDS_EXPORT_TITLE);
    request.label = fw::LoadString(IDS_EXPORT_SKIN_PATH);
    request.text = Md2SkinName(object.skinPath, md2Path, settings);
    const std::optional<std::string> answer = fw::PromptText(request);
    if (!answer)
        return false;
    // An empty answer is not a cancel: it is checked here like other text.
    if (!IsGameSkinPath(*answer)) {
        fw::MessageBox(fw::FillPlaceholders(fw::LoadString(IDS_EXPORT_BAD_SKIN_PATH), {*answer}),
                       fw::kMbOk | fw::kMbIconWarning);
        return false;
    }
    settings.skinPath = *answer;
    return true;
}

} // namespace

// The returned reference is the document's own animation, not a copy. Playback stops first, and
// missing objects are added before the export asks for their frames.
const anim::CAnimation &AnimationToExport(CVorpelanDoc &document) {
    document.timeline.StopPlayback();
    document.timeline.animation.AddMissingObjects(document.timeline.Objects());
    return document.timeline.animation;
}

CModel *FindObjectToExport(CVorpelanDoc &document) {
    if (CFigure *figure = document.FindSelectedFigure())
        return figure;
    // Objects are tried in document order, and the cast passes over those that are no model.
    for (CSceneObject *object : document.objects)
        if (auto *model = dynamic_cast<CModel *>(object); model && model->IsSelected())
            return model;
    return nullptr;
}

void ExportMd2(CVorpelanDoc &document) {
    CModel *object = FindObjectToExport(document);
    if (!object) {
        fw::MessageBoxById(IDS_EXPORT_NO_OBJECT);
        return;
    }
    fw::FilePromptRequest request;
    request.openDialog = false;
    request.title = fw::LoadString(IDS_EXPORT_TITLE);
    // The appended pair also supplies the closing bars that end the whole filter list.
    request.filter = std::string(kModelOpenFilter) + "All Files (*.*)|*.*||";
    request.defaultExt = kMd2ExportExtension;
    const std::string path = fw::PromptFileName(request);
    if (path.empty())
        return;
    // This copy is local, so a skin path typed at the prompt serves this export alone and is not
    // saved.
    Md2ExportSettings settings = LoadMd2ExportSettings();
    if (!AskSkinPath(*object, path, settings))
        return;
    Md2ExportDone done;
    Md2ExportCheck check;
    {
        // The inner block ends the wait cursor before a result is shown; the callback pauses it
        // while the user answers the warnings.
        fw::CWaitCursor wait;
        check = ExportMd2File(
            *object, AnimationToExport(document), settings, path,
            [](const std::vector<std::string> &warnings) {
                fw::WaitCursorPause pause;
                return AcceptWarnings(warnings);
            },
            &done);
    }
    // Declining was the user's own choice, so it is not reported as an error.
    if (check.error == Md2ExportError::Declined)
        return;
    if (!check.Ok()) {
        fw::MessageBox(check.message, fw::kMbOk | fw::kMbIconError);
        return;
    }
    fw::SetStatusText(fw::FillPlaceholders(fw::LoadString(IDS_EXPORT_DONE), {path, Md2ExportDoneText(done)}));
}

} // namespace doc
