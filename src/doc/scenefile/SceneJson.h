// Scene records to JSON and back: the whole file, or a list of objects (the clipboard's form).
#pragma once

#include "doc/scenefile/SceneRecords.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace doc {

enum class SceneReadCode {
    Ok,
    NotAScene,    // no JSON object that names our format: another kind of file
    NewerVersion, // ours, from a later major version; reason holds the version text
    Damaged       // ours, but broken; reason says where and how
};

struct SceneReadResult {
    SceneReadCode code = SceneReadCode::Ok;
    std::string reason;
    bool ok() const { return code == SceneReadCode::Ok; }
};

// Reads and checks a whole scene file's bytes (not empty: a 0-byte file is the caller's empty
// scene). On anything but Ok, scene is left empty.
SceneReadResult ReadSceneJson(const char *data, std::size_t size, SceneRecord &scene);
// The file's bytes for scene, indented for reading; at most sceneformat::kMaxViews views.
QByteArray WriteSceneJson(const SceneRecord &scene);

// Object lists alone, as the file's "objects" array holds them.
QJsonArray ObjectRecordsToJson(const std::vector<ObjectRecord> &objects);
// Checks every object before it gives any; on failure objects is left empty.
SceneReadResult ObjectRecordsFromJson(const QJsonArray &array, std::vector<ObjectRecord> &objects);

// Light lists alone, as the file's "lights" array holds them; an undefined value reads as none.
QJsonArray LightRecordsToJson(const std::vector<LightRecord> &lights);
SceneReadResult LightRecordsFromJson(const QJsonValue &value, std::vector<LightRecord> &lights);

// The version this program writes, "major.minor".
std::string CurrentSceneVersion();

} // namespace doc
