// Rigging steps at the document level: each one named, undone to the exact skeleton and keyframes, and redone.
#include "DocTestDoubles.h"
#include "SamplePath.h"

#include "doc/VorpelanDoc.h"
#include "doc/undo/RigCommands.h"
#include "skeleton/BareSkeleton.h"
#include "skeleton/Figure.h"
#include "skeleton/SkeletonRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using testsupport::SamplePath;

namespace {

// Documents here are fixture members or locals, which end with their scope, so autoDelete is
// switched off.
class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

bool Same(const Vector3 &a, const Vector3 &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The figure's whole skeleton and its pose in every keyframe, compared field by field.
struct RigState {
    // Bones are held as records, whose parents compare by value, so states taken at different
    // times can be compared after the live skeleton has changed.
    skel::SkeletonRecord skeleton;
    // The outer index is the keyframe, the inner one the bone.
    std::vector<std::vector<anim::BonePose>> keyframes;
    // Holds a bone's id, not its place in the array.
    std::int32_t selectedBone;

    bool operator==(const RigState &o) const {
        auto sameBone = [](const skel::BoneRecord &a, const skel::BoneRecord &b) {
            return a.id == b.id && a.name == b.name && a.parent == b.parent && Same(a.trans, b.trans) &&
                   Same(a.rot, b.rot) && Same(a.scale, b.scale) && Same(a.rotMin, b.rotMin) &&
                   Same(a.rotMax, b.rotMax) && a.weights == b.weights;
        };
        // The bone counts are compared first, because the loop below indexes both arrays by this
        // one's size; the root is compared apart from the array.
        if (skeleton.bones.size() != o.skeleton.bones.size() || !sameBone(skeleton.root, o.skeleton.root) ||
            keyframes != o.keyframes || selectedBone != o.selectedBone)
            return false;
        for (std::size_t i = 0; i < skeleton.bones.size(); ++i)
            if (!sameBone(skeleton.bones[i], o.skeleton.bones[i]))
                return false;
        return true;
    }
};

// Declared ahead because RigCase's functions take a RigSteps, while RigSteps is itself
// parameterised by RigCase.
class RigSteps;

// One row of the table: name becomes the end of the test's name, stepText is the exact undo text
// expected, and perform makes the edit. Where prepare is left out it stays empty and the test
// skips it.
struct RigCase {
    const char *name;
    const char *stepText;
    std::function<skel::EditRefusal(RigSteps &)> perform;
    std::function<void(RigSteps &)> prepare; // selections and weights the step starts from: not steps
};

// The members are public because the lambdas in the table and SelectTorsoVertices work on the
// fixture from outside the class.
class RigSteps : public ::testing::TestWithParam<RigCase> {
public:
    void SetUp() override {
        figure = new CFigure;
        ASSERT_EQ(figure->LoadModel(SamplePath("figure.md2")), 1);
        // The model has to be loaded first, since reading the bones needs its vertex count.
        ASSERT_EQ(figure->skeleton.LoadBones(SamplePath("figure.bon"), figure->GetVertexCount()), 1);
        figure->SetSelected(1);
        // The trailing parentheses zero the array, so that no vertex starts out selected; it holds
        // one entry for each vertex.
        figure->vertexSelected.reset(new std::int32_t[static_cast<std::size_t>(figure->GetVertexCount())]());
        // The figure joins the document before any keyframe is made, so that the keyframes hold
        // poses for it.
        document.objects.AddTail(figure);
        document.AddView(&view);
        // Two keyframes, the second with the torso turned, so that each keeps its own poses.
        document.timeline.GoToFrame(0);
        // The torso is moved only after this call, then captured into keyframe 1; keyframe 0 keeps
        // the pose as loaded.
        document.timeline.AddKeyframe();
        Bone("Torso").rot = {0, 20, 0};
        Bone("Torso").trans.x += 1.5f;
        document.timeline.animation.CaptureInto(1, document.timeline.Objects());
        document.timeline.GoToFrame(0);
    }
    void TearDown() override { document.RemoveView(&view); }

    // The result of the lookup is dereferenced unchecked, so the name must exist at that moment:
    // "Torso" can be asked for before the rename step, not after it.
    CBone &Bone(const char *name) { return *figure->skeleton.FindBoneByName(name, &figure->skeleton.root); }
    // The editing functions take a bone's place, so the rows look it up when the step runs, after
    // prepare.
    std::int32_t Place(const char *name) { return skel::PlaceOfBone(figure->skeleton, &Bone(name)); }

    // Takes a snapshot by copying, so later edits, undos and redos leave it untouched. Poses are
    // looked up by the figure's serial.
    RigState State() {
        RigState state;
        skel::RecordSkeleton(figure->skeleton, state.skeleton);
        for (const anim::Keyframe &keyframe : document.timeline.animation.keyframes)
            state.keyframes.push_back(keyframe.poses.at(figure->serial).bones);
        state.selectedBone = figure->skeleton.selectedBone;
        return state;
    }

    StackDoc document;
    docdoubles::FakeEditorView view;
    CFigure *figure = nullptr;
};

TEST_P(RigSteps, UndoGivesTheSkeletonAndKeyframesBeforeAndRedoAfter) {
    const RigCase &row = GetParam();
    if (row.prepare)
        row.prepare(*this);
    // Taken after prepare, so that the selections and weights set there belong to the state that
    // undo must bring back.
    const RigState before = State();
    const int steps = document.undoStack.count();
    ASSERT_EQ(row.perform(*this), skel::EditRefusal::None);
    ASSERT_EQ(document.undoStack.count(), steps + 1) << "one step";
    EXPECT_EQ(document.undoStack.undoText().toStdString(), row.stepText);
    const RigState after = State();
    // If the step changed nothing, the undo and redo comparisons below would pass without proving
    // anything.
    ASSERT_FALSE(after == before) << "the step changed nothing";
    // Every keyframe still holds one pose per bone: the timeline needs to capture nothing anew.
    for (const auto &poses : after.keyframes)
        EXPECT_EQ(poses.size(), after.skeleton.bones.size());
    document.OnEditUndo();
    EXPECT_TRUE(State() == before);
    document.OnEditRedo();
    EXPECT_TRUE(State() == after);
    // A second round catches an undo or redo that works once but leaves something behind for the
    // next.
    document.OnEditUndo();
    document.OnEditRedo();
    EXPECT_TRUE(State() == after) << "nothing accumulates";
    // Showing another keyframe puts its own poses on the bones, the edited tree's included.
    document.timeline.GoToFrame(document.timeline.animation.FirstFrameOf(1));
    // Only the keyframes are compared: the live bones now carry keyframe 1's pose, so the skeleton
    // part may rightly differ from after.
    EXPECT_TRUE(State().keyframes == after.keyframes);
}

// Selects the vertices the torso has any weight on, however small, and clears the others: weights
// of 0, 0.25 and 1 give 0, 1 and 1.
void SelectTorsoVertices(RigSteps &t) {
    const CBone &torso = t.Bone("Torso");
    for (std::size_t i = 0; i < torso.weights.size(); ++i)
        t.figure->vertexSelected[i] = torso.weights[i] > 0.0f ? 1 : 0;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RigSteps,
    ::testing::Values(
        RigCase{"AddBone", "Add bone",
                [](RigSteps &t) {
                    return doc::AddBone(t.document, *t.figure, t.Place("Torso"), {-3, 1, 0});
                }},
        RigCase{"DeleteBone", "Delete bone",
                [](RigSteps &t) { return doc::DeleteBone(t.document, *t.figure, t.Place("Torso")); }},
        RigCase{
            "Reparent", "Reparent",
            [](RigSteps &t) { return doc::ReparentBone(t.document, *t.figure, t.Place("Torso"), t.Place("Head")); }},
        RigCase{"Rename", "Rename bone",
                [](RigSteps &t) { return doc::RenameBone(t.document, *t.figure, t.Place("Torso"), " Chest "); }},
        RigCase{"Assign", "Assign",
                [](RigSteps &t) { return doc::AssignWeight(t.document, *t.figure, t.Place("Head"), 0.5f, true); },
                SelectTorsoVertices},
        RigCase{"Normalise", "Normalise weights",
                [](RigSteps &t) {
                    // This edit reports a bool instead of a refusal, so success is checked here
                    // and None is returned to fit the row's signature.
                    EXPECT_TRUE(doc::NormaliseSelectedWeights(t.document, *t.figure));
                    return skel::EditRefusal::None;
                },
                [](RigSteps &t) {
                    SelectTorsoVertices(t);
                    // Without this extra weight the selected vertices might already add up to 1,
                    // and the step would have nothing to change.
                    t.Bone("Head").weights[26] = 1.0f; // vertex 26 is the torso's too: 2 in all
                }},
        // The bone selected when the step was made is selected again by its undo.
        RigCase{"DeleteSelected", "Delete bone",
                [](RigSteps &t) { return doc::DeleteBone(t.document, *t.figure, t.Place("Head")); },
                [](RigSteps &t) { t.figure->skeleton.selectedBone = t.Bone("Head").id; }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RigRefusals, ARefusedEditIsNoStepAndEveryRefusalHasAMessage) {
    StackDoc document;
    auto *figure = new CFigure;
    ASSERT_EQ(figure->LoadModel(SamplePath("figure.md2")), 1);
    // A bare skeleton takes the place of a bones file; the bone at place 0 is then the default
    // one, which cannot be deleted.
    skel::MakeBareSkeleton(figure->skeleton, figure->GetVertexCount());
    document.objects.AddTail(figure);
    EXPECT_EQ(doc::DeleteBone(document, *figure, 0), skel::EditRefusal::DefaultBone);
    // A name made up of white space alone counts as empty.
    EXPECT_EQ(doc::RenameBone(document, *figure, 0, "\t"), skel::EditRefusal::EmptyName);
    // None means only that nothing was refused, not that a step was made: renaming "Body" to
    // itself leaves the undo stack empty, as the count below confirms.
    EXPECT_EQ(doc::RenameBone(document, *figure, 0, "Body"), skel::EditRefusal::None) << "the same name: no step";
    EXPECT_EQ(document.undoStack.count(), 0);
    // The loop relies on the refusals being numbered without gaps from NoSuchBone to NoWeights;
    // one added after NoWeights is covered only if this bound moves with it. An id of 0 stands for
    // no message.
    for (int r = static_cast<int>(skel::EditRefusal::NoSuchBone); r <= static_cast<int>(skel::EditRefusal::NoWeights);
         ++r)
        EXPECT_NE(doc::RefusalMessageId(static_cast<skel::EditRefusal>(r)), 0u) << r;
}

} // namespace
