// The command-line render: the scene read apart from any document, the saved settings with the options over them.
#include "app/CommandLineRender.h"

#include "doc/ObjectFiles.h"
#include "doc/scenefile/SceneFile.h"
#include "mesh/Model.h"
#include "scene/SceneObject.h"
#include "ui/OrientationPresets.h"
#include "ui/render/AnimationRender.h"
#include "ui/render/RenderContext.h"
#include "ui/render/RenderSettingsStore.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace app {

namespace {

void Say(const std::string &text) { std::fprintf(stderr, "marovex: %s\n", text.c_str()); }

// The camera of the scene's first view, or of a new view.
EditContext CameraOf(const std::vector<doc::ViewRecord> &views) {
    EditContext camera{};
    if (!views.empty()) {
        camera.cameraPosition = views.front().cameraPosition;
        camera.cameraAngles = views.front().cameraAngles;
    } else if (const OrientationPreset *left = FindOrientationPreset(scene::ViewOrientation::Left)) {
        ApplyOrientationPreset(*left, camera);
    }
    camera.frameIndex = kShownFrameIndex;
    return camera;
}

} // namespace

int RunRender(const RenderCommandRequest &request) {
    doc::SceneForRender scene;
    // Its own messages (unreadable, not a scene, files it names missing) reach standard error.
    if (doc::ReadSceneForRender(request.scenePath, scene, CModel::kNoTextureLimit) != 1)
        return kExitExportFailed;

    render::RenderRequest job;
    job.settings = render::LoadRenderSettings();
    if (request.sizeGiven) {
        job.settings.width = request.width;
        job.settings.height = request.height;
    }
    if (request.modeGiven)
        job.settings.mode = request.mode;
    job.range = {1, scene.animation.FrameCount()};
    if (request.framesGiven)
        job.range = {request.firstFrame, request.lastFrame};
    job.camera = CameraOf(scene.views);
    job.name = QFileInfo(QString::fromStdString(request.scenePath)).completeBaseName().toStdString();
    job.folder = request.folder;
    std::vector<CSceneObject *> objects;
    for (const std::unique_ptr<CSceneObject> &object : scene.objects) {
        objects.push_back(object.get());
        doc::AppendFilesReadBy(*object, job.inputs);
    }
    job.inputs.push_back(request.scenePath);

    const std::string rangeProblem = render::CheckFrameRange(job.range, scene.animation.FrameCount());
    if (!rangeProblem.empty()) {
        Say(request.scenePath + ": " + rangeProblem);
        return kExitExportFailed;
    }
    if (!QDir().mkpath(QString::fromStdString(request.folder))) {
        Say("Could not make the folder " + request.folder + " for the frames.");
        return kExitExportFailed;
    }
    std::string error;
    const std::unique_ptr<render::CRenderContext> context = render::MakeEglRenderContext(error);
    if (!context) {
        Say("Could not render: " + error + ".");
        return kExitExportFailed;
    }
    const render::RenderOutcome outcome = render::RenderAnimation(*context, objects, scene.animation, job);
    if (!outcome.Ok()) {
        Say(outcome.message);
        return kExitExportFailed;
    }
    // What a build script may log; standard error stays for what went wrong.
    std::printf("%s: %zu %s of %d x %d, %s to %s\n", request.folder.c_str(), outcome.files.size(),
                outcome.files.size() == 1 ? "frame" : "frames", job.settings.width, job.settings.height,
                outcome.files.front().c_str(), outcome.files.back().c_str());
    return 0;
}

} // namespace app
