// Models and figures as records, and back: placement, files, working vertices, the whole skeleton.
#include "doc/scenefile/SceneObjectRecords.h"

#include "doc/importer/FileImport.h"
#include "doc/importer/ImportedObjects.h"
#include "doc/importer/ImportedSkins.h"
#include "fw/core/FileIO.h"
#include "fw/core/StatusText.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "scene/Light.h"
#include "skeleton/Figure.h"
#include "skeleton/SkeletonRecord.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>

namespace doc {

namespace {

namespace fs = std::filesystem;

// Relative paths resolve against the process's current directory, and "a/../b" folds to "b" by
// text alone, so the file need not exist. When the path can't be resolved, it comes back
// unchanged.
std::string Absolute(const std::string &path) {
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

// Inside folder (or below it): relative to it; elsewhere, or when asked: absolute.
std::string PathForRecord(const std::string &path, const ScenePathStyle &style) {
    // An empty path stands for no file and has to stay empty, not become a directory.
    if (path.empty())
        return path;
    const std::string full = Absolute(path);
    if (style.absolute || style.folder.empty())
        return full;
    // The comparison goes component by component, so both sides are made absolute and normal
    // first. With folder /s/a, /s/a/m/x.md2 gives m/x.md2, while /s/b/x.md2 gives ../b/x.md2 and
    // is kept absolute. The result is empty when no relative path exists, as between two Windows
    // drives.
    const fs::path relative = fs::path(full).lexically_relative(fs::path(Absolute(style.folder)));
    if (relative.empty() || *relative.begin() == "..")
        return full;
    // Forward slashes on every platform, so that a relative path in a record reads the same
    // everywhere.
    return relative.generic_string();
}

using FoundFile = SceneOpenNotes::FoundFile;

// The record's path, resolved against folder; failing that, the same name inside folder.
FoundFile LookUpReferencedFile(const std::string &recorded, const std::string &folder) {
    const fs::path written(recorded);
    const fs::path resolved = written.is_absolute() || folder.empty() ? written : fs::path(folder) / written;
    FoundFile file{resolved.lexically_normal().string(), false};
    if (fw::IsRegularFile(file.path)) {
        file.found = true;
        return file;
    }
    // The fallback drops the recorded directories: /old/m/x.md2 with folder /s is tried as
    // /s/x.md2.
    if (!folder.empty() && written.has_filename()) {
        const std::string beside = (fs::path(folder) / written.filename()).lexically_normal().string();
        if (fw::IsRegularFile(beside))
            return {beside, true};
    }
    // Still the path first resolved, not the fallback, so that the object and the note name the
    // file where the record put it.
    return file;
}

// As above, once per path for the whole open: a crowd of one file's figures names it hundreds of times.
const FoundFile &FindReferencedFile(const std::string &recorded, const std::string &folder, SceneOpenNotes &notes) {
    // The key is the path as recorded, without the folder, so one SceneOpenNotes must serve one
    // folder only. A std::map doesn't move its entries on insertion, so the returned reference
    // outlasts later lookups; BuildObject holds one while it looks up others.
    auto known = notes.foundFiles.find(recorded);
    if (known == notes.foundFiles.end())
        known = notes.foundFiles.emplace(recorded, LookUpReferencedFile(recorded, folder)).first;
    return known->second;
}

std::string NotFoundLine(const std::string &path) {
    std::error_code error;
    // The overload taking an error code doesn't throw; a path that can't be examined counts as not
    // found.
    if (fs::exists(path, error))
        return path + ": not a regular file";
    return path + ": not found";
}

// Weights for another vertex count, as a bones file without ASSIGN lines gives them: the default
// bone owns every vertex.
void ResetWeights(CSkeleton &skeleton, std::int32_t vertexCount) {
    skeleton.vertexCount = vertexCount;
    // A negative count is taken as zero and would otherwise turn into a huge size.
    const std::size_t count = static_cast<std::size_t>(std::max<std::int32_t>(vertexCount, 0));
    if (skeleton.root.HasWeights())
        skeleton.root.weights.assign(count, CBone::kFreeWeight);
    // Bones without a weight list stay without one. For 3 vertices, bone 0 gets three kOwnedWeight
    // entries, and each other bone that has a list gets three kFreeWeight entries, the same as the
    // root.
    for (std::int32_t i = 0; skeleton.bones && i < skeleton.boneCount; ++i)
        if (skeleton.bones[i].HasWeights())
            skeleton.bones[i].weights.assign(count, i == 0 ? CBone::kOwnedWeight : CBone::kFreeWeight);
}

bool HasAnyWeights(const CSkeleton &skeleton) {
    if (skeleton.root.HasWeights())
        return true;
    for (std::int32_t i = 0; skeleton.bones && i < skeleton.boneCount; ++i)
        if (skeleton.bones[i].HasWeights())
            return true;
    return false;
}

bool SetWorkingVertices(CModel &model, const std::vector<Vector3> &vertices) {
    const std::size_t count = vertices.size();
    // Both arrays are allocated before the model is touched, so running out of memory leaves its
    // old vertices and selection in place. The trailing () zeroes the selection. The caller must
    // already have matched the number of vertices to the mesh.
    std::unique_ptr<Vector3[]> positions(new (std::nothrow) Vector3[count]);
    std::unique_ptr<std::int32_t[]> selected(new (std::nothrow) std::int32_t[count]());
    if (!positions || !selected)
        return false;
    std::copy(vertices.begin(), vertices.end(), positions.get());
    model.vertices = std::move(positions);
    model.vertexSelected = std::move(selected);
    return true;
}

// The model's file imported (once for the whole open) and the mesh the object names taken from it.
bool ReimportMesh(CModel &model, SceneOpenNotes &notes) {
    // A failed import is remembered too: the file isn't tried again, but each object that names it
    // still gets its own line in the notes.
    auto known = notes.imports.find(model.modelPath);
    if (known == notes.imports.end()) {
        // The entry goes into the map before the import runs, so the scene is filled in where it
        // will stay and needn't be copied there.
        known = notes.imports.emplace(model.modelPath, SceneOpenNotes::ImportedFile()).first;
        known->second.failure = ImportFileInChild(model.modelPath, known->second.scene);
    }
    const SceneOpenNotes::ImportedFile &file = known->second;
    std::string why = file.failure;
    std::int32_t image = import::ImportedMesh::kNoImage;
    if (why.empty())
        why = SetImportedMesh(model, file.scene, model.importedMesh, image);
    if (!why.empty()) {
        notes.lines.push_back(model.modelPath + ": could not be imported: " + why);
        return false;
    }
    // The image is only noted here and read later by LoadSkins. The pointer leads into the scene
    // held by notes.imports, so that entry must stay unchanged until then.
    if (image != import::ImportedMesh::kNoImage)
        notes.importedSkinsToLoad.emplace_back(&model, &file.scene.images[static_cast<std::size_t>(image)]);
    return true;
}

} // namespace

// Anything that isn't a CModel is refused before record is touched. Otherwise record is reset
// first, so nothing from an earlier use carries over.
bool RecordObject(CSceneObject &object, const ScenePathStyle &style, ObjectRecord &record) {
    auto *model = dynamic_cast<CModel *>(&object);
    if (!model)
        return false;
    auto *figure = dynamic_cast<CFigure *>(&object);
    record = ObjectRecord();
    record.kind = figure ? scene::ObjectKind::Figure : scene::ObjectKind::Model;
    record.name = object.name;
    record.modelPath = PathForRecord(model->modelPath, style);
    record.skinPath = PathForRecord(model->skinPath, style);
    std::copy(model->color, model->color + 3, record.color);
    record.position = model->position;
    std::copy(model->angles, model->angles + 3, record.angles);
    record.followMd2Frames = model->followMd2Frames;
    record.md2Frame = model->md2Frame;
    record.importedMesh = model->importedMesh;
    if (figure) {
        // A figure stands where its root bone puts it.
        record.position = figure->skeleton.root.trans;
        record.angles[0] = figure->skeleton.root.rot.x;
        record.angles[1] = figure->skeleton.root.rot.y;
        record.angles[2] = figure->skeleton.root.rot.z;
        record.bonesPath = PathForRecord(figure->skeleton.bonesPath, style);
        // The skeleton carries the vertex weights as well. A figure returns here, so its record
        // never has working vertices.
        skel::RecordSkeleton(figure->skeleton, record.skeleton);
        return true;
    }
    // Without working vertices, the ones BuildObject set aside for a mesh it couldn't load are
    // written again. Opening and saving a scene while its model file is missing therefore keeps
    // the edits.
    const std::int32_t count = model->GetVertexCount();
    if (model->vertices && count > 0)
        record.vertices.assign(model->vertices.get(), model->vertices.get() + count);
    else
        record.vertices = model->keptVertices;
    return true;
}

// The mesh is loaded before the skeleton and vertices are applied, because its vertex count
// decides whether the saved per-vertex data still fits.
std::unique_ptr<CSceneObject> BuildObject(ObjectRecord record, const std::string &folder, SceneOpenNotes &notes) {
    const bool isFigure = record.kind == scene::ObjectKind::Figure;
    std::unique_ptr<CModel> model;
    // A nothrow new would cover only the object's own allocation; the catch also covers one that
    // fails inside the constructor.
    try {
        model.reset(isFigure ? new CFigure : new CModel);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    model->name = record.name;
    std::copy(record.color, record.color + 3, model->color);
    model->position = record.position;
    std::copy(record.angles, record.angles + 3, model->angles);
    model->followMd2Frames = record.followMd2Frames;
    model->md2Frame = record.md2Frame;

    const FoundFile &md2 = FindReferencedFile(record.modelPath, folder, notes);
    // Stored even when the file wasn't found, so that the reference survives the next save.
    model->modelPath = md2.path;
    model->importedMesh = record.importedMesh;
    const bool imported = record.importedMesh != CModel::kNotImported;
    bool meshLoaded = false;
    if (!md2.found)
        notes.lines.push_back(NotFoundLine(md2.path));
    else if (imported)
        meshLoaded = ReimportMesh(*model, notes);
    else if (const scene::ReadResult read = model->ReadModel(md2.path); read.Refused())
        notes.lines.push_back(md2.path + ": " + (read.text.empty() ? std::string("not a valid model") : read.text));
    else
        meshLoaded = true;

    // An imported object's texture comes with its import again; an MD2's skin is its own file.
    if (!record.skinPath.empty() && imported) {
        // Only the path is kept here. A missing file adds no line, since the pixels don't come
        // from it.
        model->skinPath = FindReferencedFile(record.skinPath, folder, notes).path;
    } else if (!record.skinPath.empty()) {
        const FoundFile &skin = FindReferencedFile(record.skinPath, folder, notes);
        model->skinPath = skin.path;
        if (skin.found)
            notes.skinsToLoad.push_back(model.get());
        else
            notes.lines.push_back(NotFoundLine(skin.path));
    }

    // Taken only after the loading above, which is what settles the count.
    const std::int32_t vertexCount = model->GetVertexCount();
    if (isFigure) {
        auto *figure = static_cast<CFigure *>(model.get());
        // Read before the record's skeleton is moved from on the way into BuildSkeleton.
        const std::int32_t savedVertexCount = record.skeleton.vertexCount;
        try {
            skel::BuildSkeleton(figure->skeleton, std::move(record.skeleton));
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
        // The root is what places the figure, whatever an earlier build wrote beside it.
        figure->TakePlacementFromRoot();
        // The skeleton comes from the record, so the bones file isn't read, and its absence adds
        // no line.
        if (!record.bonesPath.empty())
            figure->skeleton.bonesPath = FindReferencedFile(record.bonesPath, folder, notes).path;
        // A skeleton without weight lists (its bones file was never read) has nothing to drop.
        if (meshLoaded && savedVertexCount != vertexCount && HasAnyWeights(figure->skeleton)) {
            ResetWeights(figure->skeleton, vertexCount);
            notes.lines.push_back(md2.path + ": now " + std::to_string(vertexCount) + " vertices, the scene's " +
                                  std::to_string(savedVertexCount) + "; the figure's vertex assignments were dropped");
        }
    } else if (!record.vertices.empty()) {
        // Without a mesh the vertices are set aside for RecordObject to write back. With a mesh of
        // another size they are dropped and the file's own positions stay. Only an equal count
        // makes them the working vertices.
        if (!meshLoaded)
            model->keptVertices = record.vertices;
        else if (record.vertices.size() != static_cast<std::size_t>(vertexCount))
            notes.lines.push_back(md2.path + ": now " + std::to_string(vertexCount) + " vertices, the scene's " +
                                  std::to_string(record.vertices.size()) +
                                  "; the model's edited vertices were dropped");
        else if (!SetWorkingVertices(*model, record.vertices))
            return nullptr;
    }
    return model;
}

void LoadSkins(SceneOpenNotes &notes, std::int32_t maxTextureSize) {
    for (CModel *model : notes.skinsToLoad) {
        // The open's message has gone by now: a skin that fails says so in the status bar.
        const scene::ReadResult result = model->ReadSkin(model->skinPath, maxTextureSize);
        if (result.Refused() && fw::HasStatusSink())
            fw::SetStatusText(
                fw::Format(fw::LoadString(IDS_SKIN_REFUSED).c_str(), model->skinPath.c_str(), result.text.c_str()));
    }
    // Each list is emptied once read, so a second call does nothing.
    notes.skinsToLoad.clear();
    for (const auto &[model, image] : notes.importedSkinsToLoad) {
        // The returned text is empty on success and otherwise goes to the status bar as it is.
        const std::string missing = SetImportedImage(*model, *image, maxTextureSize);
        if (!missing.empty() && fw::HasStatusSink())
            fw::SetStatusText(missing);
    }
    notes.importedSkinsToLoad.clear();
}

// Works as RecordObject does: false leaves record untouched, and a light starts from a fresh
// record.
bool RecordLight(CSceneObject &object, LightRecord &record) {
    auto *light = dynamic_cast<CLight *>(&object);
    if (!light)
        return false;
    record = LightRecord();
    record.name = light->name;
    // The record has only this flag for the type, so whatever isn't directional comes back from
    // BuildLight as a point light.
    record.directional = light->type == CLight::Type::Directional;
    std::copy(light->color, light->color + 3, record.color);
    record.intensity = light->intensity;
    record.on = light->on;
    record.position = light->position;
    std::copy(light->angles, light->angles + 3, record.angles);
    return true;
}

// The caller owns the light. Each field RecordLight stores is set here, so a new field must be
// added to both.
std::unique_ptr<CSceneObject> BuildLight(const LightRecord &record) {
    std::unique_ptr<CLight> light(new (std::nothrow) CLight);
    if (!light)
        return nullptr;
    light->name = record.name;
    light->type = record.directional ? CLight::Type::Directional : CLight::Type::Point;
    std::copy(record.color, record.color + 3, light->color);
    light->intensity = record.intensity;
    light->on = record.on;
    light->position = record.position;
    std::copy(record.angles, record.angles + 3, light->angles);
    return light;
}

} // namespace doc
