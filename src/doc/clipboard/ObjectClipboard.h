// Cut, Copy and Paste of whole objects through the system clipboard, in the scene format's object records.
#pragma once

#include "doc/scenefile/SceneJson.h"
#include "doc/scenefile/SceneObjectRecords.h"

#include <memory>
#include <string>
#include <vector>

class CSceneObject;
class CVorpelanDoc;
class QMimeData;

namespace doc {

// Our own type: {"format": "marovex-objects", "version": "major.minor", "objects": [...],
// "lights": [...]}, the lists as a scene file holds them (lights only when there are some), with
// absolute paths, since the clipboard has no folder of its own. The same text goes as plain text.
constexpr const char *kObjectsMimeType = "application/x-marovex-objects+json";
constexpr const char *kObjectsFormatName = "marovex-objects";

// The clipboard data for objects and lights: our type and its text form; null when an object has no record.
std::unique_ptr<QMimeData> ObjectsToMimeData(const std::vector<CSceneObject *> &objects);
// Whether data carries objects of ours (their check comes at the paste).
bool HasObjects(const QMimeData *data);
// Builds the objects data carries, then its lights, each checked before any is built; empty with
// the reason when data holds none we can read. Missing files go to notes, as at an open.
std::vector<std::unique_ptr<CSceneObject>> ObjectsFromMimeData(const QMimeData *data, SceneOpenNotes &notes,
                                                               SceneReadResult &result);

// The document's three commands. Copy puts the selected objects on the clipboard; Cut does so
// and takes them out as one step; Paste adds the clipboard's objects, selected and in their saved
// place, as one step (the rest of the selection is cleared). Each answers whether it did anything.
bool CopySelectedObjects(CVorpelanDoc &document);
bool CutSelectedObjects(CVorpelanDoc &document);
bool PasteObjects(CVorpelanDoc &document);
// Whether the system clipboard holds objects to paste.
bool ClipboardHasObjects();

} // namespace doc
