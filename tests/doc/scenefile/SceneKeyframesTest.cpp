// Keyframes in scene files: a round trip of the whole animation with its runs, older versions, bad animation blocks
// refused.
#include "MessageRecorder.h"
#include "SceneFileFixtures.h"
#include "SceneTestScene.h"

#include "doc/scenefile/SceneFile.h"
#include "doc/scenefile/SceneJson.h"
#include "doc/undo/PlacementCommand.h"
#include "doc/undo/UndoNames.h"
#include "mesh/Model.h"
#include "scene/Light.h"
#include "skeleton/Figure.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using docfixtures::ScratchFolder;
using scenetest::StackDoc;

// Puts in the crate first and the figure last, an order the tests rely on when they take the head
// as the crate and cast the tail to a figure. An assertion that fails here leaves only this
// helper, not the test that called it.
void AddSamples(CVorpelanDoc &document, const ScratchFolder &folder) {
    auto *crate = new CModel;
    ASSERT_EQ(crate->LoadModel(folder.PathOf("model.md2")), 1);
    auto *figure = new CFigure;
    ASSERT_EQ(figure->LoadModel(folder.PathOf("figure.md2")), 1);
    testsupport::MessageRecorder quiet;
    // The bones are loaded against the model's vertex count, so the model must have been loaded
    // before.
    ASSERT_EQ(figure->skeleton.LoadBones(folder.PathOf("figure.bon"), figure->GetVertexCount()), 1);
    document.objects.AddTail(crate);
    document.objects.AddTail(figure);
}

// Moves the crate the way an edit does, through an undo step on the document. The placement is
// read whole and only x is changed, so everything else about the crate stays as it is.
void PlaceFirst(CVorpelanDoc &document, float x) {
    CSceneObject *object = document.objects.GetHead();
    doc::ObjectPlacement before = doc::ReadPlacement(*object);
    doc::ObjectPlacement after = before;
    after.position.x = x;
    document.PushStep(new doc::CPlacementCommand(document, "Properties", {{object, before, after}}));
}

// Builds an animation with something to lose in each part of the file: a moved object, a turned
// bone, an MD2 frame, a name, a hold, steps and the loop. It then compares the reopened document
// with the saved one, keyframe by keyframe.
TEST(SceneKeyframes, TheAnimationComesBackAsItWasSaved) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    StackDoc saved;
    AddSamples(saved, folder);
    doc::CTimeline &timeline = saved.timeline;
    // The new keyframe becomes the current one, so the changes that follow belong to it and not to
    // the first.
    timeline.AddKeyframe();
    PlaceFirst(saved, 30.0f);
    auto *figure = static_cast<CFigure *>(saved.objects.GetTail());
    figure->skeleton.bones[3].rot = {0, 40, 0}; // a turned head, as a drag leaves it
    // The bone was turned directly on the figure, without a step on the document, so the keyframe
    // knows nothing of it yet. Without this capture the turn would not be in the keyframe's pose
    // when the scene is saved.
    timeline.animation.CaptureInto(1, timeline.Objects());
    timeline.animation.SetMd2Frame(1, *figure, 12);
    timeline.SetKeyframeProperties("run1", 2);
    // Sets the steps of the current keyframe's segment. The second keyframe gets the 3 and the
    // first stays at 0, as checked after opening.
    timeline.SetSteps(3);
    timeline.SetLoopAndRate(true, 15);
    timeline.ShowFrame(2);
    const std::string path = folder.PathOf("animated.ani");
    ASSERT_EQ(saved.OnSaveDocument(path), 1);

    // Made only now, so that the check for no messages speaks of the opening and not of the
    // building and saving above.
    testsupport::MessageRecorder recorder;
    StackDoc opened;
    ASSERT_EQ(opened.OnOpenDocument(path), 1);
    EXPECT_TRUE(recorder.messages.empty());
    const anim::CAnimation &a = saved.timeline.animation;
    const anim::CAnimation &b = opened.timeline.animation;
    ASSERT_EQ(b.KeyframeCount(), 2);
    EXPECT_EQ(b.keyframes[0].steps, 0);
    EXPECT_EQ(b.keyframes[1].steps, 3); // the segment Steps was set on, back to the first with the loop
    EXPECT_TRUE(b.loop);
    EXPECT_EQ(b.rate, 15);
    // The frame shown is part of the file, so the document opens where it was left and not on the
    // first frame.
    EXPECT_EQ(opened.timeline.CurrentFrame(), 2);
    EXPECT_EQ(opened.timeline.FrameCount(), saved.timeline.FrameCount());
    const std::vector<CSceneObject *> before = saved.timeline.Objects();
    const std::vector<CSceneObject *> after = opened.timeline.Objects();
    ASSERT_EQ(after.size(), before.size());
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(b.keyframes[k].name, a.keyframes[k].name);
        EXPECT_EQ(b.keyframes[k].hold, a.keyframes[k].hold);
        // Poses are looked up by an object's serial, and the opened objects are new ones with
        // serials of their own. Objects are therefore paired by their place in the list, and each
        // side is asked with its own serial.
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(b.keyframes[k].poses.at(after[i]->serial) == a.keyframes[k].poses.at(before[i]->serial))
                << "keyframe " << k << ", object " << i;
    }
    EXPECT_EQ(b.keyframes[1].name, "run1");
    EXPECT_EQ(b.keyframes[1].poses.at(after[1]->serial).md2Frame, 12);
    // The frame shown is the same in-between, on the objects too.
    EXPECT_FLOAT_EQ(after[0]->position.x, before[0]->position.x);
    EXPECT_FLOAT_EQ(static_cast<CFigure *>(after[1])->skeleton.bones[3].rot.y, figure->skeleton.bones[3].rot.y);
    // Filling the timeline and showing the stored frame while opening must not count as an edit.
    EXPECT_FALSE(opened.IsModified());
}

// The scene's lamp, after its crate.
CLight *LampOf(CVorpelanDoc &document) { return static_cast<CLight *>(document.objects.GetTail()); }

// Changes the lamp's placement as one undo step. The turn goes into the first angle only, the one
// that ExpectAt compares.
void MoveLamp(CVorpelanDoc &document, const Vector3 &position, float turn) {
    CSceneObject *lamp = LampOf(document);
    const doc::ObjectPlacement before = doc::ReadPlacement(*lamp);
    doc::ObjectPlacement after = before;
    after.position = position;
    after.angles.x = turn;
    document.PushStep(new doc::CPlacementCommand(document, "Move", {{lamp, before, after}}));
}

// The place is passed in as text because a failure here reports this helper's line, which is the
// same for all callers.
void ExpectAt(const CSceneObject &object, const Vector3 &position, float turn, const std::string &where) {
    EXPECT_FLOAT_EQ(object.position.x, position.x) << where;
    EXPECT_FLOAT_EQ(object.position.y, position.y) << where;
    EXPECT_FLOAT_EQ(object.position.z, position.z) << where;
    EXPECT_FLOAT_EQ(object.angles[0], turn) << where;
}

// Follows the lamp through a full round trip: as it is saved, in the opened document, in objects
// read without a document, and at last in the file's text.
TEST(SceneKeyframes, ALightMovedBetweenKeyframesMovesSoAfterOpening) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    StackDoc saved;
    auto *crate = new CModel;
    ASSERT_EQ(crate->LoadModel(folder.PathOf("model.md2")), 1);
    // The crate has to go in before the lamp, since LampOf takes the last object of the list.
    saved.objects.AddTail(crate);
    auto *lamp = new CLight;
    lamp->on = false; // the switch is the light's own setting, the same in every keyframe
    saved.objects.AddTail(lamp);
    const Vector3 first{0, 0, 20};
    const Vector3 second{40, -20, 60};
    // Halfway on every axis: (0 + 40) / 2 = 20, (0 - 20) / 2 = -10 and (20 + 60) / 2 = 40. The
    // turn from 0 to 90 is at 45 there.
    const Vector3 between{20, -10, 40};
    // The order matters from here on. This move goes into the first keyframe, the step count is
    // set on the segment behind it, and the next move comes after AddKeyframe so that it lands in
    // the second keyframe.
    MoveLamp(saved, first, 0);
    saved.timeline.SetSteps(1);
    saved.timeline.AddKeyframe();
    MoveLamp(saved, second, 90);
    // The one in-between stands halfway.
    ASSERT_EQ(saved.timeline.FrameCount(), 2 + 1);
    // Saved while the in-between is shown, so the lamp itself stands at neither keyframe's
    // placement. The keyframes must still come back with their own.
    saved.timeline.ShowFrame(1);
    ExpectAt(*lamp, between, 45, "saved, in-between");
    const std::string path = folder.PathOf("lit.ani");
    ASSERT_EQ(saved.OnSaveDocument(path), 1);

    testsupport::MessageRecorder recorder;
    StackDoc opened;
    ASSERT_EQ(opened.OnOpenDocument(path), 1);
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_EQ(opened.objects.GetCount(), 2);
    CLight *back = LampOf(opened);
    // LampOf casts without looking, so the kind is asserted before the switch is read through the
    // pointer.
    ASSERT_EQ(back->kind, scene::ObjectKind::Light);
    EXPECT_EQ(opened.timeline.CurrentFrame(), 1);
    ExpectAt(*back, between, 45, "opened, in-between");
    // Leaving the in-between for each keyframe in turn shows that the placements were stored per
    // keyframe and not taken from where the lamp stood on saving.
    opened.timeline.ShowFrame(0);
    ExpectAt(*back, first, 0, "opened, first keyframe");
    opened.timeline.ShowFrame(2);
    ExpectAt(*back, second, 90, "opened, second keyframe");
    EXPECT_FALSE(back->on);

    // What a render without a window reads: the same placements.
    std::vector<std::unique_ptr<CSceneObject>> read;
    // ReadSceneObjects fills a plain list and an animation, with no document or timeline behind
    // them. The caller applies a frame itself by handing the objects to ShowFrame.
    anim::CAnimation animation;
    ASSERT_EQ(doc::ReadSceneObjects(path, read, animation), 1);
    ASSERT_EQ(read.size(), 2u);
    // Borrowed pointers in the order of the file; the list above keeps the objects and has to
    // outlive them.
    const std::vector<CSceneObject *> shown = {read[0].get(), read[1].get()};
    animation.ShowFrame(0, shown);
    ExpectAt(*read[1], first, 0, "read alone, first keyframe");
    animation.ShowFrame(2, shown);
    ExpectAt(*read[1], second, 90, "read alone, second keyframe");

    // Each keyframe holds the lamp's placement beside the objects' poses, which count the crate alone.
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const QJsonArray keyframes = QJsonDocument::fromJson(QByteArray::fromStdString(text))
                                     .object()
                                     .value("animation")
                                     .toObject()
                                     .value("keyframes")
                                     .toArray();
    ASSERT_EQ(keyframes.size(), 2);
    for (const QJsonValue &keyframe : keyframes) {
        // Two objects are in the document, yet each list has one entry: the crate's pose here, the
        // lamp's placement in the list of its own. The counts are what the reader checks against
        // the objects and the lights.
        EXPECT_EQ(keyframe.toObject().value("poses").toArray().size(), 1);
        EXPECT_EQ(keyframe.toObject().value("lightPoses").toArray().size(), 1);
    }
}

// A scene of a crate and one light at (5, 6, 7), two keyframes, the light's placements as given.
std::string LitScene(const std::string &version, const std::string &lightPoses) {
    // The scene's text is put together from a version, the keyframes and whatever a case adds. The
    // crate's pose is the same in both keyframes, so only the light's entries can make a
    // difference.
    const std::string pose = R"({"position": [0, 0, 0], "angles": [0, 0, 0], "md2Frame": -1})";
    std::string keyframes;
    // Both keyframes get the same addition, pasted behind the closing bracket of the poses. It
    // must be empty or begin with a comma.
    for (const char *name : {"a", "b"})
        keyframes += std::string(keyframes.empty() ? "" : ", ") + R"({"name": ")" + name +
                     R"(", "hold": 0, "steps": 1, "poses": [)" + pose + "]" + lightPoses + "}";
    return R"({"format": "marovex-scene", "version": ")" + version + R"(",
        "objects": [{"kind": "model", "model": "model.md2", "color": [0, 1, 0], "position": [0, 0, 0],
                     "angles": [0, 0, 0]}],
        "lights": [{"type": "point", "color": [1, 1, 1], "position": [5, 6, 7], "angles": [0, 0, 0],
                    "intensity": 1}],
        "animation": {"steps": 1, "loop": false, "rate": 10, "frame": 0, "keyframes": [)" +
           keyframes + "]}}";
}

// A row either opens with the light standing still or is refused for the given reason. There is no
// separate flag, as the empty reason decides which.
struct LightPlacementCase {
    const char *what;
    std::string version;
    std::string lightPoses; // what each keyframe holds after its poses
    std::string reason;     // empty: opens
};

// A keyframe without light placements is accepted under 1.9 as well as 1.8, and the light then
// keeps the placement of its own entry. A list that is there has to be right in count and content.
TEST(SceneKeyframes, LightPlacementsAreCheckedAndOlderLightsStandStill) {
    // In the row with more placements than lights the second one is an empty object, wrong in
    // itself. The expected reason still names the list, so the count is checked before the entries
    // are looked at.
    const LightPlacementCase cases[] = {
        {"a file of 1.8", "1.8", "", ""},
        {"none in 1.9", "1.9", "", ""},
        {"more than the lights", "1.9", R"(, "lightPoses": [{"position": [0, 0, 0], "angles": [0, 0, 0]}, {}])",
         "animation.keyframes[0].lightPoses is not a list of one placement per light (1)"},
        {"not a list", "1.9", R"(, "lightPoses": {"position": [0, 0, 0]})",
         "animation.keyframes[0].lightPoses is not a list of one placement per light (1)"},
        {"not an object", "1.9", R"(, "lightPoses": [3])", "animation.keyframes[0].lightPoses[0] is not an object"},
        {"no angles", "1.9", R"(, "lightPoses": [{"position": [0, 0, 0]}])",
         "animation.keyframes[0].lightPoses[0].angles"},
        {"a position of two numbers", "1.9", R"(, "lightPoses": [{"position": [0, 0], "angles": [0, 0, 0]}])",
         "animation.keyframes[0].lightPoses[0].position"},
    };
    for (const LightPlacementCase &c : cases) {
        ScratchFolder folder;
        scenetest::CopySamples(folder);
        const std::string path = folder.Write("lit.ani", LitScene(c.version, c.lightPoses));
        testsupport::MessageRecorder recorder;
        StackDoc document;
        ASSERT_EQ(document.OnOpenDocument(path), c.reason.empty() ? 1 : 0) << c.what;
        if (!c.reason.empty()) {
            // One message for a refusal, no more, even though both keyframes carry the same
            // mistake; the first place found is the one reported.
            ASSERT_EQ(recorder.messages.size(), 1u) << c.what;
            EXPECT_NE(recorder.messages[0].text.find(c.reason), std::string::npos)
                << c.what << ": " << recorder.messages[0].text;
            // The crate and the light of the file are correct here, but nothing of a refused scene
            // may reach the document.
            EXPECT_EQ(document.objects.GetCount(), 0) << c.what;
            continue;
        }
        EXPECT_TRUE(recorder.messages.empty()) << c.what;
        // Two keyframes with one step between them and no loop give the frames 0, 1 and 2. The
        // light must stand at (5, 6, 7) in all of them, the in-between included.
        for (int frame : {0, 1, 2}) {
            document.timeline.ShowFrame(frame);
            ExpectAt(*LampOf(document), {5, 6, 7}, 0, std::string(c.what) + ", frame " + std::to_string(frame));
        }
    }
}

// Version 1.0 has no animation block at all, so the name, the rate and the single keyframe checked
// here are what opening supplies for itself.
TEST(SceneKeyframes, AFileOfVersion10OpensWithOneKeyframeOfTheSceneAsItStands) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    const std::string path = folder.Write("old.ani", std::string(R"({
        "format": "marovex-scene", "version": "1.0",
        "objects": [{"kind": "model", "model": "model.md2", "color": [0, 1, 0], "position": [4, 5, 6],
                     "angles": [0, 0, 0]}]})"));
    StackDoc document;
    ASSERT_EQ(document.OnOpenDocument(path), 1);
    const anim::CAnimation &animation = document.timeline.animation;
    ASSERT_EQ(animation.KeyframeCount(), 1);
    EXPECT_EQ(animation.keyframes[0].name, "frame1");
    EXPECT_EQ(animation.keyframes[0].steps, 0);
    EXPECT_EQ(animation.rate, 10);
    EXPECT_EQ(document.timeline.FrameCount(), 1);
    // Showing the frame puts the keyframe's pose on the crate. The x stays at 4 only if the
    // keyframe was taken from the crate as it was read, not filled with zeros.
    document.timeline.ShowFrame(0);
    EXPECT_FLOAT_EQ(document.objects.GetHead()->position.x, 4.0f);
}

// Gives each of four segments a different count and names a run on two of the keyframes, so that a
// value stored with the wrong keyframe shows up in the comparison.
TEST(SceneKeyframes, RunsAndEachSegmentsInBetweensComeBackAsSaved) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    StackDoc saved;
    AddSamples(saved, folder);
    doc::CTimeline &timeline = saved.timeline;
    timeline.SetSteps(38);
    timeline.SetRun("stand");
    timeline.AddKeyframe(); // takes the 38
    // The keyframe just added has taken over the 38 but not the run name: steps are handed on to a
    // new keyframe, runs are not. Hence the two empty names in the list expected below.
    timeline.SetSteps(0);
    timeline.AddKeyframe();
    timeline.SetSteps(4);
    timeline.SetRun("run");
    timeline.AddKeyframe();
    timeline.SetSteps(2); // back to the first, with Loop
    timeline.SetLoopAndRate(true, 10);
    // The first two keyframes with 38 and 0 steps make 39 + 1 = 40 frames, the next with 4 steps
    // and the last make 5 + 1 = 6, and the loop adds the last segment's 2, together 48.
    ASSERT_EQ(timeline.FrameCount(), 40 + 6 + 2);
    const std::string path = folder.PathOf("runs.ani");
    ASSERT_EQ(saved.OnSaveDocument(path), 1);

    StackDoc opened;
    ASSERT_EQ(opened.OnOpenDocument(path), 1);
    const anim::CAnimation &b = opened.timeline.animation;
    ASSERT_EQ(b.KeyframeCount(), 4);
    const std::vector<std::int32_t> steps = {b.keyframes[0].steps, b.keyframes[1].steps, b.keyframes[2].steps,
                                             b.keyframes[3].steps};
    EXPECT_EQ(steps, (std::vector<std::int32_t>{38, 0, 4, 2}));
    const std::vector<std::string> runs = {b.keyframes[0].run, b.keyframes[1].run, b.keyframes[2].run,
                                           b.keyframes[3].run};
    EXPECT_EQ(runs, (std::vector<std::string>{"stand", "", "run", ""}));
    EXPECT_EQ(opened.timeline.FrameCount(), 48);
    // Readers of 1.2 see one count: the first keyframe's.
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The search leans on the writer's layout. Only the animation's own count is followed by a
    // brace indented by four spaces; a keyframe's count stands deeper. When it is not found, the
    // failure shows the text from "loop" on.
    EXPECT_NE(text.find("\"steps\": 38\n    },"), std::string::npos) << text.substr(text.find("\"loop\""), 80);
}

// The keyframes of this version carry no steps, so the 9 given once for the animation must be
// handed to each of them, the last one included, where it counts for the way back with the loop.
TEST(SceneKeyframes, AFileOfVersion12OpensWithItsOneStepsOnEverySegmentAndNoRuns) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    const std::string pose = R"({"position": [0, 0, 0], "angles": [0, 0, 0], "md2Frame": -1})";
    const std::string path = folder.Write("old.ani", std::string(R"({
        "format": "marovex-scene", "version": "1.2",
        "objects": [{"kind": "model", "model": "model.md2", "color": [0, 1, 0], "position": [4, 5, 6],
                     "angles": [0, 0, 0]}],
        "animation": {"steps": 9, "loop": true, "rate": 10, "frame": 0, "keyframes": [
            {"name": "a", "hold": 0, "poses": [)") + pose +
                                                         R"(]},
            {"name": "b", "hold": 1, "poses": [)" + pose +
                                                         R"(]}]}})");
    StackDoc document;
    ASSERT_EQ(document.OnOpenDocument(path), 1);
    const anim::CAnimation &animation = document.timeline.animation;
    ASSERT_EQ(animation.KeyframeCount(), 2);
    EXPECT_EQ(animation.keyframes[0].steps, 9);
    EXPECT_EQ(animation.keyframes[1].steps, 9);
    EXPECT_TRUE(animation.keyframes[0].run.empty());
    EXPECT_TRUE(animation.keyframes[1].run.empty());
    // 1 + 9, then 1 + a hold of 1 + 9 back with the loop: 21 frames, as that file always had.
    EXPECT_EQ(document.timeline.FrameCount(), 21);
    // The loop's 9 frames are the last keyframe's steps, and the name is that of the first
    // keyframe, where they lead.
    EXPECT_EQ(document.timeline.LoopEffectText(), "adds 9 frames back to a");
}

// The field is JSON text that is pasted in as it stands, so "true" gives a flag. An empty one
// leaves the entry out altogether.
struct FollowCase {
    const char *name;
    const char *version;
    const char *field; // the object's "followMd2Frames" entry, or empty
    bool follows;
};

// GoogleTest finds this by the argument's type and uses it to show a case by its name; without it
// the report would list the raw bytes of the struct.
void PrintTo(const FollowCase &c, std::ostream *os) { *os << c.name; }

class FollowingMd2Frames : public ::testing::TestWithParam<FollowCase> {};

// The figure's 200-frame MD2 as a model, its keyframe on MD2 frame 5 held for two frames.
TEST_P(FollowingMd2Frames, OpensAsWrittenAndOlderFilesWithoutIt) {
    // One keyframe with a hold of 2 and no steps makes the frames 0 to 2, all showing that
    // keyframe. Any change of the MD2 frame among them can come only from following.
    const FollowCase &c = GetParam();
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    const std::string field = *c.field ? std::string(", \"followMd2Frames\": ") + c.field : std::string();
    const std::string path =
        folder.Write("follow.ani", std::string(R"({"format": "marovex-scene", "version": ")") + c.version +
                                       R"(", "objects": [{"kind": "model", "model": "figure.md2", "color": [0, 1, 0],
        "position": [0, 0, 0], "angles": [0, 0, 0])" +
                                       field + R"(}],
        "animation": {"steps": 0, "loop": false, "rate": 10, "frame": 0, "keyframes": [{"name": "idle",
        "hold": 2, "poses": [{"position": [0, 0, 0], "angles": [0, 0, 0], "md2Frame": 5}]}]}})");
    testsupport::MessageRecorder recorder;
    StackDoc document;
    ASSERT_EQ(document.OnOpenDocument(path), 1);
    EXPECT_TRUE(recorder.messages.empty());
    auto *model = static_cast<CModel *>(document.objects.GetHead());
    EXPECT_EQ(model->followMd2Frames, c.follows);
    document.timeline.ShowFrame(2);
    // Following counts on through the hold: the keyframe is on MD2 frame 5 and the second held
    // frame shows 5 + 2 = 7. Without it the model stays on 5.
    EXPECT_EQ(model->md2Frame, c.follows ? 7 : 5);

    // Saved again: the flag as it was, and the current version.
    const std::string again = folder.PathOf("again.ani");
    // A second trip through the writer, since the first file was made by hand. It shows that the
    // flag also survives saving and that an old scene is written with the version of today.
    ASSERT_EQ(document.OnSaveDocument(again), 1);
    StackDoc reopened;
    ASSERT_EQ(reopened.OnOpenDocument(again), 1);
    EXPECT_EQ(static_cast<CModel *>(reopened.objects.GetHead())->followMd2Frames, c.follows);
    std::ifstream file(again);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"version\": \"" + doc::CurrentSceneVersion() + "\""), std::string::npos);
    // A flag given as false in the old file is left out of the new one as well, so off has a
    // single form in what the writer puts out.
    EXPECT_EQ(text.find("followMd2Frames") != std::string::npos, c.follows) << "written only when set";
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// and underscores. This is why the versions are written without their dots.
INSTANTIATE_TEST_SUITE_P(Versions, FollowingMd2Frames,
                         ::testing::Values(FollowCase{"Version10", "1.0", "", false},
                                           FollowCase{"Version11", "1.1", "", false},
                                           FollowCase{"Version12Off", "1.2", "", false},
                                           FollowCase{"Version12Set", "1.2", "true", true},
                                           FollowCase{"Version12False", "1.2", "false", false}),
                         [](const ::testing::TestParamInfo<FollowCase> &info) { return std::string(info.param.name); });

// The animation block is kept as text, so a row can also put something there that is no object.
// The texts are strings and not literals because most rows join them from pieces.
struct BadAnimation {
    const char *name;
    std::string animation;
    std::string reason;
};

void PrintTo(const BadAnimation &c, std::ostream *os) { *os << c.name; }

class BadAnimations : public ::testing::TestWithParam<BadAnimation> {};

// Everything around the animation block is correct, so it alone can be what is refused. The
// version is 1.1 in every row, yet steps per keyframe, runs and light placements are still
// checked: the reader looks at an entry that is there, whatever the version says.
TEST_P(BadAnimations, AreRefusedNamingThePlace) {
    ScratchFolder folder;
    scenetest::CopySamples(folder);
    const std::string path = folder.Write("bad.ani", std::string(R"({
        "format": "marovex-scene", "version": "1.1",
        "objects": [{"kind": "model", "model": "model.md2", "color": [0, 1, 0], "position": [0, 0, 0],
                     "angles": [0, 0, 0]}],
        "animation": )") + GetParam().animation + "}");
    testsupport::MessageRecorder recorder;
    StackDoc document;
    EXPECT_EQ(document.OnOpenDocument(path), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    // Only a part of the message is looked for, which leaves the wording around the reason free to
    // change.
    EXPECT_NE(recorder.messages[0].text.find(GetParam().reason), std::string::npos) << recorder.messages[0].text;
    // The crate is read correctly before the animation fails, and it still must not be left behind
    // in the document.
    EXPECT_EQ(document.objects.GetCount(), 0);
}

// A correct pose for the one crate of the scene. Rows that test something else use it so that the
// number and form of the poses give no reason for a refusal.
const std::string kPose = R"({"position": [0, 0, 0], "angles": [0, 0, 0], "md2Frame": -1})";
// Both parameters are JSON text and not numbers or lists, so a row can hand in a count out of
// range or an empty list without a builder of its own.
std::string Animation(const std::string &steps, const std::string &keyframes) {
    return R"({"steps": )" + steps + R"(, "loop": false, "rate": 10, "frame": 0, "keyframes": )" + keyframes + "}";
}

// Each row breaks one rule and expects the path of the exact place, counted from 0. The counts use
// 100, the first value past the limit of 99, and the numbers in brackets are what the scene calls
// for: one object, no bones in a model, no lights. Rows whose reason is only a path leave the
// wording behind it open.
INSTANTIATE_TEST_SUITE_P(
    Table, BadAnimations,
    ::testing::Values(
        BadAnimation{"NotAnObject", "[]", "animation is not an object"},
        BadAnimation{"TooManySteps", Animation("100", R"([{"name": "a", "hold": 0, "poses": [)" + kPose + "]}]"),
                     "animation.steps is 100, outside 0 to 99"},
        BadAnimation{"NoKeyframe", Animation("0", "[]"), "animation.keyframes is not a list of at least one keyframe"},
        BadAnimation{"ANameAnMd2FrameCannotHold",
                     Animation("0", R"([{"name": "run 1", "hold": 0, "poses": [)" + kPose + "]}]"),
                     "animation.keyframes[0].name is \"run 1\""},
        BadAnimation{"APoseMissing", Animation("0", R"([{"name": "a", "hold": 0, "poses": []}])"),
                     "animation.keyframes[0].poses is not a list of one pose per object (1)"},
        BadAnimation{"BonesForAModel",
                     Animation("0", R"([{"name": "a", "hold": 0, "poses": [{"position": [0, 0, 0], "angles": [0, 0, 0],
                                 "md2Frame": -1, "bones": [{"trans": [0, 0, 0], "rot": [0, 0, 0], "scale": [1, 1, 1]}]}]}])"),
                     "animation.keyframes[0].poses[0].bones is not a list of one pose per bone of the object (0)"},
        BadAnimation{"AHoldTooLong", Animation("0", R"([{"name": "a", "hold": 100, "poses": [)" + kPose + "]}]"),
                     "animation.keyframes[0].hold is 100, outside 0 to 99"},
        BadAnimation{"AKeyframesStepsTooMany",
                     Animation("0", R"([{"name": "a", "hold": 0, "steps": 100, "poses": [)" + kPose + "]}]"),
                     "animation.keyframes[0].steps is 100, outside 0 to 99"},
        BadAnimation{"AKeyframesStepsNotANumber",
                     Animation("0", R"([{"name": "a", "hold": 0, "steps": "4", "poses": [)" + kPose + "]}]"),
                     "animation.keyframes[0].steps"},
        BadAnimation{"ARunNameAnMd2FrameCannotHold",
                     Animation("0", R"([{"name": "a", "hold": 0, "run": "crouch walk", "poses": [)" + kPose + "]}]"),
                     "animation.keyframes[0].run is \"crouch walk\""},
        BadAnimation{"AnEmptyRunName",
                     Animation("0", R"([{"name": "a", "hold": 0, "run": "", "poses": [)" + kPose + "]}]"),
                     "animation.keyframes[0].run is \"\""},
        BadAnimation{"ARunThatIsNoText",
                     Animation("0", R"([{"name": "a", "hold": 0, "run": 7, "poses": [)" + kPose + "]}]"),
                     "animation.keyframes[0].run"},
        BadAnimation{"LightPlacementsInASceneWithoutLights",
                     Animation("0", R"([{"name": "a", "hold": 0, "poses": [)" + kPose +
                                        R"(], "lightPoses": [{"position": [0, 0, 0], "angles": [0, 0, 0]}]}])"),
                     "animation.keyframes[0].lightPoses is not a list of one placement per light (0)"}),
    [](const ::testing::TestParamInfo<BadAnimation> &info) { return std::string(info.param.name); });

} // namespace
