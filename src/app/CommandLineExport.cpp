// The command-line export: the scene read apart from any document, the export's steps, words on standard error.
#include "app/CommandLineExport.h"

#include "anim/Animation.h"
#include "doc/gltfexport/GltfExportFile.h"
#include "doc/gltfexport/GltfExportSettingsStore.h"
#include "doc/md2export/Md2ExportFile.h"
#include "doc/scenefile/SceneFile.h"
#include "mesh/Model.h"
#include "scene/SceneObject.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr const char *kProgram = "marovex";

void Say(const std::string &text) { std::fprintf(stderr, "%s: %s\n", kProgram, text.c_str()); }

// The requested object, or the first figure or model; none, with the reason said, else.
CModel *PickObject(const std::vector<std::unique_ptr<CSceneObject>> &objects, const std::string &scenePath,
                   std::int32_t number) {
    if (number == 0) {
        for (const std::unique_ptr<CSceneObject> &object : objects)
            if (auto *model = dynamic_cast<CModel *>(object.get()))
                return model;
        Say(scenePath + " holds no figure or model to export.");
        return nullptr;
    }
    if (static_cast<std::size_t>(number) > objects.size()) {
        Say(scenePath + " holds " + std::to_string(objects.size()) + " objects; there is no object " +
            std::to_string(number) + ".");
        return nullptr;
    }
    auto *model = dynamic_cast<CModel *>(objects[static_cast<std::size_t>(number) - 1].get());
    if (!model)
        Say("Object " + std::to_string(number) + " of " + scenePath + " is not a figure or model.");
    return model;
}

} // namespace

int RunMd2Export(const Md2ExportRequest &request) {
    std::vector<std::unique_ptr<CSceneObject>> objects;
    anim::CAnimation animation;
    // Its own messages (unreadable, not a scene, files it names missing) reach standard error.
    if (doc::ReadSceneObjects(request.scenePath, objects, animation) != 1)
        return kExitExportFailed;
    CModel *object = PickObject(objects, request.scenePath, request.object);
    if (!object)
        return kExitExportFailed;

    Md2ExportSettings settings;
    settings.box = request.oneBox ? Md2BoxMode::OneForAll : Md2BoxMode::PerFrame;
    if (request.player) {
        settings.skinName = Md2SkinNameStyle::PlayerFolder;
        settings.playerName = request.playerName;
        settings.playerTemplate = true;
    }
    settings.skinPath = request.skinPath;
    settings.writeSkin = request.writeSkin;
    doc::Md2ExportDone done;
    const bool strict = request.strict;
    const Md2ExportCheck check = doc::ExportMd2File(*object, animation, settings, request.md2Path,
                                                    [strict](const std::vector<std::string> &warnings) {
                                                        // Nobody to ask: a build script sees them, and gets its file
                                                        // unless it asked for none.
                                                        for (const std::string &warning : warnings)
                                                            Say("warning: " + warning);
                                                        return !strict;
                                                    },
                                                    &done, {request.scenePath});
    if (check.error == Md2ExportError::Declined) {
        Say("--strict: nothing was written, for the warnings above.");
        return kExitExportFailed;
    }
    if (!check.Ok()) {
        Say(check.message);
        return kExitExportFailed;
    }
    // What a build script may log; standard error stays for what went wrong.
    std::printf("%s: %s\n", request.md2Path.c_str(), doc::Md2ExportDoneText(done).c_str());
    return 0;
}

int RunGltfExport(const GltfExportRequest &request) {
    std::vector<std::unique_ptr<CSceneObject>> objects;
    anim::CAnimation animation;
    if (doc::ReadSceneObjects(request.scenePath, objects, animation) != 1)
        return kExitExportFailed;
    std::vector<CModel *> chosen;
    if (request.all) {
        for (const std::unique_ptr<CSceneObject> &object : objects)
            if (auto *model = dynamic_cast<CModel *>(object.get()))
                chosen.push_back(model);
        if (chosen.empty()) {
            Say(request.scenePath + " holds no figure or model to export.");
            return kExitExportFailed;
        }
    } else {
        CModel *object = PickObject(objects, request.scenePath, request.object);
        if (!object)
            return kExitExportFailed;
        chosen.push_back(object);
    }
    std::vector<CSceneObject *> all;
    for (const std::unique_ptr<CSceneObject> &object : objects)
        all.push_back(object.get());
    animation.AddMissingObjects(all);
    doc::GltfExportSummary summary;
    GltfExportSettings settings = doc::LoadGltfExportSettings();
    settings.md2FramesAsMorphTargets = settings.md2FramesAsMorphTargets || request.morphTargets;
    const GltfExportCheck check =
        doc::ExportGltfFile(chosen, animation, 0, settings, request.gltfPath, &summary, {request.scenePath});
    if (!check.Ok()) {
        Say(check.message);
        return kExitExportFailed;
    }
    // Nobody to ask: a build script sees them and gets its file.
    for (const std::string &note : summary.notes)
        Say("note: " + note);
    return 0;
}

} // namespace app
