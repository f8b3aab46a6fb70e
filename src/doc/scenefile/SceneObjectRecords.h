// Scene objects to records and back: paths made relative or absolute, referenced files looked up.
#pragma once

#include "doc/scenefile/SceneRecords.h"
#include "import/ImportedScene.h"
#include "scene/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CModel;

namespace doc {

// How records name files: relative to folder where the file lies inside it, absolute otherwise;
// always absolute when absolute is set (the clipboard, which has no folder of its own).
struct ScenePathStyle {
    std::string folder;
    bool absolute = false;
};

// What an open could not give as saved, one line per file or object, for one message after it.
struct SceneOpenNotes {
    std::vector<std::string> lines;
    // Models whose skins are read once the open has shown its message (see LoadSkins).
    std::vector<CModel *> skinsToLoad;
    // Exchange-format files this open imported, each once by path, or why one could not be.
    struct ImportedFile {
        std::string failure;
        import::ImportedScene scene;
    };
    std::map<std::string, ImportedFile> imports;
    // Imported models whose images are read with the skins (see LoadSkins), the images in imports.
    std::vector<std::pair<CModel *, const import::ImportedImage *>> importedSkinsToLoad;
    // Where each path the records name was found (or not), looked up once for the whole open.
    struct FoundFile {
        std::string path; // where the file is, or where the record says it was
        bool found = false;
    };
    std::map<std::string, FoundFile> foundFiles;
};

// The record of object as it stands now; false for an object of no kind the file knows.
bool RecordObject(CSceneObject &object, const ScenePathStyle &style, ObjectRecord &record);

// Builds an object from a checked record, resolving relative paths against folder. An imported
// object's file is imported again (once per open) and its mesh taken by its index. A file that
// is not found there is looked for by its name in folder; a model file still missing or unreadable
// leaves the object as the record says, drawn as nothing, and adds a line to notes. Per-vertex data
// that no longer fits the model's vertex count is dropped, with a line. Null only without memory.
// A record moved in gives the object its skeleton's lists instead of copies.
std::unique_ptr<CSceneObject> BuildObject(ObjectRecord record, const std::string &folder, SceneOpenNotes &notes);

// A light's record, when object is one; and the light a checked record gives (null without memory).
bool RecordLight(CSceneObject &object, LightRecord &record);
std::unique_ptr<CSceneObject> BuildLight(const LightRecord &record);

// Reads the skins of the models notes.skinsToLoad names, held to maxTextureSize, then forgets them.
void LoadSkins(SceneOpenNotes &notes, std::int32_t maxTextureSize);

} // namespace doc
