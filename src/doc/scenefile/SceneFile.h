// Opening and saving a document's scene file, with the messages each failure gets.
#pragma once

#include "anim/Animation.h"
#include "doc/scenefile/SceneRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSceneObject;
class CVorpelanDoc;

namespace anim {
class CAnimation;
}

namespace doc {

// Reads path into document, which gains the file's objects, items and views only once the whole
// file has been read and checked; on failure a message names the file and document is unchanged.
// A 0-byte file is an empty scene. Files a model needs but that are missing are named in one
// message after the open, which still succeeds. 1 on success.
std::int32_t OpenScene(CVorpelanDoc &document, const std::string &path);

// The file's objects alone, built without a document or a window (skins are named, not loaded:
// that needs a rendering context); messages as for OpenScene. 1 on success.
std::int32_t ReadSceneObjects(const std::string &path, std::vector<std::unique_ptr<CSceneObject>> &objects);
// The same with the file's keyframes, their poses given to those objects (one keyframe of the
// objects as they stand when the file has none), the objects standing in the frame the file was
// saved on, as an opened document shows them.
std::int32_t ReadSceneObjects(const std::string &path, std::vector<std::unique_ptr<CSceneObject>> &objects,
                              anim::CAnimation &animation);

// What a render without a document needs of a scene file: the objects with their skins read (at
// most maxTextureSize a side; 0 for no limit), the keyframes, and the views the file keeps.
struct SceneForRender {
    std::vector<std::unique_ptr<CSceneObject>> objects;
    anim::CAnimation animation;
    std::vector<ViewRecord> views;
};
std::int32_t ReadSceneForRender(const std::string &path, SceneForRender &scene, std::int32_t maxTextureSize);

// Writes document to path atomically: on failure a message names the file and the reason, and the
// file that was there before stays as it was. 1 on success.
std::int32_t SaveScene(CVorpelanDoc &document, const std::string &path);

} // namespace doc
