// The document's timeline: keyframe steps, edits on keyframes and in-betweens, frames shown, playback by a hand-set
// clock.
#include "DocTestDoubles.h"
#include "SamplePath.h"

#include "doc/Timeline.h"
#include "doc/VorpelanDoc.h"
#include "doc/undo/BoneCommands.h"
#include "doc/undo/PlacementCommand.h"
#include "doc/undo/UndoNames.h"
#include "fw/core/StatusText.h"
#include "mesh/Model.h"
#include "skeleton/Figure.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using docdoubles::FakeEditorView;

using testsupport::SamplePath;

namespace {

constexpr float kTolerance = 1e-4f;

class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

class StatusRecorder : public fw::StatusSink {
public:
    StatusRecorder() : previous(fw::SetStatusSink(this)) {}
    ~StatusRecorder() override { fw::SetStatusSink(previous); }
    void SetStatusText(const std::string &text) override { texts.push_back(text); }
    std::vector<std::string> texts;

private:
    fw::StatusSink *previous;
};

std::int64_t playbackNow = 0;
std::int64_t ReadPlaybackClock() { return playbackNow; }

class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        figure = new CFigure;
        ASSERT_EQ(figure->LoadModel(SamplePath("figure.md2")), 1);
        ASSERT_EQ(figure->skeleton.LoadBones(SamplePath("figure.bon"), figure->GetVertexCount()), 1);
        crate = new CModel;
        ASSERT_EQ(crate->LoadModel(SamplePath("model.md2")), 1);
        document.objects.AddTail(figure);
        document.objects.AddTail(crate);
        document.AddView(&view);
        document.AddView(&second);
        previousClock = doc::SetPlaybackClock(&ReadPlaybackClock);
    }
    void TearDown() override {
        doc::SetPlaybackClock(previousClock);
        document.RemoveView(&view);
        document.RemoveView(&second);
    }

    doc::CTimeline &Timeline() { return document.timeline; }
    const anim::Keyframe &Keyframe(int index) {
        return Timeline().animation.keyframes[static_cast<std::size_t>(index)];
    }

    // The crate placed at x on the frame shown, as the Properties dialog's OK does it.
    void PlaceCrate(float x) {
        doc::ObjectPlacement before = doc::ReadPlacement(*crate);
        doc::ObjectPlacement after = before;
        after.position.x = x;
        document.PushStep(
            new doc::CPlacementCommand(document, doc::StepText(doc::StepName::Properties), {{crate, before, after}}));
    }
    float CrateXIn(int keyframe) { return Keyframe(keyframe).poses.at(crate->serial).position.x; }

    // Two keyframes, the crate at 0 and then at 40, three in-betweens (the second keyframe takes
    // the first one's count): frames 0 to 4.
    void TwoKeyframes() {
        Timeline().SetSteps(3);
        Timeline().AddKeyframe();
        PlaceCrate(40.0f);
        ASSERT_EQ(Timeline().FrameCount(), 5);
        ASSERT_EQ(Timeline().CurrentFrame(), 4);
    }

    StackDoc document;
    FakeEditorView view;
    FakeEditorView second;
    CFigure *figure = nullptr;
    CModel *crate = nullptr;
    doc::PlaybackClockFunction previousClock = nullptr;
};

TEST_F(TimelineTest, ANewDocumentHasOneKeyframeOfTheSceneAsItStands) {
    crate->position = {5, 6, 7};
    Timeline().ShowFrame(0);
    ASSERT_EQ(Timeline().animation.KeyframeCount(), 1);
    EXPECT_EQ(Keyframe(0).name, "frame1");
    EXPECT_FLOAT_EQ(CrateXIn(0), 5.0f);
    EXPECT_EQ(Keyframe(0).poses.at(figure->serial).bones.size(), static_cast<std::size_t>(figure->skeleton.boneCount));
    EXPECT_FALSE(Timeline().CanDeleteKeyframe());
    EXPECT_EQ(Timeline().FrameCount(), 1);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(TimelineTest, AddDeleteAndPropertiesAreOneStepEach) {
    Timeline().AddKeyframe();
    ASSERT_EQ(document.undoStack.count(), 1);
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_EQ(Keyframe(1).name, "frame2");
    EXPECT_EQ(Timeline().CurrentFrame(), 1); // the new keyframe is shown
    EXPECT_TRUE(document.IsModified());

    Timeline().SetKeyframeProperties("run1", 2);
    EXPECT_EQ(Keyframe(1).name, "run1");
    EXPECT_EQ(Timeline().FrameCount(), 4);
    document.OnEditUndo();
    EXPECT_EQ(Keyframe(1).name, "frame2");
    EXPECT_EQ(Keyframe(1).hold, 0);
    document.OnEditRedo();
    EXPECT_EQ(Keyframe(1).name, "run1");

    Timeline().DeleteKeyframe();
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 1);
    EXPECT_EQ(Keyframe(0).name, "frame1");
    EXPECT_FALSE(Timeline().CanDeleteKeyframe());
    Timeline().DeleteKeyframe(); // the last one stays, and no step is taken
    EXPECT_EQ(document.undoStack.count(), 3);
    document.OnEditUndo();
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_EQ(Keyframe(1).name, "run1");
    document.OnEditUndo();
    document.OnEditUndo();
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 1);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(TimelineTest, StepsAreAStepOnTheCurrentSegmentAndKeepTheKeyframeShown) {
    Timeline().AddKeyframe();
    Timeline().ShowFrame(0);
    Timeline().SetSteps(5); // the first keyframe's in-betweens to the second
    EXPECT_EQ(Timeline().FrameCount(), 7);
    EXPECT_EQ(Timeline().CurrentFrame(), 0);
    EXPECT_EQ(Keyframe(0).steps, 5);
    EXPECT_EQ(Keyframe(1).steps, 0);
    Timeline().SetSteps(5); // the same again takes no step
    EXPECT_EQ(document.undoStack.count(), 2);
    Timeline().SetLoopAndRate(true, 25);
    // The last keyframe has no in-betweens of its own yet: Loop adds none, and says so.
    EXPECT_EQ(Timeline().FrameCount(), 7);
    EXPECT_EQ(Timeline().LoopEffectText(), "adds 0 frames back to frame1");
    Timeline().ShowFrame(6);
    Timeline().SetSteps(5);
    EXPECT_EQ(Timeline().FrameCount(), 12);
    EXPECT_EQ(Timeline().CurrentFrame(), 6);
    EXPECT_EQ(Timeline().LoopEffectText(), "adds 5 frames back to frame1");
    EXPECT_EQ(Timeline().animation.rate, 25);
    document.OnEditUndo();
    document.OnEditUndo();
    document.OnEditUndo();
    EXPECT_EQ(Timeline().FrameCount(), 2);
    EXPECT_FALSE(Timeline().animation.loop);
    EXPECT_EQ(Timeline().animation.rate, 10);
}

TEST_F(TimelineTest, AKeyframeMovedRetimesBothSidesInOneStep) {
    TwoKeyframes();
    Timeline().AddKeyframe(); // frame 8, after the second's 3 in-betweens
    ASSERT_EQ(Timeline().FrameCount(), 9);
    const int steps = document.undoStack.count();
    EXPECT_TRUE(Timeline().MoveKeyframe(1, 2));
    EXPECT_EQ(document.undoStack.count(), steps + 1);
    EXPECT_EQ(document.undoStack.undoText(), QString::fromStdString(doc::StepText(doc::StepName::MoveKeyframe)));
    EXPECT_EQ(Keyframe(0).steps, 5);
    EXPECT_EQ(Keyframe(1).steps, 1);
    EXPECT_EQ(Timeline().FrameCount(), 9);
    EXPECT_EQ(Timeline().CurrentFrame(), 6); // the moved keyframe is shown
    EXPECT_FALSE(Timeline().MoveKeyframe(0, 1)) << "the first keyframe stays";
    EXPECT_EQ(document.undoStack.count(), steps + 1);
    document.OnEditUndo();
    EXPECT_EQ(Keyframe(0).steps, 3);
    EXPECT_EQ(Keyframe(1).steps, 3);
    EXPECT_EQ(Timeline().CurrentFrame(), 4);
}

TEST_F(TimelineTest, ANewRunAndThePlayerTemplateAreOneStepEach) {
    TwoKeyframes();
    Timeline().SetRun("walk");
    EXPECT_EQ(Keyframe(1).run, "walk");
    EXPECT_EQ(document.undoStack.undoText(), QString::fromStdString(doc::StepText(doc::StepName::NewRun)));
    Timeline().SetRun("walk"); // the same again takes no step
    const int steps = document.undoStack.count();

    Timeline().ShowFrame(2); // crate at 20: the pose every template keyframe takes
    Timeline().ApplyPlayerTemplate();
    EXPECT_EQ(document.undoStack.count(), steps + 1);
    ASSERT_EQ(Timeline().animation.KeyframeCount(), 40);
    EXPECT_EQ(Timeline().FrameCount(), 198);
    EXPECT_FALSE(Timeline().animation.loop);
    EXPECT_EQ(Timeline().CurrentFrame(), 0);
    EXPECT_EQ(Keyframe(0).run, "stand");
    EXPECT_NEAR(CrateXIn(39), 20.0f, kTolerance);
    document.OnEditUndo();
    ASSERT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_EQ(Keyframe(1).run, "walk");
    EXPECT_EQ(Timeline().FrameCount(), 5);
    EXPECT_EQ(Timeline().CurrentFrame(), 2);
    document.OnEditRedo();
    EXPECT_EQ(Timeline().FrameCount(), 198);
}

TEST_F(TimelineTest, AnEditOnAKeyframeChangesThatKeyframe) {
    TwoKeyframes();
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_FLOAT_EQ(CrateXIn(0), 0.0f);
    EXPECT_FLOAT_EQ(CrateXIn(1), 40.0f);
    Timeline().ShowFrame(2);
    EXPECT_NEAR(crate->position.x, 20.0f, kTolerance);
    // Undone from another frame: back to the keyframe it was made on, as it was.
    const int stepsBefore = document.undoStack.count();
    document.OnEditUndo(); // the placement
    EXPECT_EQ(document.undoStack.count(), stepsBefore);
    EXPECT_EQ(Timeline().CurrentFrame(), 4);
    EXPECT_FLOAT_EQ(CrateXIn(1), 0.0f);
    EXPECT_FLOAT_EQ(crate->position.x, 0.0f);
    document.OnEditRedo();
    EXPECT_FLOAT_EQ(CrateXIn(1), 40.0f);
    EXPECT_FLOAT_EQ(crate->position.x, 40.0f);
}

TEST_F(TimelineTest, AnEditOnAnInBetweenInsertsAKeyframeThere) {
    TwoKeyframes();
    StatusRecorder status;
    Timeline().ShowFrame(1); // a quarter of the way: the crate at 10
    ASSERT_NEAR(crate->position.x, 10.0f, kTolerance);
    PlaceCrate(-5.0f);
    ASSERT_EQ(Timeline().animation.KeyframeCount(), 3);
    EXPECT_EQ(Keyframe(1).name, "frame3");
    EXPECT_FLOAT_EQ(CrateXIn(1), -5.0f);
    // The segment split there: the new keyframe is frame 1, it takes the two in-betweens left,
    // and every other frame keeps its number (frame 4 is still the last keyframe).
    EXPECT_EQ(Timeline().FrameCount(), 5);
    EXPECT_EQ(Timeline().CurrentFrame(), 1);
    EXPECT_EQ(Timeline().CurrentPlace().kind, anim::FrameKind::Keyframe);
    EXPECT_EQ(Keyframe(0).steps, 0);
    EXPECT_EQ(Keyframe(1).steps, 2);
    EXPECT_EQ(Timeline().animation.FirstFrameOf(2), 4);
    EXPECT_NE(std::find(status.texts.begin(), status.texts.end(),
                        "Keyframe frame3 inserted for the edit: frame 2 of 5, every other frame keeps its number"),
              status.texts.end());
    // The two keyframes around it are as they were.
    EXPECT_FLOAT_EQ(CrateXIn(0), 0.0f);
    EXPECT_FLOAT_EQ(CrateXIn(2), 40.0f);
    // The insertion is the edit's own child step, listed as nothing apart in the history.
    ASSERT_EQ(document.undoStack.count(), 4);
    EXPECT_EQ(document.undoStack.command(3)->childCount(), 1);
    EXPECT_EQ(document.undoStack.command(2)->childCount(), 0); // the edit made on a keyframe

    // One step: undone, the keyframe goes and the in-between comes back.
    document.OnEditUndo();
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_EQ(Keyframe(0).steps, 3);
    EXPECT_EQ(Timeline().FrameCount(), 5);
    EXPECT_EQ(Timeline().CurrentFrame(), 1);
    EXPECT_NEAR(crate->position.x, 10.0f, kTolerance);
    document.OnEditRedo();
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 3);
    EXPECT_EQ(Keyframe(0).steps, 0);
    EXPECT_EQ(Keyframe(1).steps, 2);
    EXPECT_FLOAT_EQ(CrateXIn(1), -5.0f);
    EXPECT_EQ(Timeline().CurrentFrame(), 1);
    EXPECT_FLOAT_EQ(crate->position.x, -5.0f);
}

// Each kind of step says what it does to the keyframes; the timeline asks nothing else of it.
TEST_F(TimelineTest, EachStepSaysWhetherItChangesPosesOrTheFrameShown) {
    const doc::ObjectPlacement placed = doc::ReadPlacement(*crate);
    auto placement = [&](void (*change)(doc::ObjectPlacement &)) -> doc::CSceneCommand * {
        doc::ObjectPlacement after = placed;
        change(after);
        return new doc::CPlacementCommand(document, "Properties", {{crate, placed, after}});
    };
    const doc::BonePose rest{figure->skeleton.bones[2].rot, figure->skeleton.bones[2].trans};
    doc::BonePose turned = rest;
    turned.rot.z += 10.0f;
    struct Row {
        const char *what;
        doc::CSceneCommand *step;
        bool poses;
        bool frameShown;
    };
    const Row rows[] = {
        {"colour", placement([](doc::ObjectPlacement &p) {
             p.color = {1, 0, 0};
         }),
         false, false},
        {"position", placement([](doc::ObjectPlacement &p) { p.position.y += 1.0f; }), true, false},
        {"angles", placement([](doc::ObjectPlacement &p) { p.angles.x += 5.0f; }), true, false},
        {"MD2 frame", placement([](doc::ObjectPlacement &p) { p.md2Frame = 1; }), true, false},
        {"following", placement([](doc::ObjectPlacement &p) { p.followMd2Frames = !p.followMd2Frames; }), false, true},
        {"bone pose", new doc::CBonePoseCommand(document, "Bone position", {{figure, 2, rest, turned}}), true, false},
        {"weights", new doc::CWeightsCommand(document, "Assign", *figure, {{2, 0, 0.0f, 1.0f}}), false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.step->ChangesPoses(), row.poses);
        EXPECT_EQ(row.step->ChangesFrameShown(), row.frameShown);
        delete row.step;
    }
}

TEST_F(TimelineTest, AColourAloneIsNoPoseAndInsertsNothing) {
    TwoKeyframes();
    Timeline().ShowFrame(2);
    doc::ObjectPlacement before = doc::ReadPlacement(*crate);
    doc::ObjectPlacement after = before;
    after.color = {1, 0, 0};
    document.PushStep(new doc::CPlacementCommand(document, "Properties", {{crate, before, after}}));
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_EQ(Timeline().CurrentFrame(), 2);
}

TEST_F(TimelineTest, ABoneDragOnAnInBetweenThatChangesNothingLeavesNoKeyframe) {
    TwoKeyframes();
    Timeline().ShowFrame(3);
    document.BeginDrag(scene::SelectionMode::Bones, scene::EditTool::Rotate);
    Timeline().BeginPoseEdit(); // as the first drag step does
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 3);
    EXPECT_FALSE(document.EndDrag());
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_EQ(Timeline().CurrentFrame(), 3);
    EXPECT_EQ(document.undoStack.count(), 3);
}

TEST_F(TimelineTest, ABoneDragOnAnInBetweenTurnsTheBoneInTheInsertedKeyframe) {
    TwoKeyframes();
    Timeline().ShowFrame(2);
    document.BeginDrag(scene::SelectionMode::Bones, scene::EditTool::Rotate);
    Timeline().BeginPoseEdit();
    CBone &bone = figure->skeleton.bones[2];
    bone.rot.z += 30.0f;
    ASSERT_TRUE(document.EndDrag());
    ASSERT_EQ(Timeline().animation.KeyframeCount(), 3);
    EXPECT_FLOAT_EQ(Keyframe(1).poses.at(figure->serial).bones[2].rot.z, bone.rot.z);
    EXPECT_FLOAT_EQ(Keyframe(0).poses.at(figure->serial).bones[2].rot.z, 0.0f);
    document.OnEditUndo();
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_FLOAT_EQ(bone.rot.z, 0.0f);
}

TEST_F(TimelineTest, ShowingAFrameRendersEveryViewOnceAndSaysWhereItIs) {
    TwoKeyframes();
    Timeline().SetKeyframeProperties("run2", 0);
    Timeline().ShowFrame(0);
    Timeline().SetKeyframeProperties("run1", 0);
    StatusRecorder status;
    const int renders = view.renderCount;
    const int secondRenders = second.renderCount;
    Timeline().ShowFrame(2);
    EXPECT_EQ(view.renderCount, renders + 1);
    EXPECT_EQ(second.renderCount, secondRenders + 1);
    ASSERT_FALSE(status.texts.empty());
    EXPECT_EQ(status.texts.back(), "Frame 3 of 5 (between run1 and run2)");
    Timeline().ShowFrame(4);
    EXPECT_EQ(status.texts.back(), "Keyframe run2");
    Timeline().StepFrame(1); // past the end: the last frame again
    EXPECT_EQ(Timeline().CurrentFrame(), 4);
    Timeline().StepFrame(-4);
    EXPECT_EQ(status.texts.back(), "Keyframe run1");
}

TEST_F(TimelineTest, PlaybackShowsTheFramesInOrderByTheClockAndStopsAtTheEnd) {
    int argc = 1;
    char name[] = "timeline";
    char *argv[] = {name};
    QCoreApplication app(argc, argv);
    TwoKeyframes();
    Timeline().ShowFrame(0);
    playbackNow = 10000;
    Timeline().StartPlayback();
    ASSERT_TRUE(Timeline().IsPlaying());
    std::vector<std::int32_t> shown;
    const int renders = view.renderCount;
    for (std::int64_t t : {10050, 10100, 10150, 10200, 10350, 10400, 10500}) {
        playbackNow = t;
        Timeline().PlaybackTick();
        shown.push_back(Timeline().CurrentFrame());
    }
    // Ten frames a second; a late tick skips to the frame of its time; the end stops the run.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{0, 1, 1, 2, 3, 4, 4}));
    EXPECT_FALSE(Timeline().IsPlaying());
    EXPECT_EQ(view.renderCount, renders + 4); // once per frame that changed
    // From the last frame, Play starts over; with Loop it goes round.
    Timeline().SetLoopAndRate(true, 20);
    Timeline().ShowFrame(4);
    playbackNow = 20000;
    Timeline().StartPlayback();
    shown.clear();
    for (std::int64_t t : {20050, 20100, 20150, 20200}) {
        playbackNow = t;
        Timeline().PlaybackTick();
        shown.push_back(Timeline().CurrentFrame());
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{5, 6, 7, 0}));
    EXPECT_TRUE(Timeline().IsPlaying());
    // Any edit ends it.
    PlaceCrate(3.0f);
    EXPECT_FALSE(Timeline().IsPlaying());
}

TEST_F(TimelineTest, PlaybackOfThePlayerTemplateShowsItsFramesOnceEachInOrderAndStops) {
    int argc = 1;
    char name[] = "timeline";
    char *argv[] = {name};
    QCoreApplication app(argc, argv);
    Timeline().ApplyPlayerTemplate();
    ASSERT_EQ(Timeline().FrameCount(), 198);
    playbackNow = 50000;
    Timeline().StartPlayback();
    ASSERT_TRUE(Timeline().IsPlaying());
    std::vector<std::int32_t> shown{Timeline().CurrentFrame()};
    const int renders = view.renderCount;
    // A tick at each frame's time at ten frames a second, and a few past the end.
    for (std::int64_t t = 50100; t <= 50000 + 100 * 200; t += 100) {
        playbackNow = t;
        Timeline().PlaybackTick();
        if (shown.back() != Timeline().CurrentFrame())
            shown.push_back(Timeline().CurrentFrame());
    }
    std::vector<std::int32_t> expected(198);
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<std::int32_t>(i);
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(Timeline().IsPlaying());
    EXPECT_EQ(view.renderCount, renders + 197);
}

// The Properties dialog's OK for the figure: its MD2 frame and "follow MD2 frames" as given.
void PushFigureProperties(StackDoc &document, CFigure &figure, std::int32_t md2Frame, bool follow) {
    const doc::ObjectPlacement before = doc::ReadPlacement(figure);
    doc::ObjectPlacement after = before;
    after.md2Frame = md2Frame;
    after.followMd2Frames = follow;
    document.PushStep(
        new doc::CPlacementCommand(document, doc::StepText(doc::StepName::Properties), {{&figure, before, after}}));
}

TEST_F(TimelineTest, AnMd2FrameChosenOnAnInBetweenGoesIntoAKeyframeInsertedThere) {
    TwoKeyframes();
    Timeline().ShowFrame(2);
    const int steps = document.undoStack.count();
    PushFigureProperties(document, *figure, 12, false);
    EXPECT_EQ(document.undoStack.count(), steps + 1);
    ASSERT_EQ(Timeline().animation.KeyframeCount(), 3);
    EXPECT_EQ(Timeline().CurrentPlace().kind, anim::FrameKind::Keyframe);
    EXPECT_EQ(Timeline().CurrentKeyframe(), 1);
    EXPECT_EQ(Keyframe(1).poses.at(figure->serial).md2Frame, 12);
    EXPECT_EQ(Keyframe(0).poses.at(figure->serial).md2Frame, CModel::kViewMd2Frame);
    EXPECT_EQ(Keyframe(2).poses.at(figure->serial).md2Frame, CModel::kViewMd2Frame);
    EXPECT_EQ(figure->md2Frame, 12);
    // Without "follow MD2 frames" its in-betweens show the keyframe's frame.
    Timeline().ShowFrame(Timeline().CurrentFrame() + 1);
    EXPECT_EQ(figure->md2Frame, 12);

    document.OnEditUndo();
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_EQ(Timeline().CurrentFrame(), 2);
    EXPECT_EQ(figure->md2Frame, CModel::kViewMd2Frame);
    document.OnEditRedo();
    ASSERT_EQ(Timeline().animation.KeyframeCount(), 3);
    EXPECT_EQ(Keyframe(1).poses.at(figure->serial).md2Frame, 12);
    EXPECT_EQ(figure->md2Frame, 12);
}

TEST_F(TimelineTest, FollowingAloneIsNoKeyframeEditAndTheFrameShownStepsAtOnce) {
    TwoKeyframes();
    Timeline().ShowFrame(0);
    PushFigureProperties(document, *figure, 40, false);
    ASSERT_EQ(Keyframe(0).poses.at(figure->serial).md2Frame, 40);
    Timeline().ShowFrame(3);
    EXPECT_EQ(figure->md2Frame, 40);
    const int steps = document.undoStack.count();
    PushFigureProperties(document, *figure, 40, true);
    EXPECT_EQ(document.undoStack.count(), steps + 1);
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_EQ(Timeline().CurrentFrame(), 3);
    EXPECT_TRUE(figure->followMd2Frames);
    EXPECT_EQ(figure->md2Frame, 43); // three frames on from its keyframe's
    EXPECT_EQ(Keyframe(0).poses.at(figure->serial).md2Frame, 40);
    document.OnEditUndo();
    EXPECT_FALSE(figure->followMd2Frames);
    EXPECT_EQ(figure->md2Frame, 40);
    document.OnEditRedo();
    EXPECT_EQ(figure->md2Frame, 43);
}

TEST_F(TimelineTest, AnMd2FrameChosenOnAFollowedHoldChangesItsKeyframeAndTheUndoGivesItsOwnBack) {
    TwoKeyframes();
    Timeline().ShowFrame(4);
    Timeline().SetKeyframeProperties("frame2", 3);
    PushFigureProperties(document, *figure, 12, true);
    ASSERT_EQ(Keyframe(1).poses.at(figure->serial).md2Frame, 12);
    Timeline().ShowFrame(6); // two frames into the hold
    ASSERT_EQ(Timeline().CurrentPlace().kind, anim::FrameKind::Hold);
    ASSERT_EQ(figure->md2Frame, 14);
    PushFigureProperties(document, *figure, 20, true);
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 2);
    EXPECT_EQ(Keyframe(1).poses.at(figure->serial).md2Frame, 20);
    EXPECT_EQ(figure->md2Frame, 22);
    document.OnEditUndo();
    EXPECT_EQ(Keyframe(1).poses.at(figure->serial).md2Frame, 12) << "the keyframe's own, not the one the hold showed";
    EXPECT_EQ(figure->md2Frame, 14);
    document.OnEditRedo();
    EXPECT_EQ(Keyframe(1).poses.at(figure->serial).md2Frame, 20);
}

// How a figure is placed anew on the frame shown.
enum class FigureEdit { MoveDrag, RotateDrag, Properties };

struct FreshMatricesCase {
    const char *name;
    FigureEdit edit;
    std::int32_t frame; // of TwoKeyframes' frames: 0 and 4 are keyframes, 1 to 3 in-betweens
};

class FigurePlacedAnew : public TimelineTest, public ::testing::WithParamInterface<FreshMatricesCase> {
protected:
    // Every bone matrix of the figure, the root's first.
    std::vector<Matrix4> BoneMatrices() const {
        std::vector<Matrix4> matrices{figure->skeleton.root.matrix};
        for (std::int32_t i = 0; i < figure->skeleton.boneCount; ++i)
            matrices.push_back(figure->skeleton.bones[i].matrix);
        return matrices;
    }
    // The matrices computed afresh from the bones as they stand; the figure's own are left as they were.
    std::vector<Matrix4> FreshMatrices() {
        const std::vector<Matrix4> kept = BoneMatrices();
        figure->skeleton.ComputeMatrices();
        const std::vector<Matrix4> fresh = BoneMatrices();
        figure->skeleton.root.matrix = kept[0];
        for (std::int32_t i = 0; i < figure->skeleton.boneCount; ++i)
            figure->skeleton.bones[i].matrix = kept[static_cast<std::size_t>(i) + 1];
        return fresh;
    }
    static bool SameMatrices(const std::vector<Matrix4> &a, const std::vector<Matrix4> &b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            for (int k = 0; k < 16; ++k)
                if (a[i].m[k] != b[i].m[k])
                    return false;
        return true;
    }

    // A press, a few mouse moves and a release in Objects mode, as the view runs them.
    void Drag(scene::EditTool tool) {
        EditContext ctx{};
        ctx.selectionMode = scene::SelectionMode::Objects;
        ctx.axisLock = scene::AxisLock::X;
        ctx.frameIndex = kShownFrameIndex;
        ctx.dragAxisX = {1.0f, 0.0f, 0.0f};
        ctx.dragAxisY = {0.0f, 0.0f, 1.0f};
        document.BeginDrag(ctx.selectionMode, tool);
        ctx.previous = {50, 50};
        for (int i = 0; i < 4; ++i) {
            Timeline().BeginPoseEdit(); // as every drag step does
            ctx.current = {ctx.previous.x + 7, ctx.previous.y - 3};
            for (CSceneObject *object : document.objects)
                object->DragTransform(tool, &ctx);
            ctx.previous = ctx.current;
        }
        ASSERT_TRUE(document.EndDrag());
    }

    void Edit(FigureEdit edit) {
        switch (edit) {
        case FigureEdit::MoveDrag:
            return Drag(scene::EditTool::Move);
        case FigureEdit::RotateDrag:
            return Drag(scene::EditTool::Rotate);
        case FigureEdit::Properties: {
            const doc::ObjectPlacement before = doc::ReadPlacement(*figure);
            doc::ObjectPlacement after = before;
            after.position = {before.position.x + 6.0f, before.position.y - 2.5f, before.position.z + 1.0f};
            after.angles.y += 25.0f;
            document.PushStep(new doc::CPlacementCommand(document, doc::StepText(doc::StepName::Properties),
                                                         {{figure, before, after}}));
            return;
        }
        }
    }

    // The frame shown, as the same frame shows when the slider comes back to it from another one.
    std::vector<Matrix4> MatricesWhenShownAgain() {
        const std::int32_t shown = Timeline().CurrentFrame();
        Timeline().ShowFrame(shown == 0 ? 1 : 0);
        Timeline().ShowFrame(shown);
        return BoneMatrices();
    }
};

// The view draws a figure's mesh with its bone matrices: after any step that placed it, they are
// those of its pose, as on every other frame and in playback and export.
TEST_P(FigurePlacedAnew, ItsKeyframeShowsBoneMatricesOfItsPoseAfterTheStepItsUndoAndItsRedo) {
    const FreshMatricesCase &row = GetParam();
    TwoKeyframes();
    Timeline().ShowFrame(row.frame);
    figure->SetSelected(1);
    const doc::ObjectPlacement start = doc::ReadPlacement(*figure);
    Edit(row.edit);
    ASSERT_NE(doc::ReadPlacement(*figure), start);
    ASSERT_EQ(Timeline().CurrentPlace().kind, anim::FrameKind::Keyframe);
    const std::int32_t editFrame = Timeline().CurrentFrame();
    EXPECT_TRUE(SameMatrices(BoneMatrices(), FreshMatrices())) << "after the step";
    const std::vector<Matrix4> afterStep = BoneMatrices();
    EXPECT_TRUE(SameMatrices(MatricesWhenShownAgain(), afterStep)) << "the keyframe shown again";

    document.OnEditUndo();
    EXPECT_EQ(doc::ReadPlacement(*figure), start);
    EXPECT_TRUE(SameMatrices(BoneMatrices(), FreshMatrices())) << "after the undo";
    document.OnEditRedo();
    EXPECT_EQ(Timeline().CurrentFrame(), editFrame);
    EXPECT_TRUE(SameMatrices(BoneMatrices(), FreshMatrices())) << "after the redo";
    EXPECT_TRUE(SameMatrices(BoneMatrices(), afterStep)) << "the redo against the step";
}

INSTANTIATE_TEST_SUITE_P(Edits, FigurePlacedAnew,
                         ::testing::Values(FreshMatricesCase{"MoveDragOnTheFirstKeyframe", FigureEdit::MoveDrag, 0},
                                           FreshMatricesCase{"RotateDragOnTheLastKeyframe", FigureEdit::RotateDrag, 4},
                                           FreshMatricesCase{"MoveDragOnAnInBetween", FigureEdit::MoveDrag, 2},
                                           FreshMatricesCase{"PropertiesOnAKeyframe", FigureEdit::Properties, 0},
                                           FreshMatricesCase{"PropertiesOnAnInBetween", FigureEdit::Properties, 3}),
                         [](const ::testing::TestParamInfo<FreshMatricesCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(TimelineTest, OpeningAnotherSceneStartsAfresh) {
    TwoKeyframes();
    document.DeleteContents();
    EXPECT_EQ(Timeline().animation.KeyframeCount(), 1);
    EXPECT_EQ(Timeline().CurrentFrame(), 0);
    EXPECT_EQ(Timeline().CurrentSteps(), 0);
}

} // namespace

// Each document's timeline tells its own listeners, for as long as they keep listening; a listener
// may outlive the document.
TEST(TimelineListeners, HearTheirOwnDocumentUntilTheyLetGo) {
    int heardA = 0, heardB = 0;
    auto a = std::make_unique<StackDoc>();
    StackDoc b;
    std::shared_ptr<doc::TimelineListener> listeningA = a->timeline.Listen([&heardA] { ++heardA; });
    std::shared_ptr<doc::TimelineListener> listeningB = b.timeline.Listen([&heardB] { ++heardB; });
    a->timeline.AddKeyframe();
    EXPECT_GE(heardA, 1);
    EXPECT_EQ(heardB, 0);
    const int heardBefore = heardA;
    b.timeline.ShowFrame(0);
    EXPECT_EQ(heardA, heardBefore);
    EXPECT_GE(heardB, 1);

    // Let go: no more news.
    listeningB.reset();
    const int heardBBefore = heardB;
    b.timeline.AddKeyframe();
    EXPECT_EQ(heardB, heardBBefore);

    // A listener that stops listening while it hears, and one added meanwhile, do no harm.
    std::shared_ptr<doc::TimelineListener> second;
    int heardSecond = 0;
    listeningA = a->timeline.Listen([&] {
        listeningA.reset();
        second = a->timeline.Listen([&heardSecond] { ++heardSecond; });
    });
    a->timeline.ShowFrame(1);
    EXPECT_FALSE(listeningA);
    EXPECT_EQ(heardSecond, 0);
    a->timeline.ShowFrame(0);
    EXPECT_EQ(heardSecond, 1);

    // The document goes first: the kept listener is only a function now.
    a.reset();
    EXPECT_TRUE(second);
}
