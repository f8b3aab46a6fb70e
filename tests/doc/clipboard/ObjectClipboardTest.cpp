// Cut, Copy and Paste through the system clipboard: between documents, between programs, and refusals.
#include "MessageRecorder.h"
#include "OffscreenGL.h"
#include "SamplePath.h"
#include "SceneTestScene.h"

#include "doc/clipboard/ObjectClipboard.h"
#include "doc/scenefile/SceneJson.h"
#include "doc/scenefile/SceneObjectRecords.h"
#include "fw/docview/CmdTarget.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "scene/Light.h"
#include "skeleton/Figure.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <QtTest>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using scenetest::StackDoc;

using testsupport::SamplePath;

namespace {

// The offscreen surface made in init() and the pictures rendered by the tests share this size. It
// gives 30000 pixels, which is the scale for the pixel limits below, such as more than 1000 drawn
// or more than 100 changed.
constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 150;
// The program started as the other instance: it copies a crate and keeps the clipboard until stdin closes.
constexpr const char *kServeArgument = "--serve-clipboard";
// Printed by the served instance once its copy has succeeded, and compared by
// pasteFromAnotherProgram() after trimming the line end.
constexpr const char *kReadyLine = "ready";
// Used on both sides: the served instance quits by itself after this time, so it does not outlive
// a parent that died, and the parent waits no longer than this for the ready line or for the exit.
constexpr int kServeLimitMs = 60000;
// Three different values, so that a paste that swapped or dropped an axis would show.
const Vector3 kServedPosition = {1.0f, 2.0f, 3.0f};

// The record of each object or light as JSON, in the document's order: every field the scene
// format keeps, compared at once.
QByteArray Records(const std::vector<CSceneObject *> &objects) {
    // The two converters take and return lists, hence the one-element list in and at(0) out. An
    // object that neither recorder takes still adds an entry, so the array has one entry per
    // object and positions stay comparable between two documents.
    QJsonArray records;
    for (CSceneObject *object : objects) {
        doc::ObjectRecord record;
        doc::LightRecord light;
        if (doc::RecordObject(*object, doc::ScenePathStyle{std::string(), true}, record))
            records.append(doc::ObjectRecordsToJson({record}).at(0));
        else if (doc::RecordLight(*object, light))
            records.append(doc::LightRecordsToJson({light}).at(0));
        else
            records.append(QStringLiteral("no record"));
    }
    return QJsonDocument(records).toJson();
}

// A snapshot of the pointers, which stay the document's. Comparing two snapshots checks that the
// very same objects stand in the same order, which is stricter than comparing their records, and
// the snapshot can be walked while the document's list is changed.
std::vector<CSceneObject *> ObjectsOf(CVorpelanDoc &document) {
    return std::vector<CSceneObject *>(document.objects.begin(), document.objects.end());
}

QByteArray Records(CVorpelanDoc &document) { return Records(ObjectsOf(document)); }

// A lamp after the first object and a sun, switched off, at the end: crate, lamp, walker, bare figure, sun.
void AddLights(CVorpelanDoc &document) {
    // The lights go straight into the list and not through a command, so no undo step is made.
    // Tests that expect exactly one step after a cut rely on this. Callers that check the modified
    // flag clear it afterwards.
    auto *lamp = new CLight;
    lamp->name = "lamp";
    lamp->PlaceAt({10.0f, -20.0f, 30.0f});
    lamp->color[2] = 0.25f;
    lamp->intensity = 1.5f;
    document.objects.InsertAt(1, lamp);
    auto *sun = new CLight;
    sun->name = "sun";
    sun->type = CLight::Type::Directional;
    sun->angles[0] = 40.0f;
    sun->angles[2] = -15.5f;
    sun->on = false;
    document.objects.AddTail(sun);
}

// Selects the objects whose letter in pattern is 'x', in the document's order.
std::vector<CSceneObject *> SelectByPattern(CVorpelanDoc &document, const QString &pattern) {
    // Sets the flag both ways, so an earlier selection does not survive. Objects past the end of
    // the pattern are deselected. With six objects, "xx---x" selects those at 0, 1 and 5, and the
    // returned vector holds them in that order.
    std::vector<CSceneObject *> chosen;
    int index = 0;
    for (CSceneObject *object : document.objects) {
        // The length is tested first because QString::at() must not be given an index past the
        // end.
        const bool pick = index < pattern.size() && pattern.at(index) == 'x';
        object->SetSelected(pick ? 1 : 0);
        if (pick)
            chosen.push_back(object);
        ++index;
    }
    return chosen;
}

bool IsLight(const CSceneObject *object) { return object->kind == scene::ObjectKind::Light; }

// Draws into the surface made in init(), so it can be used only while that exists.
std::vector<std::uint8_t> Picture(CVorpelanDoc &document) {
    return scenetest::RenderScene(document, scene::RenderMode::Textured, scene::SelectionMode::View, kPictureWidth,
                                  kPictureHeight);
}

// A flag of 0 clears the selection instead.
void SelectAll(CVorpelanDoc &document, int flag = 1) {
    for (CSceneObject *object : document.objects)
        object->SetSelected(flag);
}

// Runs in the child process started by pasteFromAnotherProgram(). The exit code tells where it
// stopped: 2 when the sample did not load, 3 when the copy was refused, 0 when it served until
// stdin closed or the time ran out.
int ServeClipboard(int argc, char **argv) {
    QApplication app(argc, argv);
    StackDoc document;
    auto *crate = new CModel;
    if (crate->LoadModel(SamplePath("model.md2")) != 1)
        return 2;
    crate->position = kServedPosition;
    crate->SetSelected(1);
    document.objects.AddTail(crate);
    if (!doc::CopySelectedObjects(document))
        return 3;
    // The line goes out after the copy, so a parent that has read it knows the objects were put on
    // the clipboard. The flush is needed because stdout is buffered in blocks when it is a pipe;
    // without it the parent would wait in vain.
    std::printf("%s\n", kReadyLine);
    std::fflush(stdout);
    // End of file also makes stdin readable, so the parent ends this process by closing its write
    // channel. Until then the event loop has to run: on systems such as X11 the program that owns
    // the clipboard hands out the data on request, and a process that had exited could not answer.
    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
    QTimer::singleShot(kServeLimitMs, &app, [&app] { app.quit(); });
    return app.exec();
}

} // namespace

// Qt Test runs each private slot as a test, apart from init() and cleanup(), which it calls around
// each test and each data row, and the _data slots, which fill the rows for the test of the same
// name. Every row thus starts with a freshly built source scene, an empty target document and a
// cleared clipboard, and no test depends on what another left behind.
class ObjectClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pasteIntoAnotherDocumentGivesTheSameObjectsAndPicture();
    void cutIsOneStepAndPasteUndoesAsOne();
    void theClipboardCarriesOurTypeAndText();
    void pasteRefusesWhatIsNotOurs_data();
    void pasteRefusesWhatIsNotOurs();
    void pasteFromAnotherProgram();
    void lightsGoThroughTheClipboard_data();
    void lightsGoThroughTheClipboard();
    void cutOfWhatCannotBeCopiedTakesNothingOut();
    void pastedLightsLightTheScene();
    void pastedFiguresOfAnOlderBuildStandAsTheyShowedThere_data();
    void pastedFiguresOfAnOlderBuildStandAsTheyShowedThere();

private:
    // These four are made in init() and deleted in cleanup() in the reverse order, so the
    // documents go before the sample folder and the GL surface.
    testsupport::OffscreenGL *gl = nullptr;
    docfixtures::ScratchFolder *folder = nullptr;
    // Holds the edited sample scene: a crate, a walker and a bare figure, in that order.
    StackDoc *source = nullptr;
    // Starts empty, so its object count after a paste is the number of objects pasted.
    StackDoc *target = nullptr;
};

void ObjectClipboardTest::init() {
    gl = new testsupport::OffscreenGL(kPictureWidth, kPictureHeight);
    QVERIFY(gl->ok());
    folder = new docfixtures::ScratchFolder;
    scenetest::CopySamples(*folder);
    source = new StackDoc;
    source->OnNewDocument();
    scenetest::BuildEditedScene(*source, *folder);
    // Building the scene is not part of what is tested. With the flag cleared here, a test can
    // tell whether a copy left the document unmodified and whether undoing a cut brings it back to
    // that state.
    source->SetModifiedFlag(false);
    target = new StackDoc;
    target->OnNewDocument();
    // Objects left by the row before would otherwise still be there, and the first check that
    // Paste is not offered would fail.
    QApplication::clipboard()->clear();
}

void ObjectClipboardTest::cleanup() {
    delete target;
    delete source;
    delete folder;
    delete gl;
}

// Goes through the commands, as the menu does, and follows one copy through two pastes, two undos
// and a redo. Equality is checked twice over: by the records and by the rendered picture.
void ObjectClipboardTest::pasteIntoAnotherDocumentGivesTheSameObjectsAndPicture() {
    QVERIFY(source->objects.GetCount() >= 3);
    CCmdUI paste(ID_EDIT_PASTE);
    QVERIFY(!fw::UpdateCommand(*target, paste));
    CCmdUI copy(ID_EDIT_COPY);
    QVERIFY(!fw::UpdateCommand(*source, copy)); // nothing selected
    SelectAll(*source);
    QVERIFY(fw::ExecuteCommand(*source, ID_EDIT_COPY));
    QVERIFY(!source->IsModified()); // copying changes nothing
    QCOMPARE(source->undoStack.count(), 0);

    // The target is empty, so no name clashes and the records can match in full, names included.
    QVERIFY(fw::ExecuteCommand(*target, ID_EDIT_PASTE));
    QCOMPARE(target->objects.GetCount(), source->objects.GetCount());
    QCOMPARE(Records(*target), Records(*source));
    for (CSceneObject *object : target->objects)
        QCOMPARE(object->IsSelected(), 1);
    const auto picture = Picture(*source);
    // Two blank pictures would also be equal, so first make sure that the scene was drawn at all.
    QVERIFY(scenetest::CountDrawnPixels(picture) > 1000);
    QCOMPARE(scenetest::CountDifferentPixels(Picture(*target), picture), 0);
    QCOMPARE(target->undoStack.count(), 1);
    QCOMPARE(target->undoStack.undoText(), QStringLiteral("Paste"));
    QVERIFY(target->IsModified());

    // A second paste adds copies after the first, and selects only them.
    QVERIFY(fw::ExecuteCommand(*target, ID_EDIT_PASTE));
    QCOMPARE(target->objects.GetCount(), 2 * source->objects.GetCount());
    int index = 0;
    std::vector<std::string> names;
    for (CSceneObject *object : target->objects) {
        // The index is compared before it is raised. With three source objects, 0 to 2 are the
        // first paste and must be deselected by now, while 3 to 5 are the second and must be
        // selected.
        const bool pastedSecond = index++ >= source->objects.GetCount();
        QCOMPARE(object->IsSelected() != 0, pastedSecond);
        names.push_back(object->name);
    }
    // The copies' names are told apart from their originals'.
    QCOMPARE(names,
             (std::vector<std::string>{"crate", "walker", "bare figure", "crate 2", "walker 2", "bare figure 2"}));

    // Undo takes each paste back whole.
    target->OnEditUndo();
    // The target goes from six objects to three and then to none. With both steps undone it must
    // count as unmodified again, and the single redo brings back the first paste, with the names
    // it had.
    QCOMPARE(target->objects.GetCount(), source->objects.GetCount());
    target->OnEditUndo();
    QCOMPARE(target->objects.GetCount(), 0);
    QVERIFY(!target->IsModified());
    target->OnEditRedo();
    QCOMPARE(Records(*target), Records(*source));
}

// Leaves the first object unselected, so the test sees both that the cut takes what is selected
// and that it spares the rest. The records and the picture are taken beforehand, to be compared
// after the undo.
void ObjectClipboardTest::cutIsOneStepAndPasteUndoesAsOne() {
    const QByteArray before = Records(*source);
    const auto picture = Picture(*source);
    SelectAll(*source);
    CSceneObject *first = source->objects.GetHead();
    first->SetSelected(0);
    const int count = source->objects.GetCount();
    QVERIFY(fw::ExecuteCommand(*source, ID_EDIT_CUT));
    QCOMPARE(source->objects.GetCount(), 1);
    // Compares the pointer: the object left behind must be the same one, not a copy of it.
    QCOMPARE(source->objects.GetHead(), first);
    QCOMPARE(source->undoStack.undoText(), QStringLiteral("Cut"));
    QVERIFY(source->IsModified());

    QVERIFY(fw::ExecuteCommand(*target, ID_EDIT_PASTE));
    QCOMPARE(target->objects.GetCount(), count - 1);

    // The cut is undone after its objects were pasted elsewhere, so the paste must have made
    // objects of its own and left the source's to the undo step.
    source->OnEditUndo();
    QCOMPARE(source->objects.GetCount(), count);
    QCOMPARE(Records(*source), before);
    QCOMPARE(scenetest::CountDifferentPixels(Picture(*source), picture), 0);
    QVERIFY(!source->IsModified());
}

void ObjectClipboardTest::theClipboardCarriesOurTypeAndText() {
    SelectAll(*source);
    QVERIFY(doc::CopySelectedObjects(*source));
    // The clipboard owns this object, so it is read here and not deleted.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(doc::kObjectsMimeType));
    QVERIFY(data->hasText());
    // Both forms hold the same bytes, so the JSON can be read from the text form below and what is
    // found holds for our own type too.
    QCOMPARE(data->text().toUtf8(), data->data(doc::kObjectsMimeType));
    const QJsonObject top = QJsonDocument::fromJson(data->text().toUtf8()).object();
    QCOMPARE(top.value("format").toString(), QString::fromUtf8(doc::kObjectsFormatName));
    QCOMPARE(top.value("version").toString(), QString::fromStdString(doc::CurrentSceneVersion()));
    const QJsonArray objects = top.value("objects").toArray();
    // The sample scene has no lights. Were there any, this count would not match, since lights
    // travel in a list of their own beside the objects.
    QCOMPARE(objects.size(), source->objects.GetCount());
    // The clipboard has no folder: every file by its absolute path, even those beside the scene.
    for (const QJsonValue &object : objects) {
        const std::string model = object.toObject().value("model").toString().toStdString();
        QVERIFY2(std::filesystem::path(model).is_absolute(), model.c_str());
    }
}

// Each row puts one kind of unusable content on the clipboard. Whether Paste is offered depends on
// our type being present, not on what is in it: damaged data under our type still has the command
// enabled, and it is the paste itself that refuses. An empty message stands for any text that
// starts with the common prefix.
void ObjectClipboardTest::pasteRefusesWhatIsNotOurs_data() {
    QTest::addColumn<QByteArray>("ours"); // data under our type, or empty for none
    QTest::addColumn<QString>("text");    // the text form
    QTest::addColumn<bool>("enabled");    // Paste offered
    QTest::addColumn<QString>("message"); // what the paste says, empty for nothing
    const QString refused = "Could not paste the clipboard's objects: ";
    // The text names our format, but it is not under our type, so it neither enables Paste nor is
    // read as objects.
    QTest::newRow("text only") << QByteArray() << "{\"format\": \"marovex-objects\"}" << false
                               << refused + "the clipboard holds text, no objects.";
    QTest::newRow("not JSON") << QByteArray("objects?") << "" << true
                              << refused + "the clipboard's objects are not a JSON object.";
    QTest::newRow("a scene file, not objects")
        << QByteArray("{\"format\": \"marovex-scene\", \"version\": \"1.0\", \"objects\": []}") << "" << true
        << refused + "the clipboard holds no objects of ours.";
    // A higher major version is refused before the list is looked at: this list is empty too, yet
    // the message speaks of the version.
    QTest::newRow("a later major version")
        << QByteArray("{\"format\": \"marovex-objects\", \"version\": \"2.0\", \"objects\": []}") << "" << true
        << refused + "they were copied in objects format version 2.0, and this program reads version " +
               QString::fromStdString(doc::CurrentSceneVersion()) + " and older.";
    QTest::newRow("no version") << QByteArray("{\"format\": \"marovex-objects\", \"objects\": []}") << "" << true
                                << refused + "their version is not of the form major.minor.";
    QTest::newRow("a version that is no number")
        << QByteArray("{\"format\": \"marovex-objects\", \"version\": \"one\", \"objects\": []}") << "" << true
        << refused + "their version is not of the form major.minor.";
    QTest::newRow("objects missing") << QByteArray("{\"format\": \"marovex-objects\", \"version\": \"1.0\"}") << ""
                                     << true << refused + "their list of objects is missing.";
    QTest::newRow("objects not a list")
        << QByteArray("{\"format\": \"marovex-objects\", \"version\": \"1.0\", \"objects\": {\"kind\": 1}}") << ""
        << true << refused + "their list of objects is not a list.";
    QTest::newRow("an empty list") << QByteArray(
                                          "{\"format\": \"marovex-objects\", \"version\": \"1.0\", \"objects\": []}")
                                   << "" << true << refused + "their list of objects is empty.";
    QTest::newRow("an object without a kind")
        << QByteArray("{\"format\": \"marovex-objects\", \"version\": \"1.0\", \"objects\": [{\"model\": \"/x.md2\"}]}")
        << "" << true << QString();
    // An empty list of objects is not refused at once when lights are given, since a copy of
    // lights alone is valid. The lights are read first, and their fault is the one reported. The
    // next row, with both lists empty, gets the message about empty objects.
    QTest::newRow("no objects, lights not a list")
        << QByteArray("{\"format\": \"marovex-objects\", \"version\": \"1.8\", \"objects\": [], \"lights\": {}}") << ""
        << true << refused + "lights is not a list.";
    QTest::newRow("no objects, no lights")
        << QByteArray("{\"format\": \"marovex-objects\", \"version\": \"1.8\", \"objects\": [], \"lights\": []}") << ""
        << true << refused + "their list of objects is empty.";
    QTest::newRow("a light of no known type")
        << QByteArray("{\"format\": \"marovex-objects\", \"version\": \"1.8\", \"objects\": [], \"lights\": "
                      "[{\"type\": \"spot\"}]}")
        << "" << true << refused + "lights[0].type is \"spot\", which is neither \"point\" nor \"directional\".";
    // One bad light refuses the models beside it too.
    QTest::newRow("a good model beside a bad light")
        << (QByteArray("{\"format\": \"marovex-objects\", \"version\": \"1.8\", \"objects\": [{\"kind\": "
                       "\"model\", \"model\": \"") +
            QByteArray::fromStdString(std::filesystem::absolute(SamplePath("model.md2")).string()) +
            "\"}], \"lights\": [{\"type\": \"point\", \"intensity\": 1000}]}")
        << "" << true << QString();
}

// A refused paste must leave no trace in the target: no object, no undo step, and exactly one
// message.
void ObjectClipboardTest::pasteRefusesWhatIsNotOurs() {
    QFETCH(QByteArray, ours);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QString, message);
    // The clipboard takes ownership in setMimeData(), so this is not deleted here.
    auto *data = new QMimeData;
    // Data of zero length would still make our type present, so for the row without it the format
    // is not set at all.
    if (!ours.isEmpty())
        data->setData(doc::kObjectsMimeType, ours);
    if (!text.isEmpty())
        data->setText(text);
    QApplication::clipboard()->setMimeData(data);
    CCmdUI paste(ID_EDIT_PASTE);
    QCOMPARE(fw::UpdateCommand(*target, paste), enabled);
    testsupport::MessageRecorder recorder;
    // Calling the paste directly reaches it even in the row where the command is not offered. The
    // recorder has to exist by now to catch the message.
    QCOMPARE(doc::PasteObjects(*target), false);
    // This matters most for the good model beside a bad light: the model must not be left in the
    // document once the light is refused.
    QCOMPARE(target->objects.GetCount(), 0);
    QCOMPARE(target->undoStack.count(), 0);
    // Even where Paste is not offered, a paste that comes (a key held from before) says why it did nothing.
    QCOMPARE(recorder.messages.size(), std::size_t(1));
    if (!message.isEmpty())
        QCOMPARE(QString::fromStdString(recorder.messages[0].text), message);
    else
        QVERIFY(
            QString::fromStdString(recorder.messages[0].text).startsWith("Could not paste the clipboard's objects: "));
}

void ObjectClipboardTest::pasteFromAnotherProgram() {
    QProcess other;
    // Starts this same test executable again; main() sees the argument and serves the clipboard
    // instead of running the tests.
    other.start(QCoreApplication::applicationFilePath(), {QString::fromUtf8(kServeArgument)});
    QVERIFY(other.waitForStarted());
    QVERIFY(other.waitForReadyRead(kServeLimitMs));
    QCOMPARE(other.readLine().trimmed(), QByteArray(kReadyLine));
    // News of a clipboard change made by another process arrives through the event loop, so the
    // check is repeated while events are handled, not made once.
    QTRY_VERIFY(doc::ClipboardHasObjects());
    QVERIFY(doc::PasteObjects(*target));
    QCOMPARE(target->objects.GetCount(), 1);
    auto *crate = static_cast<CModel *>(target->objects.GetHead());
    // The path must mean the same file in another process, so it is expected in absolute and
    // normalized form.
    QCOMPARE(crate->modelPath, std::filesystem::absolute(SamplePath("model.md2")).lexically_normal().string());
    QCOMPARE(crate->position.x, kServedPosition.x);
    QCOMPARE(crate->position.y, kServedPosition.y);
    QCOMPARE(crate->position.z, kServedPosition.z);
    // The model's file was loaded again in this process; a path alone would give no vertices.
    QCOMPARE(crate->GetVertexCount() > 0, true);
    // Closing the child's stdin is its signal to quit. An exit code of 2 or 3 would mean that it
    // never got as far as serving.
    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(kServeLimitMs));
    QCOMPARE(other.exitCode(), 0);
}

void ObjectClipboardTest::lightsGoThroughTheClipboard_data() {
    QTest::addColumn<QString>("selection"); // 'x' for each of crate, lamp, walker, bare figure, sun to select
    QTest::addColumn<bool>("cut");
    // Four selections, each once copied and once cut, make eight rows.
    for (const bool cut : {false, true}) {
        const char *const verb = cut ? "cut" : "copy";
        QTest::addRow("%s a light alone", verb) << "-x---" << cut;
        QTest::addRow("%s two lights, one off", verb) << "-x--x" << cut;
        QTest::addRow("%s a light among a model and a figure", verb) << "xxx--" << cut;
        QTest::addRow("%s everything", verb) << "xxxxx" << cut;
    }
}

// One body serves both commands: a copy must leave the source as it was, while a cut must take out
// exactly the selected objects in one step that can be undone.
void ObjectClipboardTest::lightsGoThroughTheClipboard() {
    QFETCH(QString, selection);
    QFETCH(bool, cut);
    AddLights(*source);
    source->SetModifiedFlag(false);
    const QByteArray before = Records(*source);
    const std::vector<CSceneObject *> chosen = SelectByPattern(*source, selection);
    // Gathered before the command runs, since a cut changes the list that is walked here.
    std::vector<CSceneObject *> kept;
    for (CSceneObject *object : source->objects)
        if (!object->IsSelected())
            kept.push_back(object);
    // Pasted: the objects first, then the lights, each group in the source's order (as a scene file opens them).
    std::vector<CSceneObject *> expected = chosen;
    // The partition has to be stable to keep the order within each group. For "xxxxx" the order
    // crate, lamp, walker, bare figure, sun becomes crate, walker, bare figure, lamp, sun.
    std::stable_partition(expected.begin(), expected.end(), [](CSceneObject *object) { return !IsLight(object); });
    // Turned into text before the command, so the later comparison does not touch objects that a
    // cut has taken out of the document.
    const QByteArray expectedRecords = Records(expected);

    CCmdUI command(cut ? ID_EDIT_CUT : ID_EDIT_COPY);
    QVERIFY(fw::UpdateCommand(*source, command));
    QVERIFY(fw::ExecuteCommand(*source, cut ? ID_EDIT_CUT : ID_EDIT_COPY));
    if (cut) {
        // The objects left must be the same pointers in the same order, not equal copies.
        QCOMPARE(ObjectsOf(*source), kept);
        QCOMPARE(source->undoStack.count(), 1);
        QCOMPARE(source->undoStack.undoText(), QStringLiteral("Cut"));
    } else {
        QCOMPARE(Records(*source), before);
        QCOMPARE(source->undoStack.count(), 0);
    }
    QTRY_VERIFY(doc::ClipboardHasObjects());

    QVERIFY(fw::ExecuteCommand(*target, ID_EDIT_PASTE));
    QCOMPARE(Records(*target), expectedRecords);
    for (CSceneObject *object : target->objects)
        QCOMPARE(object->IsSelected(), 1);
    QCOMPARE(target->undoStack.count(), 1);
    QCOMPARE(target->undoStack.undoText(), QStringLiteral("Paste"));
    target->OnEditUndo();
    QCOMPARE(target->objects.GetCount(), 0);

    if (cut) {
        source->OnEditUndo();
        QCOMPARE(Records(*source), before);
        QVERIFY(!source->IsModified());
    }
}

// The copy is all or nothing: one object that cannot be recorded refuses the whole selection. The
// cut must then remove nothing, and neither command may replace what the clipboard held.
void ObjectClipboardTest::cutOfWhatCannotBeCopiedTakesNothingOut() {
    // An object of no kind the clipboard knows, selected beside a model and a light.
    AddLights(*source);
    source->objects.AddTail(new CSceneObject);
    source->SetModifiedFlag(false);
    const std::vector<CSceneObject *> objects = ObjectsOf(*source);
    // Something to lose: if a refused cut or copy wrote to the clipboard, this text would be gone
    // at the end.
    auto *earlier = new QMimeData;
    earlier->setText("kept");
    QApplication::clipboard()->setMimeData(earlier);
    // The pattern has six letters because the unknown object was added after the five others: it
    // picks the crate, the lamp and that object.
    SelectByPattern(*source, "xx---x");
    QCOMPARE(doc::CutSelectedObjects(*source), false);
    QCOMPARE(ObjectsOf(*source), objects);
    QCOMPARE(source->undoStack.count(), 0);
    QVERIFY(!source->IsModified());
    QCOMPARE(doc::CopySelectedObjects(*source), false);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void ObjectClipboardTest::pastedLightsLightTheScene() {
    // A crate and a lamp pasted into an empty scene show as the originals show without the rest.
    AddLights(*source);
    SelectByPattern(*source, "xx---");
    QVERIFY(doc::CopySelectedObjects(*source));
    QVERIFY(doc::PasteObjects(*target));
    // A paste places lights after the other objects, so the lamp is the tail. The cast to CLight
    // further down relies on that.
    QCOMPARE(target->objects.GetCount(), 2);
    // Everything after the crate and the lamp, that is the walker, the bare figure and the sun.
    // The pointers are copied out first because the loop removes from the list they came from.
    // Removing does not delete, so the loop does that itself.
    std::vector<CSceneObject *> others(std::next(source->objects.begin(), 2), source->objects.end());
    for (CSceneObject *object : others) {
        source->objects.Remove(object);
        delete object;
    }
    // Deselected in both documents, so that selection plays no part in the comparison.
    SelectAll(*source, 0);
    SelectAll(*target, 0);
    auto render = [](CVorpelanDoc &document) {
        return scenetest::RenderLitScene(document, scene::RenderMode::Shaded, kPictureWidth, kPictureHeight);
    };
    const auto pasted = render(*target);
    QVERIFY(scenetest::CountDrawnPixels(pasted) > 300); // the crate, small at this distance
    QCOMPARE(scenetest::CountDifferentPixels(pasted, render(*source)), 0);
    // The pasted lamp is what lights it: switched off, the crate keeps only the ambient share.
    static_cast<CLight *>(target->objects.GetTail())->on = false;
    // Without this check the pictures could match even if the lamp had no effect in either scene.
    QVERIFY(scenetest::CountDifferentPixels(render(*target), pasted) > 100);
}

// Both rows start from the same stored root angles, 90 0 -90, and differ only in the version
// written beside them. The version alone decides whether the paste converts the angles.
void ObjectClipboardTest::pastedFiguresOfAnOlderBuildStandAsTheyShowedThere_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<float>("rotX");
    QTest::addColumn<float>("rotY");
    QTest::addColumn<float>("rotZ");
    // The older sample figure's root, 90 0 -90, showed its mesh under the old view turn, which is
    // 0 90 90 as angles; a current copy means what it says.
    QTest::newRow("1.4") << "1.4" << 0.0f << 90.0f << 90.0f;
    QTest::newRow("1.5") << "1.5" << 90.0f << 0.0f << -90.0f;
}

void ObjectClipboardTest::pastedFiguresOfAnOlderBuildStandAsTheyShowedThere() {
    QFETCH(QString, version);
    QFETCH(float, rotX);
    QFETCH(float, rotY);
    QFETCH(float, rotZ);
    // Takes up messages that come while loading and pasting; the test does not check them.
    testsupport::MessageRecorder quiet;
    CFigure figure;
    QCOMPARE(figure.LoadModel(SamplePath("figure.md2")), 1);
    QCOMPARE(figure.skeleton.LoadBones(SamplePath("figure.bon"), figure.GetVertexCount()), 1);
    figure.skeleton.root.rot = {90.0f, 0.0f, -90.0f};
    doc::ObjectRecord record;
    // The clipboard's JSON is put together by hand because a real copy would carry the current
    // version. The record itself comes from the present code, so only the version makes it look
    // older.
    QVERIFY(doc::RecordObject(figure, doc::ScenePathStyle{std::string(), true}, record));
    QJsonObject top;
    top.insert("format", "marovex-objects");
    top.insert("version", version);
    top.insert("objects", doc::ObjectRecordsToJson({record}));
    auto *data = new QMimeData;
    data->setData(doc::kObjectsMimeType, QJsonDocument(top).toJson());
    QApplication::clipboard()->setMimeData(data);
    QVERIFY(doc::PasteObjects(*target));
    QCOMPARE(target->objects.GetCount(), 1);
    // The cast gives null if the paste made some other kind of object, and the check after it
    // stops the test before the skeleton is read.
    auto *pasted = dynamic_cast<CFigure *>(target->objects.GetHead());
    QVERIFY(pasted);
    const Vector3 rot = pasted->skeleton.root.rot;
    // Compared with a small tolerance, as converted angles may carry rounding errors. On failure
    // the three angles found are printed.
    QVERIFY2(std::fabs(rot.x - rotX) < 1e-3f && std::fabs(rot.y - rotY) < 1e-3f && std::fabs(rot.z - rotZ) < 1e-3f,
             (std::to_string(rot.x) + " " + std::to_string(rot.y) + " " + std::to_string(rot.z)).c_str());
    // The figure's own second angle must agree with the root's y after the paste: about 90 in the
    // 1.4 row and 0 in the 1.5 row.
    QCOMPARE(pasted->angles[1], rot.y);
}

int main(int argc, char **argv) {
    // Decided before a QApplication is made, because ServeClipboard() makes its own and a process
    // may have only one at a time. Comparing as std::string compares the characters, not the
    // pointers.
    if (argc > 1 && std::string(argv[1]) == kServeArgument)
        return ServeClipboard(argc, argv);
    // A full QApplication is needed, since the clipboard is not available with QCoreApplication
    // alone.
    QApplication app(argc, argv);
    ObjectClipboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ObjectClipboardTest.moc"
