// The scene format's records and text: the format document's example, float texts, the writer's form.
#include "doc/scenefile/SceneJson.h"
#include "doc/scenefile/ReadableJson.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cfloat>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The text of the first ```json block of the format document.
std::string DocumentedExample() {
    // A document that cannot be opened is no special case: the stream reads as empty, neither
    // fence is found and the function returns an empty string, which the test's first assertion
    // catches.
    std::ifstream file(std::string(MAROVEX_SOURCE_DIR) + "/docs/scene-format.md");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string open = "```json\n";
    const std::size_t start = text.find(open);
    // When the opening fence is missing, start is npos and the sum wraps round to 7, a defined
    // result for an unsigned type. The search then runs from there for nothing, and the check
    // below still sees that start is npos.
    const std::size_t end = text.find("```\n", start + open.size());
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    // The text runs from behind the opening fence's line break up to the closing fence, so it
    // keeps its own last line break. The byte for byte comparison with the writer's text counts on
    // that.
    return text.substr(start + open.size(), end - start - open.size());
}

// Reads the documented example into a record, spot-checks the record and writes it out again.
// Because the last check compares whole texts, a change to the writer's key order, indentation or
// number form has to be made in the document's example too.
TEST(SceneFormatDocument, TheExampleReadsAndIsExactlyWhatTheWriterWrites) {
    const std::string example = DocumentedExample();
    ASSERT_FALSE(example.empty());
    doc::SceneRecord scene;
    const doc::SceneReadResult result = doc::ReadSceneJson(example.data(), example.size(), scene);
    ASSERT_TRUE(result.ok()) << result.reason;
    // An assertion rather than an expectation, because the next lines index the second object and
    // would run past the end of a shorter list.
    ASSERT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(scene.objects[1].skeleton.bones.size(), 2u);
    // A parent is an index into the same bones list, so 0 means the first bone. The first bone
    // itself hangs from the skeleton's root, which is not in the list and so has the constant
    // instead of an index.
    EXPECT_EQ(scene.objects[1].skeleton.bones[1].parent, 0);
    EXPECT_EQ(scene.objects[1].skeleton.bones[0].parent, doc::kParentIsRoot);
    EXPECT_EQ(scene.views.size(), 1u);
    ASSERT_EQ(scene.animation.keyframes.size(), 2u);
    EXPECT_EQ(scene.animation.keyframes[0].run, "stand");
    // An empty run in the record means that the keyframe starts none. In the file that is a
    // missing entry, since the reader refuses an empty text there.
    EXPECT_EQ(scene.animation.keyframes[1].run, "");
    EXPECT_EQ(scene.animation.keyframes[0].steps, 4);
    EXPECT_EQ(doc::WriteSceneJson(scene).toStdString(), example);
}

// Two promises are checked: the text is as short as a float allows, and reading it gives the same
// float again. The first is seen in the written text, the second by comparing each value after a
// round trip.
TEST(SceneFormatText, FloatsAreWrittenInTheirShortestTextAndReadBackExactly) {
    doc::SceneRecord scene;
    doc::ObjectRecord crate;
    crate.modelPath = "crate.md2";
    // The values sit at the ends of the float range and where digits are easily lost. 16777217 is
    // 2^24 + 1, which a float cannot hold, so the value that really goes through the test is
    // 16777216.
    const float values[] = {0.1f,    1.0f / 3.0f,  -7.9999995f, FLT_MAX, -FLT_MAX,
                            FLT_MIN, FLT_TRUE_MIN, 16777217.0f, -0.0f};
    // Each value fills a whole vertex, so vertex i belongs to value i and reading back only x is
    // enough to compare them.
    for (float x : values)
        crate.vertices.push_back({x, x, x});
    scene.objects.push_back(crate);
    const QByteArray text = doc::WriteSceneJson(scene);
    // Vertices are written as one flat list: three times 0.1 for the first vertex, then the x of
    // the second. One third needs the eight digits 0.33333334 as a float; written as a double it
    // would come out as 0.3333333432674408.
    EXPECT_NE(text.indexOf("[0.1, 0.1, 0.1, 0.33333334, "), -1) << text.toStdString();
    doc::SceneRecord back;
    ASSERT_TRUE(doc::ReadSceneJson(text.constData(), static_cast<std::size_t>(text.size()), back).ok());
    ASSERT_EQ(back.objects.at(0).vertices.size(), std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(back.objects[0].vertices[i].x, values[i]) << i;
}

// JSON has no number for NaN or infinity, so the writer has to put something else in their place.
// The finite 2 beside them must come through, which shows that only the bad components are
// replaced and not the whole rotation.
TEST(SceneFormatText, NonFiniteValuesAreWrittenAsZeroSoThatTheFileStillOpens) {
    doc::SceneRecord scene;
    doc::ObjectRecord figure;
    figure.kind = scene::ObjectKind::Figure;
    figure.modelPath = "figure.md2";
    figure.skeleton.root.rot = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 2};
    scene.objects.push_back(figure);
    const QByteArray text = doc::WriteSceneJson(scene);
    doc::SceneRecord back;
    ASSERT_TRUE(doc::ReadSceneJson(text.constData(), static_cast<std::size_t>(text.size()), back).ok());
    EXPECT_EQ(back.objects.at(0).skeleton.root.rot.x, 0.0f);
    EXPECT_EQ(back.objects[0].skeleton.root.rot.y, 0.0f);
    EXPECT_EQ(back.objects[0].skeleton.root.rot.z, 2.0f);
}

// The expected text fixes the whole layout. The two leading keys come in the order of the list
// given, not in the alphabet's; the remaining keys follow sorted, as QJsonObject keeps them.
TEST(ReadableJson, LeadingKeysComeFirstNumberListsStayOnOneLineAndTextsAreEscaped) {
    // The keys are put in out of order on purpose, here and in the nested object, where y precedes
    // x. The array b holds numbers alone and goes on one line, while z mixes an object and a text
    // and gets a line for each item.
    const QJsonObject top{{"b", QJsonArray{1, 2.5, -3}},
                          {"a", "quote \" and\nline"},
                          {"z", QJsonArray{QJsonObject{{"y", true}, {"x", QJsonValue()}}, "t"}},
                          {"first", QJsonObject{}}};
    EXPECT_EQ(doc::WriteReadableJson(top, {"first", "z"}).toStdString(), "{\n"
                                                                         "    \"first\": {},\n"
                                                                         "    \"z\": [\n"
                                                                         "        {\n"
                                                                         "            \"x\": null,\n"
                                                                         "            \"y\": true\n"
                                                                         "        },\n"
                                                                         "        \"t\"\n"
                                                                         "    ],\n"
                                                                         "    \"a\": \"quote \\\" and\\nline\",\n"
                                                                         "    \"b\": [1, 2.5, -3]\n"
                                                                         "}\n");
}

} // namespace

namespace {

// One row of the view table. Orientation, grid and axes are compared only when the scene is
// expected to open, and the reason only when it is refused, so the other values of a row are mere
// fillers.
struct ViewCase {
    const char *what;
    const char *fields; // the view's fields after its camera
    bool ok;
    scene::ViewOrientation orientation;
    bool grid, axes;
    const char *reason;
};

// Builds a scene without objects and with a single view. The fields are pasted straight behind the
// camera's last entry, so they must begin with a comma to give valid JSON.
std::string SceneWithView(const char *fields) {
    return std::string(R"({"format": "marovex-scene", "version": "1.6", "objects": [], "views": [{)") +
           R"("renderMode": "wireframe", "cameraPosition": [0, 0, 0], "cameraAngles": [0, 0, 0])" + fields + "}]}";
}

} // namespace

// Every row is read under the same version, 1.6. What makes a view an older one here is only that
// its newer fields are left out, and then grid and axes must come out false.
TEST(SceneFormatViews, FacingGridAndAxesAreReadAndCheckedAndOlderViewsHaveThemOff) {
    using O = scene::ViewOrientation;
    // Front and back are spelled with two fields in the file, a custom orientation and a facing,
    // but arrive as one orientation in the record. A row with custom and facing "front" therefore
    // expects O::Front and not O::Custom.
    const ViewCase cases[] = {
        {"a view of 1.4", R"(, "orientation": "top")", true, O::Top, false, false, ""},
        {"front", R"(, "orientation": "custom", "facing": "front")", true, O::Front, false, false, ""},
        {"back with both guides", R"(, "orientation": "custom", "facing": "back", "grid": true, "axes": true)", true,
         O::Back, true, true, ""},
        {"grid only", R"(, "orientation": "left", "grid": true, "axes": false)", true, O::Left, true, false, ""},
        // Facing goes with a custom camera only: beside another orientation it is not read.
        {"facing beside left", R"(, "orientation": "left", "facing": "back")", true, O::Left, false, false, ""},
        {"unknown facing", R"(, "orientation": "custom", "facing": "up")", false, O::Custom, false, false,
         "views[0].facing is \"up\", which is not one of its names"},
        {"facing not a text", R"(, "orientation": "custom", "facing": 5)", false, O::Custom, false, false,
         "views[0].facing is not a text"},
        {"grid not a flag", R"(, "orientation": "left", "grid": 1)", false, O::Left, false, false,
         "views[0].grid is not true or false"},
        {"axes not a flag", R"(, "orientation": "left", "axes": "yes")", false, O::Left, false, false,
         "views[0].axes is not true or false"},
        // A name that was never an orientation's stays refused: front is a facing, not an orientation.
        {"front as orientation", R"(, "orientation": "front")", false, O::Left, false, false,
         "views[0].orientation is \"front\", which is not one of its names"},
    };
    for (const ViewCase &c : cases) {
        const std::string text = SceneWithView(c.fields);
        doc::SceneRecord scene;
        const doc::SceneReadResult result = doc::ReadSceneJson(text.data(), text.size(), scene);
        // The reader's reason is part of the failure text, so a row that should open but does not
        // says at once which field was refused.
        ASSERT_EQ(result.ok(), c.ok) << c.what << ": " << result.reason;
        if (!c.ok) {
            EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.what << ": " << result.reason;
            // Nothing is asked of the record after a refusal; only the reason counts.
            continue;
        }
        ASSERT_EQ(scene.views.size(), 1u) << c.what;
        EXPECT_EQ(scene.views[0].orientation, c.orientation) << c.what;
        EXPECT_EQ(scene.views[0].showGrid, c.grid) << c.what;
        EXPECT_EQ(scene.views[0].showAxes, c.axes) << c.what;
    }
}

// Works on both sides of the format: the written text is examined as plain JSON for what an older
// reader would find, then read by the scene's own reader to see that nothing was lost.
TEST(SceneFormatViews, FrontAndBackAreWrittenAsACustomCameraFacingThemAndComeBack) {
    using O = scene::ViewOrientation;
    doc::SceneRecord scene;
    for (const O orientation : {O::Left, O::Front, O::Back, O::Custom, O::Bottom}) {
        doc::ViewRecord view;
        view.orientation = orientation;
        view.cameraAngles = {0, 90, 0};
        // The five views cover all four combinations of the two flags: Front has the grid alone,
        // Back the axes alone, Custom both, Left and Bottom neither.
        view.showGrid = orientation == O::Front || orientation == O::Custom;
        view.showAxes = orientation == O::Back || orientation == O::Custom;
        scene.views.push_back(view);
    }
    const QByteArray text = doc::WriteSceneJson(scene);
    // Parsed by Qt and not by the scene's reader, which would turn custom and facing back into one
    // orientation and hide how they were written.
    const QJsonArray views = QJsonDocument::fromJson(text).object().value("views").toArray();
    ASSERT_EQ(views.size(), 5);
    // What a reader of 1.4 sees: orientations it knows, and a camera that shows the same.
    const char *orientations[] = {"left", "custom", "custom", "custom", "bottom"};
    // A null pointer stands for a view that must have no facing entry. The fourth view is a plain
    // custom camera, and the missing facing is all that tells it from front and back when it is
    // read.
    const char *facings[] = {nullptr, "front", "back", nullptr, nullptr};
    for (int i = 0; i < 5; ++i) {
        const QJsonObject view = views.at(i).toObject();
        EXPECT_EQ(view.value("orientation").toString().toStdString(), orientations[i]) << i;
        if (facings[i])
            EXPECT_EQ(view.value("facing").toString().toStdString(), facings[i]) << i;
        else
            EXPECT_FALSE(view.contains("facing")) << i;
        // Off is written as nothing.
        EXPECT_EQ(view.contains("grid"), scene.views[i].showGrid) << i;
        EXPECT_EQ(view.contains("axes"), scene.views[i].showAxes) << i;
    }
    doc::SceneRecord back;
    ASSERT_TRUE(doc::ReadSceneJson(text.constData(), static_cast<std::size_t>(text.size()), back).ok());
    ASSERT_EQ(back.views.size(), scene.views.size());
    for (std::size_t i = 0; i < back.views.size(); ++i) {
        EXPECT_EQ(back.views[i].orientation, scene.views[i].orientation) << i;
        EXPECT_EQ(back.views[i].showGrid, scene.views[i].showGrid) << i;
        EXPECT_EQ(back.views[i].showAxes, scene.views[i].showAxes) << i;
    }
}

namespace {

// A figure of a chest, an upper arm and a forearm, the chest marked as the root of IK chains.
doc::SceneRecord SceneWithMarkedChest() {
    // Serves both bone tests. The bones form one chain, each hanging from the one before it, and
    // only the first carries the mark.
    doc::ObjectRecord figure;
    figure.kind = scene::ObjectKind::Figure;
    figure.modelPath = "/figure.md2";
    const char *names[] = {"Chest", "Upper", "Fore"};
    for (int i = 0; i < 3; ++i) {
        doc::BoneRecord bone;
        // Ids count from 1 while parents are list indices from 0: Upper has id 2, stands at index
        // 1 and has parent 0, which is Chest.
        bone.id = i + 1;
        bone.name = names[i];
        bone.parent = i == 0 ? doc::kParentIsRoot : i - 1;
        bone.ikRoot = i == 0;
        figure.skeleton.bones.push_back(bone);
    }
    doc::SceneRecord scene;
    scene.objects.push_back(figure);
    return scene;
}

// Goes down to one bone of the first object. Qt answers a wrong key or index with an undefined
// value, and that turns into an empty object, so a bone that is not there looks like a bone
// without entries.
QJsonObject BoneEntry(const QJsonObject &top, int index) {
    return top.value("objects")[0].toObject().value("skeleton").toObject().value("bones")[index].toObject();
}

// The entry is kept as a QJsonValue so that a row can hold a number or a text where a flag
// belongs. The expected mark counts only for rows that open.
struct IkRootCase {
    const char *what;
    QJsonValue upper; // the upper arm's "ikRoot", undefined for none
    bool ok;
    bool marked;
    const char *reason;
};

} // namespace

TEST(SceneFormatBones, TheIkRootMarkIsWrittenWhenSetAndReadBack) {
    const QByteArray text = doc::WriteSceneJson(SceneWithMarkedChest());
    const QJsonObject top = QJsonDocument::fromJson(text).object();
    // Compared as a JSON value, so the type counts too: a 1 or the text "true" would not do.
    EXPECT_EQ(BoneEntry(top, 0).value("ikRoot"), QJsonValue(true));
    // Unmarked bones are written as before, so a file without marks reads the same in older builds.
    EXPECT_FALSE(BoneEntry(top, 1).contains("ikRoot"));
    EXPECT_FALSE(BoneEntry(top, 2).contains("ikRoot"));
    // The root has the same mark field in its record as the bones, so it is checked apart that the
    // chest's mark did not end up there.
    EXPECT_FALSE(
        top.value("objects")[0].toObject().value("skeleton").toObject().value("root").toObject().contains("ikRoot"));
    doc::SceneRecord back;
    const doc::SceneReadResult result =
        doc::ReadSceneJson(text.constData(), static_cast<std::size_t>(text.size()), back);
    ASSERT_TRUE(result.ok()) << result.reason;
    ASSERT_EQ(back.objects.size(), 1u);
    const std::vector<doc::BoneRecord> &bones = back.objects[0].skeleton.bones;
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_TRUE(bones[0].ikRoot);
    EXPECT_FALSE(bones[1].ikRoot);
    EXPECT_FALSE(bones[2].ikRoot);
    EXPECT_FALSE(back.objects[0].skeleton.root.ikRoot);
}

// Starts from a correct scene as the writer puts it out and changes the one entry of the upper
// arm, so a refusal can come from nothing else.
TEST(SceneFormatBones, TheIkRootMarkIsCheckedAndAbsentInOlderFilesMeansNone) {
    const IkRootCase cases[] = {
        {"marked", QJsonValue(true), true, true, ""},
        {"false", QJsonValue(false), true, false, ""},
        {"absent, as in files before the mark", QJsonValue(QJsonValue::Undefined), true, false, ""},
        {"a number", QJsonValue(1), false, false, "objects[0].skeleton.bones[1].ikRoot is not true or false"},
        {"a text", QJsonValue("yes"), false, false, "objects[0].skeleton.bones[1].ikRoot is not true or false"},
    };
    for (const IkRootCase &c : cases) {
        // Each level taken out of Qt's JSON is a copy. The changed bone must therefore be put back
        // into its list, the list into the skeleton, and so on up to the top; skip one step and
        // the change is lost.
        QJsonObject top = QJsonDocument::fromJson(doc::WriteSceneJson(SceneWithMarkedChest())).object();
        QJsonArray objects = top.value("objects").toArray();
        QJsonObject figure = objects[0].toObject();
        QJsonObject skeleton = figure.value("skeleton").toObject();
        QJsonArray bones = skeleton.value("bones").toArray();
        QJsonObject upper = bones[1].toObject();
        upper.remove("ikRoot");
        if (!c.upper.isUndefined())
            upper.insert("ikRoot", c.upper);
        bones[1] = upper;
        skeleton.insert("bones", bones);
        figure.insert("skeleton", skeleton);
        objects[0] = figure;
        top.insert("objects", objects);
        // The chest keeps its mark in this row, and the last check expects it to be read all the
        // same. The reader thus goes by the entry being there and not by the version.
        if (c.upper.isUndefined())
            top.insert("version", "1.8");
        const QByteArray text = QJsonDocument(top).toJson();
        doc::SceneRecord scene;
        const doc::SceneReadResult result =
            doc::ReadSceneJson(text.constData(), static_cast<std::size_t>(text.size()), scene);
        ASSERT_EQ(result.ok(), c.ok) << c.what << ": " << result.reason;
        if (!c.ok) {
            // The whole reason is compared, path included: bones[1] is the upper arm, counted from
            // 0 in the file's list.
            EXPECT_EQ(result.reason, c.reason) << c.what;
            continue;
        }
        EXPECT_EQ(scene.objects[0].skeleton.bones[1].ikRoot, c.marked) << c.what;
        EXPECT_TRUE(scene.objects[0].skeleton.bones[0].ikRoot) << c.what;
    }
}
