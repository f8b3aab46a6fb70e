// Running the import for a document: messages name the file, nothing is added unless all of it can be.
#include "doc/importer/FileImport.h"

#include "doc/VorpelanDoc.h"
#include "doc/importer/ImportedKeyframes.h"
#include "doc/importer/ImportedSkins.h"
#include "doc/scenefile/SceneFormat.h"
#include "doc/undo/ImportCommand.h"
#include "doc/undo/ObjectListCommands.h"
#include "doc/undo/UndoNames.h"
#include "fw/core/Messages.h"
#include "fw/core/StatusText.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/dialogs/ProgressWait.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>

namespace doc {

namespace {

// Takes an exchange file to objects in a document in two halves. PrepareImport runs the import
// child, asks how several meshes are to be made and builds objects no document holds yet, so it
// can fail without touching the scene. AddPreparedImport then adds them as one undo step, with
// their textures and, for figures rigged by the file, its animations as keyframes. It needs a
// PrepareImport that returned true, and works once on its result, since it empties the built
// objects. The child program's path and the limits are statics shared by the imports of the
// process.
std::string &ChildProgram() {
    static std::string program;
    return program;
}

// The progress dialog answers the runner's question of whether to go on.
class CDialogWatcher : public import::CImportWatcher {
public:
    explicit CDialogWatcher(const std::string &label) : wait(label) {}
    bool KeepWaiting(std::int32_t elapsedMs, std::int32_t limitMs) override { return wait.Update(elapsedMs, limitMs); }

private:
    fw::CProgressWait wait;
};

void ShowImportFailure(const std::string &path, const std::string &why) {
    fw::MessageBox(fw::Format(fw::LoadString(IDS_IMPORT_FAILED).c_str(), path.c_str(), why.c_str()));
}

} // namespace

void SetImportChildProgram(const std::string &program) { ChildProgram() = program; }

import::ImportLimits &ImportLimitsInUse(){static import::ImportLimits limits;
return limits;
} // namespace doc

std::string ImportFileInChild(const std::string &path, import::ImportedScene &scene) {
    const std::string program =
        ChildProgram().empty() ? QCoreApplication::applicationFilePath().toStdString() : ChildProgram();
    CDialogWatcher watcher(
        fw::Format(fw::LoadString(IDS_IMPORT_WAIT).c_str(), std::filesystem::path(path).filename().c_str()));
    import::ImportOutcome outcome =
        import::RunImport(import::OwnImportChild(program), path, ImportLimitsInUse(), &watcher);
    if (!outcome.Imported())
        return import::ImportFailureText(outcome, ImportLimitsInUse());
    // Only a successful import touches scene; after a failure the caller's is as it was.
    scene = std::move(outcome.scene);
    return std::string();
}

bool ImportWithMessage(const std::string &path, import::ImportedScene &scene) {
    const std::string why = ImportFileInChild(path, scene);
    if (why.empty())
        return true;
    ShowImportFailure(path, why);
    return false;
}

namespace {

// The keyframes of the file's animations for the figures among entries, after the document's own.
ImportedKeyframes AnimationKeyframes(CVorpelanDoc &document, const import::ImportedScene &scene,
                                     const std::vector<CObjectListCommand::Entry> &entries) {
    std::vector<CFigure *> rigged;
    std::vector<CSceneObject *> others;
    for (const CObjectListCommand::Entry &entry : entries) {
        auto *figure = dynamic_cast<CFigure *>(entry.object);
        // A figure follows the file's animations when it has as many bones as the file and its
        // first bone is bound. The count is checked to be above zero before bones[0] is read.
        // Other objects, plain models among them, hold their present pose through the new
        // keyframes.
        if (figure && figure->skeleton.boneCount == static_cast<std::int32_t>(scene.bones.size()) &&
            figure->skeleton.boneCount > 0 && figure->skeleton.bones[0].bound)
            rigged.push_back(figure);
        else
            others.push_back(entry.object);
    }
    // The new objects are not in the document yet, so none of them is listed twice.
    for (CSceneObject *object : document.objects)
        others.push_back(object);
    // With nothing to animate the result is empty and its fileKeys is zero, so no message about
    // keys left out follows.
    if (rigged.empty())
        return ImportedKeyframes();
    const anim::CAnimation &animation = document.timeline.animation;
    return KeyframesOfAnimations(scene, rigged, others, animation.keyframes, animation.rate,
                                 static_cast<std::size_t>(sceneformat::kMaxKeyframes));
}

} // namespace

bool PrepareImport(const std::string &path, ImportedKind kind, PreparedImport &prepared) {
    prepared = PreparedImport();
    prepared.path = path;
    prepared.kind = kind;
    if (!ImportWithMessage(path, prepared.scene))
        return false;
    bool oneObject = false;
    // A file with a single mesh raises no question, and its object is recorded as mesh 0, not as
    // the merged one.
    if (prepared.scene.meshes.size() > 1)
        oneObject = fw::MessageBox(fw::Format(fw::LoadString(IDS_IMPORT_MESHES_QUESTION).c_str(), path.c_str(),
                                              prepared.scene.meshes.size()),
                                   fw::kMbYesNo) == fw::kIdNo;
    prepared.built = BuildImportedObjects(prepared.scene, path, kind, oneObject);
    if (!prepared.built.fault.empty()) {
        ShowImportFailure(path, prepared.built.fault);
        return false;
    }
    return true;
}

void AddPreparedImport(CVorpelanDoc &document, PreparedImport &prepared) {
    std::string missing;
    std::vector<CObjectListCommand::Entry> entries;
    ImportedObjects &built = prepared.built;
    for (std::size_t i = 0; i < built.objects.size(); ++i) {
        // Ownership leaves prepared here; from now on the raw pointer travels in entries to the
        // undo step.
        CModel *object = built.objects[i].release();
        const std::int32_t image = built.images[i];
        if (image != import::ImportedMesh::kNoImage) {
            const std::string note =
                ApplyImportedImage(document, *object, prepared.scene.images[static_cast<std::size_t>(image)]);
            if (missing.empty())
                missing = note; // the first one is said; the others are drawn untextured alike
        }
        // The document's count does not grow until the step is pushed, so i is added: with 3
        // objects in the scene, two new ones get places 3 and 4.
        entries.push_back({object, document.objects.GetCount() + static_cast<int>(i)});
    }
    // Only released, null pointers are left in the list.
    built.objects.clear();
    // A file imported as a model still gives figures when bones move its meshes, so the objects
    // are looked at as well as the kind asked for.
    const bool figures = prepared.kind == ImportedKind::Figure ||
                         std::any_of(entries.begin(), entries.end(), [](const CObjectListCommand::Entry &entry) {
                             return dynamic_cast<CFigure *>(entry.object) != nullptr;
                         });
    const std::string step = StepText(figures ? StepName::AddFigure : StepName::AddModel);
    // Has to come before the push, which moves entries away and puts the new objects into the
    // document's own list.
    const ImportedKeyframes keyframes = AnimationKeyframes(document, prepared.scene, entries);
    // The step puts them in the scene as it is pushed: one undo takes them all out, keyframes and all.
    if (keyframes.keyframes.empty()) {
        document.PushStep(new CAddObjectsCommand(document, step, std::move(entries), false));
    } else {
        anim::CAnimation &animation = document.timeline.animation;
        // Both layouts share the loop setting and current frame; after differs only by the
        // keyframes appended, so existing ones keep their places.
        KeyframeLayout before{animation.keyframes, animation.loop, document.timeline.CurrentFrame()};
        KeyframeLayout after = before;
        after.keyframes.insert(after.keyframes.end(), keyframes.keyframes.begin(), keyframes.keyframes.end());
        document.PushStep(new CImportCommand(document, step, std::move(entries), std::move(before), std::move(after)));
    }
    // Compares what was made with what the file had: 40 keys with room for 25 give 25 keyframes
    // and this message. With no room at all the plain step above is pushed, and the message still
    // comes.
    if (keyframes.keyframes.size() < keyframes.fileKeys)
        fw::MessageBox(fw::Format(fw::LoadString(IDS_IMPORT_KEYS_HELD).c_str(), prepared.path.c_str(),
                                  keyframes.fileKeys, keyframes.keyframes.size(),
                                  static_cast<std::size_t>(sceneformat::kMaxKeyframes)));
    if (!missing.empty())
        fw::SetStatusText(missing);
}

bool AddImportedFile(CVorpelanDoc &document, const std::string &path, ImportedKind kind) {
    PreparedImport prepared;
    if (!PrepareImport(path, kind, prepared))
        return false;
    AddPreparedImport(document, prepared);
    return true;
}

} // namespace doc
