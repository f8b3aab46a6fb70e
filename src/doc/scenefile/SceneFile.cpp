// A document's scene file: read whole, checked, then built; written whole through the one file writer.
#include "doc/scenefile/SceneFile.h"

#include "anim/PoseCapture.h"

#include "doc/EditorViewBase.h"
#include "doc/ObjectFiles.h"
#include "doc/ObjectNames.h"
#include "doc/VorpelanDoc.h"
#include "doc/scenefile/SceneJson.h"
#include "doc/scenefile/SceneObjectRecords.h"
#include "fw/core/FileIO.h"
#include "fw/core/FileWriter.h"
#include "fw/core/Messages.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/docview/View.h"
#include "res/ResourceIds.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace doc {

namespace {

namespace fs = std::filesystem;

void ShowMessage(unsigned stringId, const std::vector<std::string> &arguments) {
    fw::MessageBox(fw::FillPlaceholders(fw::LoadString(stringId), arguments), fw::kMbOk | fw::kMbIconWarning);
}

// The path is made absolute and its dots are resolved as text, without following links, before the
// file name is dropped. With /work as the current folder, a/../b/x gives /work/b. Saving and
// opening both take a scene's folder from here, so they agree on it for the same path. If the
// absolute path cannot be had, the parent of the path as given is used.
std::string FolderOf(const std::string &path) {
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return (error ? fs::path(path) : full.lexically_normal()).parent_path().string();
}

constexpr const char *kOutOfMemory = "there is not enough memory to hold it";

// The line break goes before a line and only once some text is there, so the result has none at
// its end.
std::string Joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The whole file as records, or a message and false.
bool ReadRecords(const std::string &path, SceneRecord &scene) {
    // Asked before the read, so such a path gets its own message instead of a general read
    // failure.
    if (fw::IsNonRegularFile(path)) {
        fw::MessageBox(fw::Format(fw::LoadString(IDS_NOT_A_REGULAR_FILE).c_str(), path.c_str()),
                       fw::kMbOk | fw::kMbIconWarning);
        return false;
    }
    fw::FileBytes bytes;
    if (const fw::FileReadResult read = fw::ReadWholeFile(path, bytes); read != fw::FileReadResult::Ok) {
        // Running out of memory says nothing about the file, so its reason is fixed here. For
        // other failures the path is looked at again, and that may find no reason, hence the
        // fallback wording below.
        std::string reason = read == fw::FileReadResult::OutOfMemory ? kOutOfMemory : fw::WhyUnreadable(path);
        ShowMessage(IDS_SCENE_UNREADABLE, {path, reason.empty() ? "it could not be read" : reason});
        return false;
    }
    // Earlier builds wrote every scene as 0 bytes.
    if (bytes.empty())
        return true;
    const SceneReadResult result = ReadSceneJson(reinterpret_cast<const char *>(bytes.data()), bytes.size(), scene);
    // Damaged is the one code that leaves the switch. It shares the message below with any code
    // not listed here.
    switch (result.code) {
    case SceneReadCode::Ok:
        return true;
    case SceneReadCode::NotAScene:
        ShowMessage(IDS_SCENE_NOT_A_SCENE, {path});
        return false;
    case SceneReadCode::NewerVersion:
        ShowMessage(IDS_SCENE_NEWER_VERSION, {path, result.reason, CurrentSceneVersion()});
        return false;
    case SceneReadCode::Damaged:
        break;
    }
    ShowMessage(IDS_SCENE_DAMAGED, {path, result.reason});
    return false;
}

// The pose keyframe holds for object, or the object's own when it holds none.
anim::ObjectPose PoseIn(const anim::Keyframe &keyframe, CSceneObject &object) {
    // Poses are keyed by the object's serial, not by its place in the document.
    auto it = keyframe.poses.find(object.serial);
    return it != keyframe.poses.end() ? it->second : anim::CaptureObjectPose(object);
}

// The document's keyframes, each with one pose per recorded object and one placement per light, in their orders.
AnimationRecord CaptureAnimation(CVorpelanDoc &document, const std::vector<CSceneObject *> &recorded,
                                 const std::vector<CSceneObject *> &lights) {
    // Works on the document's own timeline, not on a copy, so a save can add objects to its
    // animation. There must be at least one keyframe, because front() is taken below.
    CTimeline &timeline = document.timeline;
    timeline.animation.AddMissingObjects(timeline.Objects());
    AnimationRecord record;
    record.present = true;
    record.steps = timeline.animation.keyframes.front().steps;
    record.loop = timeline.animation.loop;
    record.rate = timeline.animation.rate;
    record.frame = timeline.CurrentFrame();
    for (const anim::Keyframe &keyframe : timeline.animation.keyframes) {
        // The poses start empty and are appended in the order of recorded and lights. The file
        // ties a pose to its object by that position alone, so those lists must match the order of
        // the records in the scene.
        KeyframeRecord out{keyframe.name, keyframe.hold, keyframe.steps, keyframe.run, {}};
        for (CSceneObject *object : recorded)
            out.poses.push_back(PoseIn(keyframe, *object));
        for (CSceneObject *light : lights)
            out.lightPoses.push_back(PoseIn(keyframe, *light));
        record.keyframes.push_back(std::move(out));
    }
    return record;
}

// The keyframes of a file, their poses given to the objects built from it (in the same order),
// the lights' placements to the lights built after the objectCount objects.
anim::CAnimation AnimationFromRecord(const AnimationRecord &record,
                                     const std::vector<std::unique_ptr<CSceneObject>> &built, std::size_t objectCount) {
    anim::CAnimation animation;
    // The list then holds the file's keyframes and nothing a new animation may start with.
    animation.keyframes.clear();
    animation.loop = record.loop;
    animation.rate = record.rate;
    for (const KeyframeRecord &in : record.keyframes) {
        anim::Keyframe keyframe;
        keyframe.name = in.name;
        keyframe.hold = in.hold;
        keyframe.steps = in.steps;
        keyframe.run = in.run;
        // The i-th pose goes to the i-th object under the serial it has now. Stopping at
        // objectCount keeps surplus poses off the lights, and a short list simply leaves the
        // remaining objects without a pose. With 3 objects and 2 lights, lightPoses[1] goes to
        // built[4].
        for (std::size_t i = 0; i < in.poses.size() && i < objectCount && i < built.size(); ++i)
            keyframe.poses[built[i]->serial] = in.poses[i];
        for (std::size_t i = 0; i < in.lightPoses.size() && objectCount + i < built.size(); ++i)
            keyframe.poses[built[objectCount + i]->serial] = in.lightPoses[i];
        animation.keyframes.push_back(std::move(keyframe));
    }
    return animation;
}

// Turns the document into records without writing anything. Each object is offered to RecordObject
// first and to RecordLight only if that declines; one that both decline is left out of the file.
// The pointer lists grow in step with the records, so index i means the same object in both, which
// CaptureAnimation relies on.
SceneRecord CaptureScene(CVorpelanDoc &document, const std::string &folder) {
    SceneRecord scene;
    const ScenePathStyle style{folder, false};
    std::vector<CSceneObject *> recorded;
    std::vector<CSceneObject *> lights;
    for (CSceneObject *object : document.objects) {
        ObjectRecord record;
        LightRecord light;
        if (object && RecordObject(*object, style, record)) {
            scene.objects.push_back(std::move(record));
            recorded.push_back(object);
        } else if (object && RecordLight(*object, light)) {
            scene.lights.push_back(std::move(light));
            lights.push_back(object);
        }
    }
    scene.animation = CaptureAnimation(document, recorded, lights);
    for (CNamedItem *item : document.items)
        if (item)
            scene.items.push_back(item->name);
    for (CView *view : document.GetViews()) {
        // The kind is checked before the cast below, since a document may have views that carry no
        // edit context.
        if (!view || !view->IsKindOf(FW_RUNTIME_CLASS(CEditorViewBase)))
            continue;
        const auto *editorView = static_cast<CEditorViewBase *>(view);
        const EditContext &ctx = editorView->editContext;
        scene.views.push_back({ctx.renderMode, ctx.orientation, ctx.cameraPosition, ctx.cameraAngles,
                               editorView->showGrid, editorView->showAxes});
    }
    return scene;
}

// The record's objects, built (their records moved into them); without memory a message names the
// file and nothing is kept.
bool BuildObjects(SceneRecord &scene, const std::string &path, SceneOpenNotes &notes,
                  std::vector<std::unique_ptr<CSceneObject>> &built) {
    const std::string folder = FolderOf(path);
    try {
        for (ObjectRecord &record : scene.objects) {
            // The record is moved from but stays in the vector, so scene.objects.size() still
            // gives the object count that callers later pass to AnimationFromRecord.
            std::unique_ptr<CSceneObject> object = BuildObject(std::move(record), folder, notes);
            // A null result is treated as lack of memory and joins the real allocation failures in
            // the one handler below.
            if (!object)
                throw std::bad_alloc();
            built.push_back(std::move(object));
        }
        // After the objects: the keyframes' poses count those alone.
        for (const LightRecord &record : scene.lights) {
            std::unique_ptr<CSceneObject> light = BuildLight(record);
            if (!light)
                throw std::bad_alloc();
            built.push_back(std::move(light));
        }
        // Plain pointers for the naming call; built keeps ownership. This stays inside the try
        // because filling the list can run out of memory too.
        std::vector<CSceneObject *> objects;
        for (const std::unique_ptr<CSceneObject> &object : built)
            objects.push_back(object.get());
        NameUnnamedObjects(objects);
    } catch (const std::bad_alloc &) {
        built.clear();
        ShowMessage(IDS_SCENE_DAMAGED, {path, kOutOfMemory});
        return false;
    }
    return true;
}

} // namespace

// The animation is read and then dropped, but the objects still stand in the saved frame.
std::int32_t ReadSceneObjects(const std::string &path, std::vector<std::unique_ptr<CSceneObject>> &objects) {
    anim::CAnimation animation;
    return ReadSceneObjects(path, objects, animation);
}

namespace {

// The objects and their animation, standing in the saved frame; the records and notes stay for the caller.
bool ReadAnimatedObjects(const std::string &path, std::vector<std::unique_ptr<CSceneObject>> &objects,
                         anim::CAnimation &animation, SceneRecord &scene, SceneOpenNotes &notes) {
    // Emptied first, so after a failure the caller holds no objects or animation from an earlier
    // read.
    objects.clear();
    animation = anim::CAnimation();
    if (!ReadRecords(path, scene) || !BuildObjects(scene, path, notes, objects))
        return false;
    if (scene.animation.present)
        animation = AnimationFromRecord(scene.animation, objects, scene.objects.size());
    // As an opened document's timeline goes to the saved frame: every object known to the
    // keyframes, the frame held to the list.
    std::vector<CSceneObject *> shown;
    for (const std::unique_ptr<CSceneObject> &object : objects)
        shown.push_back(object.get());
    // Comes after the file's poses are in place, so that only objects without one are left to add.
    animation.AddMissingObjects(shown);
    // With 10 frames a saved frame of 12 becomes 9. With no frames the upper bound is held at 0,
    // because clamp needs its bounds in order.
    animation.ShowFrame(std::clamp(scene.animation.frame, 0, std::max(animation.FrameCount() - 1, 0)), shown);
    if (!notes.lines.empty())
        ShowMessage(IDS_SCENE_OPEN_NOTES, {path, Joined(notes.lines)});
    return true;
}

} // namespace

std::int32_t ReadSceneObjects(const std::string &path, std::vector<std::unique_ptr<CSceneObject>> &objects,
                              anim::CAnimation &animation) {
    SceneRecord scene;
    SceneOpenNotes notes;
    return ReadAnimatedObjects(path, objects, animation, scene, notes) ? 1 : 0;
}

// Does what ReadSceneObjects does, then also hands over the saved views and loads the skins. On
// failure it returns 0 after a message, with out.objects empty and out.views untouched.
std::int32_t ReadSceneForRender(const std::string &path, SceneForRender &out, std::int32_t maxTextureSize) {
    SceneRecord scene;
    SceneOpenNotes notes;
    if (!ReadAnimatedObjects(path, out.objects, out.animation, scene, notes))
        return 0;
    out.views = std::move(scene.views);
    LoadSkins(notes, maxTextureSize);
    return 1;
}

// Builds objects, animation and items in local lists first. Any failure up to that point returns 0
// after a message and leaves the open document as it was.
std::int32_t OpenScene(CVorpelanDoc &document, const std::string &path) {
    SceneRecord scene;
    if (!ReadRecords(path, scene))
        return 0;
    SceneOpenNotes notes;
    std::vector<std::unique_ptr<CSceneObject>> built;
    std::vector<std::unique_ptr<CNamedItem>> items;
    if (!BuildObjects(scene, path, notes, built))
        return 0;
    // Must be made while built still owns the objects, since their serials are read from it and
    // the pointers are released further down.
    anim::CAnimation animation;
    if (scene.animation.present)
        animation = AnimationFromRecord(scene.animation, built, scene.objects.size());
    try {
        for (const std::string &name : scene.items) {
            items.push_back(std::make_unique<CNamedItem>());
            items.back()->name = name;
        }
    } catch (const std::bad_alloc &) {
        ShowMessage(IDS_SCENE_DAMAGED, {path, kOutOfMemory});
        return 0;
    }

    // Everything is read: only now does the document change.
    document.ClearScene();
    // Ownership passes to the document here, and the pointers in built are null afterwards. The
    // objects have to be in the list before the timeline is restored, as a file without keyframes
    // takes its single one from them.
    for (std::unique_ptr<CSceneObject> &object : built)
        document.objects.AddTail(object.release());
    // A file without keyframes (version 1.0) opens with one keyframe, the scene as it stands.
    document.timeline.Restore(std::move(animation), scene.animation.frame);
    for (std::unique_ptr<CNamedItem> &item : items)
        document.items.AddTail(item.release());
    document.savedViews = std::move(scene.views);
    // Cleared after the last change above, so a freshly opened scene does not count as modified.
    document.SetModifiedFlag(false);
    if (!notes.lines.empty())
        ShowMessage(IDS_SCENE_OPEN_NOTES, {path, Joined(notes.lines)});
    LoadSkins(notes, document.MaxTextureSize());
    return 1;
}

std::int32_t SaveScene(CVorpelanDoc &document, const std::string &path) {
    // A scene saved over a model, skin or bones file it uses would lose that file.
    std::vector<std::string> inputs;
    for (CSceneObject *object : document.objects)
        if (object)
            AppendFilesReadBy(*object, inputs);
    // Checked before the scene is captured, so a refused path costs no work. The same inputs go to
    // the writer as well, and one test below reports a failure of either step.
    fw::FileWriteError error = fw::CheckOutputPath(path, inputs);
    if (error.Ok()) {
        // Paths are recorded against the folder being saved to, which may differ from the one the
        // scene was opened from.
        const QByteArray bytes = WriteSceneJson(CaptureScene(document, FolderOf(path)));
        error = fw::WriteWholeFile(path, bytes.constData(), static_cast<std::size_t>(bytes.size()), inputs);
    }
    if (!error.Ok()) {
        ShowMessage(IDS_SCENE_SAVE_FAILED, {path, error.reason});
        return 0;
    }
    // Reached only after a complete write; a failed save leaves the modified flag as it was.
    document.SetModifiedFlag(false);
    return 1;
}

} // namespace doc
