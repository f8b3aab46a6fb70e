// The add commands: the file dialogs in their fixed order, loading, and the document's notice.
#include "doc/AddObjectCommands.h"

#include "doc/EditorViewBase.h"
#include "doc/ModelScene.h"
#include "doc/VorpelanDoc.h"
#include "doc/importer/FileImport.h"
#include "doc/undo/ObjectListCommands.h"
#include "doc/undo/UndoNames.h"
#include "fw/core/FileIO.h"
#include "fw/core/Messages.h"
#include "fw/core/StatusText.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/dialogs/FileDialog.h"
#include "fw/dialogs/WaitCursor.h"
#include "import/ImportFormats.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "scene/Light.h"
#include "skeleton/BareSkeleton.h"
#include "skeleton/Figure.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

namespace doc {

namespace {

// Runs one file-open dialog; false when it yields no path. The wait cursor comes back after it.
bool AskForFile(const char *filter, const char *extension, fw::CWaitCursor &wait, std::string &path) {
    fw::CFileDialog dialog(filter, extension);
    const int answer = dialog.DoModal();
    wait.Restore();
    if (answer != fw::kIdOk)
        return false;
    path = dialog.GetPathName();
    return !path.empty();
}

// A folder, device, pipe or socket is named to the user; the readers refuse it at once as well.
bool RefusedAsNotAFile(const std::string &path) {
    if (!fw::IsNonRegularFile(path))
        return false;
    fw::MessageBox(fw::Format(fw::LoadString(IDS_NOT_A_REGULAR_FILE).c_str(), path.c_str()));
    return true;
}

// The user picked the file, so a refusal is a message naming it and the reason.
void LoadPickedSkin(CVorpelanDoc &document, CModel &model, const std::string &path) {
    const scene::ReadResult result = model.ReadSkin(path, document.MaxTextureSize());
    if (result.Refused())
        fw::MessageBox(fw::Format(fw::LoadString(IDS_SKIN_REFUSED).c_str(), path.c_str(), result.text.c_str()));
}

// The messages the file earned, in the order the reader met them; then what of it was read.
void ShowReadResult(const scene::ReadResult &result) {
    for (unsigned messageId : result.messageIds)
        fw::MessageBoxById(messageId);
    if (!result.text.empty())
        fw::SetStatusText(result.text);
}

// The object stands in the list already (its skin dialog came after it joined): the step records
// it there, and pushing it notifies the views and marks the document modified.
void RecordAdded(CVorpelanDoc &document, CSceneObject &object, StepName name) {
    std::vector<CObjectListCommand::Entry> entries = {{&object, document.objects.IndexOf(&object)}};
    document.PushStep(new CAddObjectsCommand(document, StepText(name), std::move(entries), true));
}

// The path both commands share: the model dialog, loading, joining the document; then the kind's own
// step (false skips the skin dialog); then the skin dialog, and the step that records the addition.
template <typename Kind, typename KindStep> void AddObject(CVorpelanDoc &document, StepName name, KindStep kindStep) {
    fw::CWaitCursor wait; // ends on every way out
    std::string modelPath;
    if (!AskForFile(ModelFileFilter().c_str(), kModelFileExtension, wait, modelPath) || RefusedAsNotAFile(modelPath))
        return;
    // An MD2 stays ours, whatever its name; other formats go through the import.
    if (!IsModelFile(modelPath) && import::IsImportFile(modelPath)) {
        AddImportedFile(document, modelPath, name == StepName::AddFigure ? ImportedKind::Figure : ImportedKind::Model);
        return;
    }
    Kind *object = new (std::nothrow) Kind;
    if (!object)
        return;
    if (object->ReadModel(modelPath).Refused()) {
        fw::MessageBoxById(IDS_BAD_MODEL); // one message whatever the reason
        delete object;
        return;
    }
    document.objects.AddTail(object);

    std::string skinPath;
    // Without a skin the object stays, and is a step like any other.
    if (kindStep(*object, wait) && AskForFile(kSkinFileFilter, kSkinFileExtension, wait, skinPath) &&
        !RefusedAsNotAFile(skinPath))
        LoadPickedSkin(document, *object, skinPath);
    RecordAdded(document, *object, name);
}

} // namespace

std::string ModelFileFilter() {
    return std::string(kModelOpenFilter) + import::ImportFilterPairs() + "All Files (*.*)|*.*||";
}

void AddLoadedModel(CVorpelanDoc &document, CModel *model) {
    document.objects.AddTail(model);
    RecordAdded(document, *model, StepName::AddModel);
}

CLight *AddLight(CVorpelanDoc &document, const Vector3 &scenePosition) {
    auto *light = new (std::nothrow) CLight;
    if (!light)
        return nullptr;
    light->PlaceAt(scenePosition);
    std::vector<CObjectListCommand::Entry> entries = {{light, document.objects.GetCount()}};
    document.PushStep(new CAddObjectsCommand(document, StepText(StepName::AddLight), std::move(entries), false));
    return light;
}

void AddModel(CVorpelanDoc &document) {
    AddObject<CModel>(document, StepName::AddModel, [](CModel &, fw::CWaitCursor &) { return true; });
}

void AddFigure(CVorpelanDoc &document) {
    AddObject<CFigure>(document, StepName::AddFigure, [](CFigure &figure, fw::CWaitCursor &wait) {
        std::string bonesPath;
        // No bones file yet: the figure gets a skeleton to rig in the editor.
        if (!AskForFile(kBonesFileFilter, kBonesFileExtension, wait, bonesPath)) {
            skel::MakeBareSkeleton(figure.skeleton, figure.GetVertexCount());
            figure.TakePlacementFromRoot();
            if (fw::HasStatusSink())
                fw::SetStatusText(fw::LoadString(IDS_BARE_FIGURE));
            return true;
        }
        // What is not a file is named instead of read out (the reader refuses it without waiting on
        // it); the skin dialog follows whatever the bones file held.
        const bool notAFile = RefusedAsNotAFile(bonesPath);
        const scene::ReadResult bones = figure.skeleton.ReadBones(bonesPath, figure.GetVertexCount());
        // From the add on, the figure stands where its root bone puts it.
        figure.TakePlacementFromRoot();
        if (!notAFile)
            ShowReadResult(bones);
        return true;
    });
}

} // namespace doc
