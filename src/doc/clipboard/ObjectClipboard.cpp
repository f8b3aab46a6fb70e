// Object clipboard: records to our JSON type and text on the system clipboard, and back as one paste step.
#include "doc/clipboard/ObjectClipboard.h"

#include "doc/EditorViewBase.h"
#include "doc/VorpelanDoc.h"
#include "doc/scenefile/SceneFormat.h"
#include "doc/scenefile/SceneJsonOlderFigures.h"
#include "doc/undo/ObjectListCommands.h"
#include "doc/undo/UndoNames.h"
#include "fw/core/Messages.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "res/ResourceIds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

#include <algorithm>

namespace doc {

namespace {

// Carries scene objects to the system clipboard and back as JSON text. Copy turns the selection
// into records, with lights in a list of their own, and puts the result on the clipboard under our
// type and as plain text. Cut does the same and then pushes a delete step, but only once the
// clipboard has the data. Paste checks the data, builds the objects and adds them as one step
// through PushStep. ClipboardHasObjects answers the menu's question from a remembered value that a
// clipboard change makes void.
std::vector<CSceneObject *> SelectedObjects(CVorpelanDoc &document) {
    std::vector<CSceneObject *> selected;
    for (CSceneObject *object : document.objects)
        if (object && object->IsSelected())
            selected.push_back(object);
    return selected;
}

// The clipboard of the running application; none without one (a test without a GUI application).
QClipboard *Clipboard() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

SceneReadResult Refused(SceneReadCode code, const std::string &reason) {
    SceneReadResult result;
    result.code = code;
    result.reason = reason;
    return result;
}

// Puts a line break between lines and none after the last: "a" and "b" give "a", a break, "b".
std::string Joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

std::unique_ptr<QMimeData> ObjectsToMimeData(const std::vector<CSceneObject *> &objects) {
    const ScenePathStyle absolute{std::string(), true};
    std::vector<ObjectRecord> records;
    std::vector<LightRecord> lights;
    for (CSceneObject *object : objects) {
        ObjectRecord record;
        LightRecord light;
        // RecordObject is tried first and RecordLight gets what it declines. A null object or one
        // that neither takes fails the whole call, so a copy is never partial. A model, a light
        // and a model become two object records and one light record, and come back as model,
        // model, light.
        if (object && RecordObject(*object, absolute, record))
            records.push_back(std::move(record));
        else if (object && RecordLight(*object, light))
            lights.push_back(std::move(light));
        else
            return nullptr;
    }
    QJsonObject top;
    top.insert(sceneformat::kFormat, kObjectsFormatName);
    top.insert(sceneformat::kVersion, QString::fromStdString(CurrentSceneVersion()));
    top.insert(sceneformat::kObjects, ObjectRecordsToJson(records));
    // As in a scene file: lights apart, the list only when there are some.
    if (!lights.empty())
        top.insert(sceneformat::kLights, LightRecordsToJson(lights));
    const QByteArray bytes = QJsonDocument(top).toJson(QJsonDocument::Indented);
    auto data = std::make_unique<QMimeData>();
    // HasObjects looks for this type alone. The plain text below is for other programs, and text
    // copied back from one of them does not count as objects.
    data->setData(kObjectsMimeType, bytes);
    data->setText(QString::fromUtf8(bytes));
    return data;
}

bool HasObjects(const QMimeData *data) { return data && data->hasFormat(kObjectsMimeType); }

// Works through a row of checks: our type, a JSON object, the format name, the version, then the
// two lists. The first that fails sets result and returns the empty list. Nothing is built until
// both lists have been read, and on success result is the one LightRecordsFromJson gave.
std::vector<std::unique_ptr<CSceneObject>> ObjectsFromMimeData(const QMimeData *data, SceneOpenNotes &notes,
                                                               SceneReadResult &result) {
    std::vector<std::unique_ptr<CSceneObject>> built;
    if (!HasObjects(data)) {
        result = Refused(SceneReadCode::NotAScene, data && data->hasText() ? "the clipboard holds text, no objects"
                                                                           : "the clipboard holds no objects");
        return built;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(data->data(kObjectsMimeType), &parseError);
    // Text that does not parse gives a null document. Valid JSON whose top level is a list is
    // refused here as well.
    if (json.isNull() || !json.isObject()) {
        result = Refused(SceneReadCode::Damaged, "the clipboard's objects are not a JSON object");
        return built;
    }
    const QJsonObject top = json.object();
    if (top.value(sceneformat::kFormat).toString() != kObjectsFormatName) {
        result = Refused(SceneReadCode::NotAScene, "the clipboard holds no objects of ours");
        return built;
    }
    // The same major version as the scene files this program reads.
    const QString version = top.value(sceneformat::kVersion).toString();
    bool major = false;
    bool minor = false;
    const int majorVersion = version.section('.', 0, 0).toInt(&major);
    // Takes everything after the first point, so "2.7" gives 7, while "2.7.1" gives "7.1", which
    // is no number. A version without a point gives an empty text here, which fails too.
    const int minorVersion = version.section('.', 1).toInt(&minor);
    if (!major || !minor || version.count('.') != 1) {
        result = Refused(SceneReadCode::Damaged, "their version is not of the form major.minor");
        return built;
    }
    // Only the major number decides here. A different minor number goes on to the record checks,
    // and the minor is used further down to place older figures.
    if (majorVersion != sceneformat::kMajorVersion) {
        result = Refused(SceneReadCode::NewerVersion, "they were copied in objects format version " +
                                                          version.toStdString() + ", and this program reads version " +
                                                          CurrentSceneVersion() + " and older");
        return built;
    }
    const QJsonValue objects = top.value(sceneformat::kObjects);
    if (!objects.isArray()) {
        result = Refused(SceneReadCode::Damaged, objects.isUndefined() ? "their list of objects is missing"
                                                                       : "their list of objects is not a list");
        return built;
    }
    std::vector<ObjectRecord> records;
    result = ObjectRecordsFromJson(objects.toArray(), records);
    if (!result.ok())
        return built;
    std::vector<LightRecord> lights;
    // ObjectsToMimeData leaves this key out when no light was copied, so an undefined value is a
    // normal case here.
    result = LightRecordsFromJson(top.value(sceneformat::kLights), lights);
    if (!result.ok())
        return built;
    // One filled list is enough: copying nothing but lights writes an empty object list, and that
    // can still be pasted.
    if (records.empty() && lights.empty()) {
        result = Refused(SceneReadCode::Damaged, "their list of objects is empty");
        return built;
    }
    // Figures copied by an older build show, pasted, where they showed there.
    if (minorVersion <= kLastMinorWithTurnedFigures)
        for (ObjectRecord &record : records)
            PlaceOlderObjectAsShown(record);
    for (const ObjectRecord &record : records) {
        std::unique_ptr<CSceneObject> object = BuildObject(record, std::string(), notes);
        if (!object) {
            // All or nothing: if the third of five objects fails, the two already built are
            // destroyed here and the caller gets an empty list with the reason.
            built.clear();
            result = Refused(SceneReadCode::Damaged, "out of memory");
            return built;
        }
        built.push_back(std::move(object));
    }
    // After the objects, as a scene file opens them.
    for (const LightRecord &record : lights) {
        std::unique_ptr<CSceneObject> light = BuildLight(record);
        if (!light) {
            built.clear();
            result = Refused(SceneReadCode::Damaged, "out of memory");
            return built;
        }
        built.push_back(std::move(light));
    }
    return built;
}

namespace {

// Puts objects on the clipboard; false, leaving it as it was, when there are none or one has no record.
bool CopyObjects(const std::vector<CSceneObject *> &objects) {
    QClipboard *clipboard = Clipboard();
    if (!clipboard || objects.empty())
        return false;
    std::unique_ptr<QMimeData> data = ObjectsToMimeData(objects);
    if (!data)
        return false;
    clipboard->setMimeData(data.release()); // the clipboard owns it
    return true;
}

} // namespace

bool CopySelectedObjects(CVorpelanDoc &document) { return CopyObjects(SelectedObjects(document)); }

bool CutSelectedObjects(CVorpelanDoc &document) {
    // What goes out is exactly what went onto the clipboard.
    const std::vector<CSceneObject *> copied = SelectedObjects(document);
    // The drag is tested before the copy because PushStep would turn the delete step away, and the
    // clipboard would by then have been overwritten for a cut that took nothing out. CopyObjects
    // also fails on an empty selection, so the step below has at least one entry.
    if (document.IsDragging() || !CopyObjects(copied))
        return false;
    std::vector<CObjectListCommand::Entry> entries;
    int index = 0;
    for (CSceneObject *object : document.objects) {
        // Found by pointer in the list that was copied, and numbered by place in the whole
        // document list, as in OnObjectsDelete.
        if (std::find(copied.begin(), copied.end(), object) != copied.end())
            entries.push_back({object, index});
        ++index;
    }
    document.PushStep(new CDeleteObjectsCommand(document, StepText(StepName::Cut), std::move(entries)));
    return true;
}

// Until the data has been read and accepted, the document is not touched: a refused paste shows
// its reason and leaves objects and selection as they were.
bool PasteObjects(CVorpelanDoc &document) {
    QClipboard *clipboard = Clipboard();
    if (!clipboard || document.IsDragging())
        return false;
    SceneOpenNotes notes;
    SceneReadResult result;
    std::vector<std::unique_ptr<CSceneObject>> pasted = ObjectsFromMimeData(clipboard->mimeData(), notes, result);
    if (result.ok() && pasted.empty())
        result = Refused(SceneReadCode::Damaged, "their list of objects is empty");
    if (!result.ok()) {
        fw::MessageBox(fw::FillPlaceholders(fw::LoadString(IDS_PASTE_REFUSED), {result.reason}),
                       fw::kMbOk | fw::kMbIconWarning);
        return false;
    }
    if (pasted.empty())
        return false;
    // Done before the step is pushed, so the skins are handled before the objects enter the scene.
    // The size is one that each view with a known limit can take.
    LoadSkins(notes, document.MaxTextureSize());
    for (CSceneObject *object : document.objects)
        if (object)
            object->SetSelected(0);
    std::vector<CObjectListCommand::Entry> entries;
    // The new objects go behind those already there: with 4 in the list, two pasted ones get 4 and
    // 5.
    int index = document.objects.GetCount();
    for (std::unique_ptr<CSceneObject> &object : pasted) {
        object->SetSelected(1);
        // release gives up the unique_ptr's hold, since the object now goes with its entry into
        // the step.
        entries.push_back({object.release(), index++});
    }
    // The drag test at the top matters here, because PushStep deletes a step handed to it during a
    // drag.
    document.PushStep(new CAddObjectsCommand(document, StepText(StepName::Paste), std::move(entries), false));
    // Notes do not undo the paste. They are shown once the objects have been added, and the answer
    // is still true.
    if (!notes.lines.empty())
        fw::MessageBox(fw::FillPlaceholders(fw::LoadString(IDS_PASTE_NOTES), {Joined(notes.lines)}),
                       fw::kMbOk | fw::kMbIconWarning);
    return true;
}

bool ClipboardHasObjects() {
    // Paste's state is asked at every idle pass; asking the display for the clipboard's formats
    // each time costs a round trip and heap the toolkit keeps. The answer stands until the
    // clipboard says it changed (also when another program took it).
    static QClipboard *watched = nullptr;
    static bool known = false;
    static bool hasObjects = false;
    QClipboard *clipboard = Clipboard();
    if (!clipboard)
        return false;
    // True on the first call and if the clipboard object is ever another one. Connecting on each
    // call instead would add one more handler per idle pass.
    if (clipboard != watched) {
        watched = clipboard;
        known = false;
        // The handler just marks the answer as out of date. The formats are asked for at the next
        // call, so several changes between two calls cost one query.
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { known = false; });
    }
    if (!known) {
        hasObjects = HasObjects(clipboard->mimeData());
        known = true;
    }
    return hasObjects;
}

} // namespace doc
