// Scene files that are not ours, broken, old or newer; missing referenced files; saves that fail.
#include "FailingWrites.h"
#include "FilePermissionsEnforced.h"
#include "MessageRecorder.h"
#include "SamplePath.h"
#include "SceneFileFixtures.h"
#include "SceneTestScene.h"

#include "doc/scenefile/SceneFormat.h"
#include "doc/scenefile/SceneJson.h"
#include "doc/scenefile/SceneObjectRecords.h"
#include "mesh/Model.h"
#include "scene/Light.h"
#include "skeleton/Figure.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using docfixtures::ScratchFolder;
using scenetest::StackDoc;
namespace fs = std::filesystem;

// A regular file's bytes; nothing for anything else, which reading could block on or never end.
std::string ReadText(const std::string &path) {
    // A path that does not exist also answers false here, so a missing file reads as empty text.
    // Callers that compare the text before and after a call therefore compare empty with empty for
    // folders, pipes and missing files.
    if (!fs::is_regular_file(path))
        return std::string();
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// text with "%1" replaced by path.
std::string WithPath(std::string text, const std::string &path) {
    // Only the first "%1" is replaced, and a text without one comes back unchanged. An expected
    // message can thus name the path once at most.
    const std::size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

// A scene of one figure whose skeleton is given as JSON text, around a body the row fills in.
std::string SceneWith(const std::string &objects) {
    // The byte offsets expected in the table of bad files rest on this exact spelling: 58
    // characters stand before the first object. A space added or a longer version here moves them
    // all.
    return R"({"format": "marovex-scene", "version": "1.0", "objects": [)" + objects + "]}";
}

// A scene of this version, whose figures need no new placement to show as they were saved.
std::string CurrentSceneWith(const std::string &objects) {
    // Built from the program's own constants, so the text follows when the version is raised. A
    // test that compares entries before and after a save needs this one, because a figure from an
    // older version may be given a new placement on opening.
    const std::string version =
        std::to_string(sceneformat::kMajorVersion) + "." + std::to_string(sceneformat::kMinorVersion);
    return R"({"format": "marovex-scene", "version": ")" + version + R"(", "objects": [)" + objects + "]}";
}

// The skeleton goes in as raw JSON without quotes, so the caller must pass a whole object.
std::string FigureWith(const std::string &skeleton) {
    return R"({"kind": "figure", "model": "figure.md2", "color": [0, 1, 0], "position": [0, 0, 0],
               "angles": [0, 0, 0], "skeleton": )" +
           skeleton + "}";
}

// The vertex count is text rather than a number so that rows can pass "-1", "2.5" or "4000000000",
// which a 32-bit integer could not carry as they stand. An empty bones text gives an empty list;
// several bones need their own commas between them.
std::string SkeletonWith(const std::string &vertexCount, const std::string &bones) {
    return R"({"vertexCount": )" + vertexCount + R"(, "root": {"id": 0, "name": "root", "trans": [0, 0, 0],
              "rot": [0, 0, 0], "scale": [1, 1, 1], "rotMin": [0, 0, 0], "rotMax": [0, 0, 0], "weights": []},
              "bones": [)" +
           bones + "]}";
}

// The parent is raw JSON too: an index into the bones list, -1, null, or a quoted text for the row
// that expects a refusal. Each bone gets the same id and name, so the rows tell bones apart by
// their place in the list alone. Weights are a flat list of pairs, so "[0, 1, 3, 1]" gives vertex
// 0 the weight 1 and vertex 3 the weight 1.
std::string Bone(const std::string &parent, const std::string &weights = "[]") {
    return R"({"id": 1, "name": "b", "parent": )" + parent + R"(, "trans": [0, 0, 0], "rot": [0, 0, 0],
              "scale": [1, 1, 1], "rotMin": [0, 0, 0], "rotMax": [0, 0, 0], "weights": )" +
           weights + "}";
}

// The fields come last, directly before the closing brace, so they must not be empty or end in a
// comma. The 40 characters before them also count towards the byte offsets in the table.
std::string ModelWith(const std::string &fields) {
    return R"({"kind": "model", "model": "model.md2", )" + fields + "}";
}

// A valid set of the three placement fields. Rows that break one of them spell out all three
// instead of adding to this text, so that no key appears twice.
const std::string kPlacement = R"("color": [0, 1, 0], "position": [0, 0, 0], "angles": [0, 0, 0])";

// A sample that cannot be opened gives an empty list here. Its row would then write a zero-byte
// file, which opens as an empty scene, so the row fails instead of passing for the wrong reason.
std::vector<std::uint8_t> SampleBytes(const char *name) {
    std::ifstream file(std::string(MAROVEX_SAMPLES_DIR) + "/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The path is made by a function because the scratch folder exists only while a test runs. The
// message carries a placeholder for the same reason.
struct BadFileCase {
    const char *name;
    std::function<std::string(const ScratchFolder &)> make; // answers the path to open
    std::string message;                                    // "%1" stands for the path
};

// The text is captured by value, as the function runs long after the argument given here is gone.
std::function<std::string(const ScratchFolder &)> Text(const std::string &text) {
    return [text](const ScratchFolder &folder) { return folder.Write("bad.ani", text); };
}

// Only the pointer is captured, so the name must be a string literal or live as long. The sample
// is read when the row runs, not when the table is built.
std::function<std::string(const ScratchFolder &)> Sample(const char *name) {
    return [name](const ScratchFolder &folder) { return folder.Write("bad.ani", SampleBytes(name)); };
}

const char *const kNotAScene = "Could not open the document %1: it is not a scene file.";

// Each row is meant to break one rule and leave the rest valid, since the test accepts a single
// message with exactly this text. Object, bone and number indexes in the messages count from 0. In
// "[0, 1, 3, 1]" the number at index 2 is vertex 3, which is refused as not below the count of 3.
// In "[1, 1, 1, 0]" it is vertex 1 again, refused because vertices must ascend.
std::vector<BadFileCase> BadFiles() {
    // The whole text has 163 characters: 58 before the object, 103 for the object and 2 to close.
    // Half of that, rounded down, is 81, which ends inside the key "model" with its quote still
    // open, so the error is reported at byte 82, one past the count.
    const std::string complete = SceneWith(ModelWith(kPlacement));
    // The two number rows follow from the same lengths. In front of NaN stand 58 characters of
    // scene, 40 of model and 10 of colour, which gives byte 108. The number 1e999 starts after 131
    // characters and is 5 long, so its error comes at 136, once it has been read. The angle 1e300
    // is different: it fits a double, so the JSON is well formed, and it is refused later because
    // a float cannot hold it.
    return {
        {"an MD2 file", Sample("model.md2"), kNotAScene},
        {"a PCX file", Sample("figure.pcx"), kNotAScene},
        {"a bones file", Sample("figure.bon"), kNotAScene},
        {"other bytes", Text("\x01\x02 any bytes"), kNotAScene},
        {"white space only", Text(" \n\t"), kNotAScene},
        {"JSON of another program", Text(R"({"format": "other", "objects": []})"), kNotAScene},
        {"a JSON list", Text("[1, 2, 3]"), kNotAScene},
        {"truncated", Text(complete.substr(0, complete.size() / 2)),
         "Could not open the document %1: it is not complete, well-formed JSON (unterminated string at byte 82)."},
        {"NaN is not JSON",
         Text(SceneWith(ModelWith(R"("color": [NaN, 1, 0], "position": [0, 0, 0], "angles": [0, 0, 0])"))),
         "Could not open the document %1: it is not complete, well-formed JSON (illegal number at byte 108)."},
        {"a newer major version", Text(R"({"format": "marovex-scene", "version": "2.1", "objects": []})"),
         "Could not open the document %1: it was saved in scene format version 2.1, and this program reads "
         "version " +
             doc::CurrentSceneVersion() + " and older."},
        {"a version without minor", Text(R"({"format": "marovex-scene", "version": "1", "objects": []})"),
         "Could not open the document %1: its version is not of the form major.minor."},
        {"a version as a number", Text(R"({"format": "marovex-scene", "version": 1.0, "objects": []})"),
         "Could not open the document %1: its version is not of the form major.minor."},
        {"no object list", Text(R"({"format": "marovex-scene", "version": "1.0"})"),
         "Could not open the document %1: objects is missing."},
        {"objects not a list", Text(R"({"format": "marovex-scene", "version": "1.0", "objects": {}})"),
         "Could not open the document %1: objects is not a list."},
        {"an unknown kind", Text(SceneWith(R"({"kind": "light", "model": "a.md2"})")),
         "Could not open the document %1: objects[0].kind is \"light\", which is neither \"model\" nor \"figure\"."},
        {"no model path", Text(SceneWith(R"({"kind": "model", )" + kPlacement + "}")),
         "Could not open the document %1: objects[0].model is missing."},
        {"a model path that is a number", Text(SceneWith(R"({"kind": "model", "model": 5, )" + kPlacement + "}")),
         "Could not open the document %1: objects[0].model is not a text."},
        {"a colour of two numbers",
         Text(SceneWith(ModelWith(R"("color": [0, 1], "position": [0, 0, 0], "angles": [0, 0, 0])"))),
         "Could not open the document %1: objects[0].color is not a list of three numbers."},
        {"a position holding text",
         Text(SceneWith(ModelWith(R"("color": [0, 1, 0], "position": [0, "1", 0], "angles": [0, 0, 0])"))),
         "Could not open the document %1: objects[0].position[1] is not a number."},
        {"an angle beyond a float",
         Text(SceneWith(ModelWith(R"("color": [0, 1, 0], "position": [0, 0, 0], "angles": [0, 0, 1e300])"))),
         "Could not open the document %1: objects[0].angles[2] is not a finite number."},
        {"a number beyond a double",
         Text(SceneWith(ModelWith(R"("color": [0, 1, 0], "position": [1e999, 0, 0], "angles": [0, 0, 0])"))),
         "Could not open the document %1: it is not complete, well-formed JSON (illegal number at byte 136)."},
        {"a follow setting as a number", Text(SceneWith(ModelWith(kPlacement + R"(, "followMd2Frames": 1)"))),
         "Could not open the document %1: objects[0].followMd2Frames is not true or false."},
        {"a follow setting as text",
         Text(SceneWith(R"({"kind": "figure", "model": "figure.md2", "followMd2Frames": "true", )" + kPlacement +
                        R"(, "skeleton": )" + SkeletonWith("0", "") + "}")),
         "Could not open the document %1: objects[0].followMd2Frames is not true or false."},
        {"a follow setting of null", Text(SceneWith(ModelWith(kPlacement + R"(, "followMd2Frames": null)"))),
         "Could not open the document %1: objects[0].followMd2Frames is not true or false."},
        {"an object's MD2 frame below the view's", Text(SceneWith(ModelWith(kPlacement + R"(, "md2Frame": -2)"))),
         "Could not open the document %1: objects[0].md2Frame is -2, outside -1 to 2147483647."},
        {"an object's MD2 frame as text", Text(SceneWith(ModelWith(kPlacement + R"(, "md2Frame": "10")"))),
         "Could not open the document %1: objects[0].md2Frame is not a number."},
        {"vertices not in threes", Text(SceneWith(ModelWith(kPlacement + R"(, "vertices": [1, 2, 3, 4])"))),
         "Could not open the document %1: objects[0].vertices holds 4 numbers, not three per vertex."},
        {"a figure without skeleton",
         Text(SceneWith(R"({"kind": "figure", "model": "figure.md2", )" + kPlacement + "}")),
         "Could not open the document %1: objects[0].skeleton is missing."},
        {"a negative vertex count", Text(SceneWith(FigureWith(SkeletonWith("-1", "")))),
         "Could not open the document %1: objects[0].skeleton.vertexCount is -1, outside 0 to 65536."},
        {"a huge vertex count", Text(SceneWith(FigureWith(SkeletonWith("4000000000", "")))),
         "Could not open the document %1: objects[0].skeleton.vertexCount is 4000000000, outside 0 to 65536."},
        {"a fractional vertex count", Text(SceneWith(FigureWith(SkeletonWith("2.5", "")))),
         "Could not open the document %1: objects[0].skeleton.vertexCount is not a whole number."},
        {"a bone's own parent", Text(SceneWith(FigureWith(SkeletonWith("0", Bone("0"))))),
         "Could not open the document %1: objects[0].skeleton.bones[0].parent closes a cycle in the bone tree."},
        {"a cycle of two bones", Text(SceneWith(FigureWith(SkeletonWith("0", Bone("1") + "," + Bone("0"))))),
         "Could not open the document %1: objects[0].skeleton.bones[0].parent closes a cycle in the bone tree."},
        {"an unknown parent", Text(SceneWith(FigureWith(SkeletonWith("0", Bone("-1") + "," + Bone("7"))))),
         "Could not open the document %1: objects[0].skeleton.bones[1].parent is 7, outside -1 to 1."},
        {"a parent given as text", Text(SceneWith(FigureWith(SkeletonWith("0", Bone("\"root\""))))),
         "Could not open the document %1: objects[0].skeleton.bones[0].parent is not a number."},
        {"weights not in pairs", Text(SceneWith(FigureWith(SkeletonWith("3", Bone("-1", "[1, 0.5, 2]"))))),
         "Could not open the document %1: objects[0].skeleton.bones[0].weights holds 3 numbers, not pairs of a vertex "
         "and a weight."},
        {"a weight for a vertex beyond the count",
         Text(SceneWith(FigureWith(SkeletonWith("3", Bone("-1", "[0, 1, 3, 1]"))))),
         "Could not open the document %1: objects[0].skeleton.bones[0].weights[2] is not a vertex after the one before "
         "it and below 3."},
        {"weights for a vertex twice", Text(SceneWith(FigureWith(SkeletonWith("3", Bone("-1", "[1, 1, 1, 0]"))))),
         "Could not open the document %1: objects[0].skeleton.bones[0].weights[2] is not a vertex after the one before "
         "it and below 3."},
        {"weight lists beyond their bound together",
         Text(SceneWith(FigureWith(SkeletonWith("65536",
                                                [] {
                                                    // The first bone hangs from -1 and the others from
                                                    // it, so neither the range check nor the cycle check
                                                    // can refuse the file before the bound on the lists
                                                    // does.
                                                    std::string bones = Bone("-1");
                                                    // Each list counts with its full 65536 entries,
                                                    // though the file gives them empty. The bound of
                                                    // 8388608 is 128 such lists, which the root and
                                                    // bones 0 to 126 fill exactly. Bone 127 is the first
                                                    // beyond it, and this loop ends one later, at 128.
                                                    for (int i = 0; i < 128; ++i)
                                                        bones += "," + Bone("0");
                                                    return bones;
                                                }())))),
         "Could not open the document %1: objects[0].skeleton.bones[127].weights makes the skeleton's weight lists "
         "longer than 8388608 entries together."},
        {"a name that is not a text", Text(SceneWith(ModelWith(R"("name": 7, )" + kPlacement))),
         "Could not open the document %1: objects[0].name is not a text."},
        {"a light of an unknown type",
         Text(R"({"format": "marovex-scene", "version": "1.8", "objects": [], "lights": [{"type": "spot",
                 "color": [1, 1, 1], "position": [0, 0, 0], "angles": [0, 0, 0], "intensity": 1}]})"),
         "Could not open the document %1: lights[0].type is \"spot\", which is neither \"point\" nor \"directional\"."},
        {"a light of a negative intensity",
         Text(R"({"format": "marovex-scene", "version": "1.8", "objects": [], "lights": [{"type": "point",
                 "color": [1, 1, 1], "position": [0, 0, 0], "angles": [0, 0, 0], "intensity": -0.5}]})"),
         "Could not open the document %1: lights[0].intensity is -0.5, outside 0 to 100."},
        {"a light without its place",
         Text(R"({"format": "marovex-scene", "version": "1.8", "objects": [], "lights": [{"type": "point",
                 "color": [1, 1, 1], "angles": [0, 0, 0], "intensity": 1}]})"),
         "Could not open the document %1: lights[0].position is missing."},
        {"lights that are not a list",
         Text(R"({"format": "marovex-scene", "version": "1.8", "objects": [], "lights": {}})"),
         "Could not open the document %1: lights is not a list."},
        {"an unknown render mode",
         Text(R"({"format": "marovex-scene", "version": "1.0", "objects": [], "views": [{"renderMode": "fancy",
                 "orientation": "left", "cameraPosition": [0, 0, 0], "cameraAngles": [0, 0, 0]}]})"),
         "Could not open the document %1: views[0].renderMode is \"fancy\", which is not one of its names."},
        {"a missing file", [](const ScratchFolder &folder) { return folder.PathOf("missing.ani"); },
         "Could not open the document %1: it does not exist."},
        {"a folder",
         [](const ScratchFolder &folder) {
             // The name ends like a scene file's, so the refusal has to come from what the path is
             // and not from its extension.
             fs::create_directory(folder.PathOf("folder.ani"));
             return folder.PathOf("folder.ani");
         },
         "Cannot open %1:\nit is a folder, a device, a pipe or a socket, not a file."},
        // Opening a FIFO for reading would wait for a writer for ever.
        {"a FIFO",
         [](const ScratchFolder &folder) {
             // The owner may read and write the pipe, so permissions are not what stops the open.
             mkfifo(folder.PathOf("pipe.ani").c_str(), 0600);
             return folder.PathOf("pipe.ani");
         },
         "Cannot open %1:\nit is a folder, a device, a pipe or a socket, not a file."},
        {"a device", [](const ScratchFolder &) { return std::string("/dev/zero"); },
         "Cannot open %1:\nit is a folder, a device, a pipe or a socket, not a file."},
    };
}

class BadSceneFiles : public ::testing::TestWithParam<BadFileCase> {};

// Each row sets up two documents, opens the bad path in one of them, and checks the answer, the
// one message, and that both documents and the file are as they were.
TEST_P(BadSceneFiles, AreRefusedWithTheirMessageAndChangeNothing) {
    const BadFileCase &c = GetParam();
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = c.make(folder);
    // Read after the row has made its file and before any document sees it, so the later
    // comparison covers the whole attempt to open.
    const std::string bytesBefore = ReadText(path);
    testsupport::MessageRecorder recorder;
    // Another document is open meanwhile; the refused one already holds an object and an item.
    StackDoc other;
    // A new document starts with one named item, which is why the count of items below is expected
    // to be 1 without one being added here.
    other.OnNewDocument();
    other.objects.AddTail(new CModel);
    StackDoc document;
    document.OnNewDocument();
    // The pointer is kept to compare identity later: an object of the same kind put in its place
    // would not pass. The document owns it, so it may be looked at only while the document lives.
    CSceneObject *held = new CModel;
    document.objects.AddTail(held);
    // Set before the open so that a refusal which cleared the flag would show. With the flag still
    // clear, the check below could not pass at all.
    document.SetModifiedFlag(true);

    EXPECT_EQ(document.OnOpenDocument(path), 0);
    // This must stop the test, because the next line reads the first message.
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, WithPath(c.message, path));
    ASSERT_EQ(document.objects.GetCount(), 1);
    EXPECT_EQ(document.objects.GetHead(), held);
    EXPECT_EQ(document.items.GetCount(), 1);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(other.objects.GetCount(), 1);
    // Nothing was written to it.
    if (path.rfind("/dev/", 0) != 0) {
        // Devices are left out by the test above, which asks whether the path starts with "/dev/".
        // For a folder, a pipe or the missing file both readings are empty, so the comparison says
        // something about the regular files alone.
        EXPECT_EQ(ReadText(path), bytesBefore);
    }
}

// No name generator is given, so the test runner numbers the rows. The trace with the row's name
// at the start of the test is what tells a failing row apart.
INSTANTIATE_TEST_SUITE_P(Table, BadSceneFiles, ::testing::ValuesIn(BadFiles()));

// A file that is not there to read: the message says why, not only that it failed.
TEST(SceneFileOpen, AMissingFileOrBrokenLinkIsNamedWithTheReason) {
    ScratchFolder folder;
    // A link can be made to a target that does not exist, so gone.ani is never created.
    fs::create_symlink(folder.PathOf("gone.ani"), folder.PathOf("dangling.ani"));
    // The two links point at each other, and following either one never reaches a file. The system
    // reports this differently from a missing target, and the message has to keep the two apart.
    fs::create_symlink(folder.PathOf("loop-b.ani"), folder.PathOf("loop-a.ani"));
    fs::create_symlink(folder.PathOf("loop-a.ani"), folder.PathOf("loop-b.ani"));
    const std::pair<std::string, std::string> rows[] = {
        {folder.PathOf("missing.ani"), "it does not exist"},
        {folder.PathOf("dangling.ani"), "it is a link to a file that does not exist"},
        {folder.PathOf("loop-a.ani"), "it is a loop of links"},
    };
    for (const auto &[path, reason] : rows) {
        // A fresh recorder for each row keeps the count at one message per open.
        testsupport::MessageRecorder recorder;
        StackDoc document;
        EXPECT_EQ(document.OnOpenDocument(path), 0) << path;
        ASSERT_EQ(recorder.messages.size(), 1u) << path;
        EXPECT_EQ(recorder.messages[0].text, "Could not open the document " + path + ": " + reason + ".");
    }
}

TEST(SceneFileOpen, AZeroByteFileIsAnEmptySceneAsEarlierBuildsWroteIt) {
    ScratchFolder folder;
    const std::string path = folder.Write("old.ani", std::string());
    testsupport::MessageRecorder recorder;
    StackDoc document;
    // A document starts out unmodified, or may, so the flag is raised first; only then does
    // finding it cleared after the open show that opening cleared it.
    document.SetModifiedFlag(true);
    ASSERT_EQ(document.OnOpenDocument(path), 1);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_TRUE(document.objects.IsEmpty());
    // Opening runs no new-document step: no named item either.
    EXPECT_TRUE(document.items.IsEmpty());
    EXPECT_TRUE(document.savedViews.empty());
    EXPECT_FALSE(document.IsModified());
}

TEST(SceneFileOpen, ANewerMinorVersionOpensAndItsUnknownFieldsAreIgnored) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    // An unknown field sits at each level: "fog" in the scene, "keyframes" in the object, "note"
    // in the item and "grid" in the view. The file counts as newer only while the program's own
    // minor version is below 9, so the number here must rise when that is reached.
    const std::string path = folder.Write("newer.ani", std::string(R"({
        "format": "marovex-scene", "version": "1.9", "fog": [{"kind": "mist"}],
        "objects": [{"kind": "model", "model": "model.md2", "color": [0, 0.5, 0], "position": [1, 2, 3],
                     "angles": [0, 0, 0], "keyframes": [{"frame": 4}]}],
        "items": [{"name": "x", "note": "later"}],
        "views": [{"renderMode": "shaded", "orientation": "top", "cameraPosition": [0, 0, -5],
                   "cameraAngles": [0, 0, 0], "grid": true}]})"));
    testsupport::MessageRecorder recorder;
    StackDoc document;
    ASSERT_EQ(document.OnOpenDocument(path), 1);
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_EQ(document.objects.GetCount(), 1);
    auto *model = dynamic_cast<CModel *>(document.objects.GetHead());
    ASSERT_NE(model, nullptr);
    // Ten vertices show that the sample beside the scene was really loaded through its relative
    // path, and that the unknown "keyframes" did not cost the object its mesh.
    EXPECT_EQ(model->GetVertexCount(), 10);
    EXPECT_EQ(model->position.z, 3.0f);
    EXPECT_EQ(model->color[1], 0.5f);
    ASSERT_EQ(document.items.GetCount(), 1);
    EXPECT_EQ(document.items.GetHead()->name, "x");
    ASSERT_EQ(document.savedViews.size(), 1u);
    EXPECT_EQ(document.savedViews[0].renderMode, scene::RenderMode::Shaded);
    EXPECT_EQ(document.savedViews[0].orientation, scene::ViewOrientation::Top);
}

// Names as a file gives them stay, twins included; objects of files before names take their defaults.
TEST(SceneFileOpen, NamesComeFromTheFileAndTheUnnamedTakeDefaults) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    // The root has neither a name nor weights, so this also shows that both may be absent.
    const std::string unnamedFigure = R"({"kind": "figure", "model": "figure.md2", )" + kPlacement +
                                      R"(, "skeleton": {"vertexCount": 0, "root": {"id": 0, "trans": [0, 0, 0],
        "rot": [0, 0, 0], "scale": [1, 1, 1], "rotMin": [0, 0, 0], "rotMax": [0, 0, 0]}, "bones": []}})";
    const std::string path = folder.Write(
        "names.ani", R"({"format": "marovex-scene", "version": "1.4", "objects": [)" + ModelWith(kPlacement) + "," +
                         unnamedFigure + "," + ModelWith(R"("name": "figure", )" + kPlacement) + "," + unnamedFigure +
                         "," + ModelWith(R"("name": "twin", )" + kPlacement) + "," +
                         ModelWith(R"("name": "twin", )" + kPlacement) + "]}");
    testsupport::MessageRecorder recorder;
    StackDoc document;
    ASSERT_EQ(document.OnOpenDocument(path), 1);
    std::vector<std::string> names;
    for (CSceneObject *object : document.objects)
        names.push_back(object->name);
    // Names in the file are set aside before defaults are given out. The second object comes
    // before the one named "figure" in the list, yet it becomes "figure 2" because that name is
    // already taken; the fourth then becomes "figure 3". The two objects named "twin" are not
    // renumbered, since a name from the file is kept as it is.
    EXPECT_EQ(names, (std::vector<std::string>{"model", "figure 2", "figure", "figure 3", "twin", "twin"}));
    // Saved again, every object carries its name.
    ASSERT_EQ(document.OnSaveDocument(path), 1);
    StackDoc again;
    ASSERT_EQ(again.OnOpenDocument(path), 1);
    std::vector<std::string> reopened;
    for (CSceneObject *object : again.objects)
        reopened.push_back(object->name);
    EXPECT_EQ(reopened, names);
}

// Lights come back field by field after the objects, which the keyframes' poses still count alone.
TEST(SceneFileOpen, LightsComeBackAfterTheObjects) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    StackDoc saved;
    saved.OnNewDocument();
    // The lamp goes in before the crate and the sun after it, so the saved order mixes lights with
    // objects and the change of order on opening can be seen.
    auto *lamp = new CLight;
    lamp->name = "lamp";
    // This and the other values are exact in binary, such as 30.25 and 2.75, so the fields can be
    // compared for equality after the trip through text.
    lamp->PlaceAt({1.5f, -2.0f, 30.25f});
    lamp->color[1] = 0.5f;
    lamp->intensity = 2.75f;
    saved.objects.AddTail(lamp);
    auto *crate = new CModel;
    ASSERT_EQ(crate->LoadModel(folder.PathOf("model.md2")), 1);
    crate->name = "crate";
    saved.objects.AddTail(crate);
    auto *sun = new CLight;
    sun->name = "sun";
    // Type, switch and angles are set away from what the lamp keeps, so a reader that dropped one
    // of these fields and left its default would be caught by one light or the other.
    sun->type = CLight::Type::Directional;
    sun->angles[0] = 30.0f;
    sun->angles[2] = -45.5f;
    sun->on = false;
    saved.objects.AddTail(sun);
    const std::string path = folder.PathOf("lit.ani");
    ASSERT_EQ(saved.OnSaveDocument(path), 1);

    testsupport::MessageRecorder recorder;
    StackDoc opened;
    ASSERT_EQ(opened.OnOpenDocument(path), 1);
    EXPECT_TRUE(recorder.messages.empty());
    std::vector<std::string> names;
    for (CSceneObject *object : opened.objects)
        names.push_back(object->name);
    // The order goes from lamp, crate, sun to crate, lamp, sun: objects first, then lights, with
    // the lights in their saved order among themselves.
    EXPECT_EQ(names, (std::vector<std::string>{"crate", "lamp", "sun"}));
    // Steps over the crate, so the iterator stands on the lamp when the loop starts. The originals
    // still belong to the saved document, which has to stay alive until the loop ends.
    auto it = std::next(opened.objects.begin());
    for (const CLight *original : {lamp, sun}) {
        // The kind is checked before the cast, because a static cast would take any object for a
        // light without complaint.
        ASSERT_EQ((*it)->kind, scene::ObjectKind::Light);
        const auto *light = static_cast<const CLight *>(*it++);
        SCOPED_TRACE(light->name);
        EXPECT_EQ(light->type, original->type);
        EXPECT_EQ(light->on, original->on);
        EXPECT_EQ(light->intensity, original->intensity);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(light->color[i], original->color[i]);
            EXPECT_EQ(light->angles[i], original->angles[i]);
        }
        EXPECT_EQ(light->position.x, original->position.x);
        EXPECT_EQ(light->position.y, original->position.y);
        EXPECT_EQ(light->position.z, original->position.z);
    }
    // The file keeps them in their own list: a reader before lights opens the rest as it was.
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject top = QJsonDocument::fromJson(file.readAll()).object();
    // The scene held three objects; one is in "objects" and two are in "lights". Index 1 below is
    // the sun, the second light saved.
    EXPECT_EQ(top.value("objects").toArray().size(), 1);
    EXPECT_EQ(top.value("lights").toArray().size(), 2);
    EXPECT_EQ(top.value("lights").toArray().at(1).toObject().value("type").toString(), "directional");
    // A keyframe holds one pose per entry in "objects", so the crate alone gives 1. A missing key
    // or an empty keyframe list would give 0 along this chain rather than stop it, and the
    // comparison would fail.
    EXPECT_EQ(
        top.value("animation").toObject().value("keyframes").toArray().at(0).toObject().value("poses").toArray().size(),
        1);
}

// The JSON entry of object i in the scene file at path.
QJsonObject ObjectEntry(const std::string &path, int i) {
    // A file that cannot be read or an index past the end gives an empty object, not an error. The
    // name check in the test below catches that before two empty entries could pass as equal.
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object().value("objects").toArray().at(i).toObject();
}

TEST(SceneFileMissingFiles, AreNamedInOneMessageAndTheirObjectsSaveAgainAsTheyWere) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    // The fourth object names this folder as its model, to get "not a regular file" where the
    // others get "not found".
    fs::create_directory(folder.PathOf("nowhere"));
    // Opening must succeed although three of the four objects lack their model. The scene is
    // written in the current version so that the figure's placement is not reworked, which would
    // make its entry differ when saved.
    const std::string path = folder.Write(
        "scene.ani", CurrentSceneWith(
                         // Found: its folder is gone, but the same name lies beside the scene.
                         ModelWith(kPlacement + R"(, "skin": "gone/model.pcx")") + "," +
                         // Missing: model and skin, with edited vertices to keep.
                         R"({"kind": "model", "model": "lost.md2", "skin": "/nowhere/lost.pcx", "color": [0.5, 1, 0],
            "position": [7, 8, 9], "angles": [1, 2, 3], "vertices": [1, 2, 3, 4, 5, 6.25]},)" +
                         // Missing: a figure, with its whole skeleton to keep.
                         R"({"kind": "figure", "model": "sub/lost-figure.md2", "bones": "lost.bon", "color": [0, 1, 0],
            "position": [0, 0, 0], "angles": [0, 0, 0], "skeleton": )" +
                         SkeletonWith("2", Bone("-1", "[1, 0.5]") + "," + Bone("null", "[]")) + "}," +
                         // A folder where the model should be.
                         R"({"kind": "model", "model": "nowhere", )" + kPlacement + "}"));
    testsupport::MessageRecorder recorder;
    StackDoc document;
    ASSERT_EQ(document.OnOpenDocument(path), 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    const std::string folderPath = fs::path(path).parent_path().string();
    // One line per file, in the order of the objects, with a model before its skin. Relative paths
    // are shown joined to the scene's folder, while "/nowhere/lost.pcx" stays as written. The skin
    // found beside the scene is not listed, and neither is the "lost.bon" that the figure names,
    // since its skeleton is in the scene itself.
    EXPECT_EQ(recorder.messages[0].text, "The document " + path + " opened without some of its files:\n" + folderPath +
                                             "/lost.md2: not found\n/nowhere/lost.pcx: not found\n" + folderPath +
                                             "/sub/lost-figure.md2: not found\n" + folderPath +
                                             "/nowhere: not a regular file");
    ASSERT_EQ(document.objects.GetCount(), 4);
    auto it = document.objects.begin();
    auto *found = dynamic_cast<CModel *>(*it++);
    EXPECT_EQ(found->GetVertexCount(), 10);
    // The stored folder "gone" is dropped and the path now points at the file that was found.
    EXPECT_EQ(found->skinPath, folder.PathOf("model.pcx"));
    auto *lost = dynamic_cast<CModel *>(*it++);
    // Drawn as nothing: no mesh.
    EXPECT_EQ(lost->GetVertexCount(), 0);
    // Six numbers are two vertices. They are kept apart from the mesh, which does not exist, so
    // that saving can write them back.
    EXPECT_EQ(lost->keptVertices.size(), 2u);

    // Saved again: the missing objects' entries mean what they meant.
    const std::string again = folder.PathOf("again.ani");
    // Saved into the same folder, because relative paths are written against it and the entries
    // could not be equal from another place.
    ASSERT_EQ(document.OnSaveDocument(again), 1);
    // They carry the default names they opened with, beside what they held.
    const char *const defaults[] = {"", "lost", "figure", "nowhere"};
    // Object 0 is left out, as its skin path changed when the file was found. The empty first
    // default only keeps the list in step with the object indexes.
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        QJsonObject before = ObjectEntry(path, i);
        QJsonObject after = ObjectEntry(again, i);
        // Taking the name also removes it from the entry, so the next comparison covers just what
        // the file held before. The order of keys does not matter there.
        EXPECT_EQ(after.take("name").toString().toStdString(), defaults[i]);
        EXPECT_EQ(before, after);
    }
}

TEST(SceneFileMissingFiles, AVertexCountThatChangedDropsThatObjectsVertexDataWithAWord) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    // The list of six numbers describes 2 vertices where model.md2 has 10, and the skeleton says 2
    // where figure.md2 has 276. Both models are found, so the counts are the only thing wrong.
    const std::string path = folder.Write(
        "scene.ani", SceneWith(ModelWith(kPlacement + R"(, "vertices": [1, 2, 3, 4, 5, 6])") + "," +
                               R"({"kind": "figure", "model": "figure.md2", "color": [0, 1, 0], "position": [0, 0, 0],
            "angles": [0, 0, 0], "skeleton": )" +
                               SkeletonWith("2", Bone("-1", "[0, 1]")) + "}"));
    testsupport::MessageRecorder recorder;
    StackDoc document;
    ASSERT_EQ(document.OnOpenDocument(path), 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    // Both objects are reported in one message, each with the count now and the count in the
    // scene. The open still answers 1, because only the data tied to single vertices is lost.
    EXPECT_EQ(recorder.messages[0].text,
              "The document " + path + " opened without some of its files:\n" + folder.PathOf("model.md2") +
                  ": now 10 vertices, the scene's 2; the model's edited vertices were dropped\n" +
                  folder.PathOf("figure.md2") +
                  ": now 276 vertices, the scene's 2; the figure's vertex assignments were dropped");
    auto *model = dynamic_cast<CModel *>(document.objects.GetHead());
    EXPECT_EQ(model->vertices, nullptr);
    auto *figure = dynamic_cast<CFigure *>(document.objects.GetTail());
    ASSERT_NE(figure, nullptr);
    // The skeleton takes the model's count rather than the scene's, so its weight lists match the
    // mesh it moves. The bone itself stays.
    EXPECT_EQ(figure->skeleton.vertexCount, 276);
    ASSERT_EQ(figure->skeleton.boneCount, 1);
    // As a bones file without ASSIGN lines gives them: the default bone owns every vertex.
    EXPECT_EQ(figure->skeleton.bones[0].weights, std::vector<float>(276, CBone::kOwnedWeight));
}

TEST(SceneFileSave, AFailedSaveKeepsTheOldBytesAndTheDocumentModified) {
    ScratchFolder folder;
    const std::string path = folder.Write("scene.ani", std::string("the old scene"));
    StackDoc document;
    document.OnNewDocument();
    document.SetModifiedFlag(true);
    testsupport::MessageRecorder recorder;
    {
        // The superuser is not held back by permission bits, so the test first makes sure that
        // they count and fails here if they do not.
        testsupport::FilePermissionsEnforced enforced;
        ASSERT_TRUE(enforced.Enforced());
        // Write permission is taken from the folder, not from the file: with 0500 its entries can
        // be listed and reached, but none can be added or replaced.
        chmod(fs::path(path).parent_path().c_str(), 0500);
        // An expectation and not an assertion, so that the next line is reached even when this
        // fails; otherwise the folder would stay locked and could not be emptied.
        EXPECT_EQ(document.OnSaveDocument(path), 0);
        chmod(fs::path(path).parent_path().c_str(), 0700);
    }
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text,
              "Could not save the document " + path + ": there is no permission to write there.");
    EXPECT_EQ(ReadText(path), "the old scene");
    EXPECT_TRUE(document.IsModified());
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1);
}

// The function puts the obstacle in place and answers the path to save to. The reason is given
// without its full stop, which the test adds.
struct SaveObstacleCase {
    const char *name;
    std::function<std::string(const ScratchFolder &)> make;
    const char *reason;
};

class SceneSaveObstacles : public ::testing::TestWithParam<SaveObstacleCase> {};

// The obstacle is made before the recorder starts, and the document is marked as modified so that
// a refused save which cleared the mark would show.
TEST_P(SceneSaveObstacles, GetAMessageNamingTheFileAndTheReason) {
    const SaveObstacleCase &c = GetParam();
    ScratchFolder folder;
    const std::string path = c.make(folder);
    StackDoc document;
    document.OnNewDocument();
    document.SetModifiedFlag(true);
    testsupport::MessageRecorder recorder;
    EXPECT_EQ(document.OnSaveDocument(path), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Could not save the document " + path + ": " + c.reason + ".");
    EXPECT_TRUE(document.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneSaveObstacles,
    ::testing::Values(SaveObstacleCase{"a folder in the way",
                                       [](const ScratchFolder &folder) {
                                           // Only the last part of the path is in the way; the
                                           // folder around it can be written to, so the reason has
                                           // to be the kind of thing that stands there.
                                           fs::create_directory(folder.PathOf("in-the-way.ani"));
                                           return folder.PathOf("in-the-way.ani");
                                       },
                                       "it is a folder, not a file"},
                      SaveObstacleCase{"a FIFO in the way",
                                       [](const ScratchFolder &folder) {
                                           // Opening a pipe for writing would wait for a reader,
                                           // so the refusal has to come before the open or the
                                           // test would hang.
                                           mkfifo(folder.PathOf("pipe.ani").c_str(), 0600);
                                           return folder.PathOf("pipe.ani");
                                       },
                                       "it is a named pipe, not a file"},
                      SaveObstacleCase{"a device", [](const ScratchFolder &) { return std::string("/dev/null"); },
                                       "it is a device, not a file"},
                      SaveObstacleCase{"a dangling link",
                                       [](const ScratchFolder &folder) {
                                           // The target is never made. Writing through such a link
                                           // would create a file at the place it points to, which
                                           // is why it has its own reason and is not treated as a
                                           // new file.
                                           fs::create_symlink(folder.PathOf("gone.ani"), folder.PathOf("link.ani"));
                                           return folder.PathOf("link.ani");
                                       },
                                       "it is a link to a file that does not exist"},
                      SaveObstacleCase{"a missing folder",
                                       [](const ScratchFolder &folder) { return folder.PathOf("no/such/folder.ani"); },
                                       "the folder it would go in does not exist"}));

TEST(SceneFileSave, OverAFileTheSceneReadsIsRefused) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    StackDoc document;
    document.OnNewDocument();
    testsupport::MessageRecorder recorder;
    auto *figure = new CFigure;
    ASSERT_EQ(figure->LoadModel(folder.PathOf("figure.md2")), 1);
    // The skeleton remembers the file its bones were read from, and the refusal for figure.bon
    // below rests on that.
    ASSERT_EQ(figure->skeleton.LoadBones(folder.PathOf("figure.bon"), figure->GetVertexCount()), 1);
    // The path alone is enough: the skin is not loaded here, yet saving over it must be refused.
    figure->skinPath = folder.PathOf("figure.pcx");
    document.objects.AddTail(figure);
    document.SetModifiedFlag(true);
    for (const char *name : {"figure.md2", "figure.pcx", "figure.bon"}) {
        const std::string before = ReadText(folder.PathOf(name));
        // The recorder is shared by the three saves, so it is emptied before each one to keep the
        // expected count at one.
        recorder.messages.clear();
        EXPECT_EQ(document.OnSaveDocument(folder.PathOf(name)), 0) << name;
        ASSERT_EQ(recorder.messages.size(), 1u) << name;
        // The path stands in the message twice, first as the target of the save and then as the
        // file in use.
        EXPECT_EQ(recorder.messages[0].text, "Could not save the document " + folder.PathOf(name) + ": it is " +
                                                 folder.PathOf(name) + ", which this command reads.");
        EXPECT_EQ(ReadText(folder.PathOf(name)), before) << name;
    }
    EXPECT_TRUE(document.IsModified());
}

// A scene of the sample figure, saved where the save then fails: the old bytes, the reason, the asterisk.
class SceneSaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::CopySamples(folder);
        document.OnNewDocument();
        // Stands in for the member recorder while the figure is loaded and goes when SetUp ends,
        // so the tests can expect exactly one message, the one from the save.
        testsupport::MessageRecorder quiet;
        auto *figure = new CFigure;
        ASSERT_EQ(figure->LoadModel(folder.PathOf("figure.md2")), 1);
        document.objects.AddTail(figure);
        document.SetModifiedFlag(true);
        path = folder.Write("scene.ani", std::string("the old scene"));
    }
    // Call this after the fault or limit has ended, as it reads the scene and lists the folder. It
    // asks for exactly one message, so a test may try just one save before it.
    void ExpectTheOldSceneKept(const std::string &reason) {
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, "Could not save the document " + path + ": " + reason + ".");
        EXPECT_EQ(ReadText(path), "the old scene");
        EXPECT_TRUE(document.IsModified());
        // Looks for leftovers by their extension, because the samples lie in the same folder and a
        // plain count of entries would depend on how many there are.
        for (const fs::directory_entry &entry : fs::directory_iterator(folder.PathOf("")))
            EXPECT_EQ(entry.path().extension() == ".part", false) << entry.path();
    }

    ScratchFolder folder;
    StackDoc document;
    std::string path;
    testsupport::MessageRecorder recorder;
};

// A scene far smaller than any write buffer: the failure comes at the write, not at the end.
TEST_F(SceneSaveFailure, AWriteTheSystemRefusesKeepsTheOldScene) {
    {
        // Even one figure's entry takes more than 64 bytes, so the save must run into the limit.
        // The limit ends with the block, before the checks.
        testsupport::FileSizeLimit limit(64);
        // Without this check, a system that refused the limit would let the save succeed, and the
        // failure would point at the wrong place.
        ASSERT_TRUE(limit.Set());
        EXPECT_EQ(document.OnSaveDocument(path), 0);
    }
    ExpectTheOldSceneKept("the file would be larger than the file system or the size limit allows");
}

TEST_F(SceneSaveFailure, ADiskFullAtTheSyncKeepsTheOldScene) {
    {
        // The fault comes at the sync, when the bytes have been handed over but are not yet known
        // to be on the disk. The old scene can survive this only if it is not replaced before the
        // sync has succeeded.
        testsupport::FileWriteFault full(fw::FileWriteStep::Sync, ENOSPC);
        EXPECT_EQ(document.OnSaveDocument(path), 0);
    }
    ExpectTheOldSceneKept("there is no space left on the device");
}

TEST_F(SceneSaveFailure, AReadOnlyFolderKeepsTheOldScene) {
    {
        testsupport::FilePermissionsEnforced enforced;
        ASSERT_TRUE(enforced.Enforced());
        // The folder is locked after SetUp has written the samples and the old scene, and opened
        // again before the checks, even if the save does not fail as expected.
        chmod(folder.PathOf("").c_str(), 0500);
        EXPECT_EQ(document.OnSaveDocument(path), 0);
        chmod(folder.PathOf("").c_str(), 0700);
    }
    ExpectTheOldSceneKept("there is no permission to write there");
}

// The root bone places a figure: the record's placement is the root's, even where the object's own
// fields were left behind (as earlier builds left them until the first drag).
TEST(SceneObjectJson, AFiguresPlacementIsItsRootBones) {
    testsupport::MessageRecorder quiet;
    CFigure figure;
    ASSERT_EQ(figure.LoadModel(testsupport::SamplePath("figure.md2")), 1);
    ASSERT_EQ(figure.skeleton.LoadBones(testsupport::SamplePath("figure.bon"), figure.GetVertexCount()), 1);
    // Written straight into the root, past the object's own position and angles, so the two
    // disagree when the record is made.
    figure.skeleton.root.trans = {1.0f, 2.0f, 3.0f};
    figure.skeleton.root.rot = {90.0f, 0.0f, -90.0f};
    doc::ObjectRecord record;
    // The angles are the root's rotation number by number: 90, 0 and -90 arrive in the same
    // places, without a change of order or sign.
    ASSERT_TRUE(doc::RecordObject(figure, {"", true}, record));
    EXPECT_EQ(record.angles[0], 90.0f);
    EXPECT_EQ(record.angles[1], 0.0f);
    EXPECT_EQ(record.angles[2], -90.0f);
    EXPECT_EQ(record.position.z, 3.0f);

    // Built back, the object's fields are the root's, whatever the file wrote beside it.
    record.angles[0] = record.angles[2] = 0.0f;
    record.position = {0.0f, 0.0f, 0.0f};
    doc::SceneOpenNotes notes;
    std::unique_ptr<CSceneObject> built = doc::BuildObject(record, std::string(), notes);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->angles[0], 90.0f);
    EXPECT_EQ(built->angles[2], -90.0f);
    EXPECT_EQ(built->position.y, 2.0f);
}

TEST(SceneObjectJson, AbsolutePathsWhenAskedAndTheSameObjectsBack) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    CModel crate;
    ASSERT_EQ(crate.LoadModel(folder.PathOf("model.md2")), 1);
    crate.position = {1, 2, 3};
    CFigure figure;
    ASSERT_EQ(figure.LoadModel(folder.PathOf("figure.md2")), 1);
    {
        testsupport::MessageRecorder quiet;
        figure.skeleton.LoadBones(folder.PathOf("figure.bon"), figure.GetVertexCount());
    }
    std::vector<doc::ObjectRecord> records(2);
    // The folder is given along with the request for absolute paths, and the request wins: the
    // model's path is written in full instead of as "model.md2".
    ASSERT_TRUE(doc::RecordObject(crate, {folder.PathOf(""), true}, records[0]));
    ASSERT_TRUE(doc::RecordObject(figure, {folder.PathOf(""), true}, records[1]));
    const QJsonArray array = doc::ObjectRecordsToJson(records);
    EXPECT_EQ(array.at(0).toObject().value("model").toString().toStdString(), folder.PathOf("model.md2"));

    std::vector<doc::ObjectRecord> back;
    // The records go through JSON values in memory only, so neither the version nor the frame of a
    // scene file plays a part here.
    ASSERT_TRUE(doc::ObjectRecordsFromJson(array, back).ok());
    ASSERT_EQ(back.size(), 2u);
    doc::SceneOpenNotes notes;
    // No folder: the paths stand on their own.
    std::unique_ptr<CSceneObject> copy = doc::BuildObject(back[1], std::string(), notes);
    EXPECT_TRUE(notes.lines.empty());
    auto *figureCopy = dynamic_cast<CFigure *>(copy.get());
    ASSERT_NE(figureCopy, nullptr);
    EXPECT_EQ(figureCopy->GetVertexCount(), 276);
    EXPECT_EQ(figureCopy->skeleton.boneCount, figure.skeleton.boneCount);
    // Comparing the weights of bone 4 needs at least five bones in the sample, and the equal
    // counts checked before make the index fit both skeletons.
    EXPECT_EQ(figureCopy->skeleton.bones[4].weights, figure.skeleton.bones[4].weights);

    // A damaged list gives nothing.
    QJsonArray damaged = array;
    // The entry has a kind but no model path or placement. It follows two good ones, so the reader
    // has already taken those when it meets the damage.
    damaged.append(QJsonObject{{"kind", "model"}});
    // The list passed in still holds the two records from the first reading. It must come back
    // empty, without the old records or the two good ones read just now.
    EXPECT_EQ(doc::ObjectRecordsFromJson(damaged, back).code, doc::SceneReadCode::Damaged);
    EXPECT_TRUE(back.empty());
}

} // namespace
