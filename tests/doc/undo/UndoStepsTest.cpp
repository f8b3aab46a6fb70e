// Undo steps at the document level: each kind of step undone and redone, field by field and by pixels.
#include "DocTestDoubles.h"
#include "FeedbackCapture.h"
#include "OffscreenGL.h"
#include "SamplePath.h"

#include "TextureLimit.h"
#include "doc/VorpelanDoc.h"
#include "doc/undo/BoneCommands.h"
#include "doc/undo/ObjectListCommands.h"
#include "doc/undo/PlacementCommand.h"
#include "doc/undo/VertexMoveCommand.h"
#include "fw/docview/CmdTarget.h"
#include "mesh/LoadedFiles.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using docdoubles::FakeEditorView;
using docdoubles::TestSceneObject;
using scene::EditTool;
using scene::ObjectKind;
using scene::SelectionMode;

using testsupport::SamplePath;

namespace {

// The picture is 160 by 120 to match the 80 by 60 unit box that Picture sets up: two pixels per
// unit on both axes, so nothing is stretched.
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;
// DragContext puts this frame in its contexts, and the twin test reads the same one through
// FrameVertices. The two must agree, or drawn vertices would be compared with another frame of the
// file.
constexpr std::int32_t kShownFrame = 194;

// The tests keep documents as fixture members, as locals or in a unique_ptr, so scope decides when
// one ends. autoDelete is cleared to leave that to the owner.
class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

// Compares exactly, without a tolerance. An undo that worked by subtracting the movement again
// could be off in the last bit, and these tests mean to catch that. A NaN would count as different
// even from itself.
bool SameVector(const Vector3 &a, const Vector3 &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Everything a step may change, object by object, in list order.
struct BoneState {
    Vector3 rot, trans;
    // One weight per vertex of the figure. They are part of the state because assigning vertices
    // to a bone changes weights and leaves rot and trans alone.
    std::vector<float> weights;
    bool operator==(const BoneState &o) const {
        return SameVector(rot, o.rot) && SameVector(trans, o.trans) && weights == o.weights;
    }
};

struct ObjectState {
    // Compared by address, so an undone delete has to bring back the very same object. An equal
    // copy would not pass.
    CSceneObject *object;
    ObjectKind kind;
    Vector3 position;
    float angles[3];
    float color[3];
    // The selection counts as state too. Tests that compare states across changed selections must
    // first set it back.
    std::int32_t selected;
    std::vector<float> vertices; // x, y, z of each working vertex, empty before the first draw
    const void *mesh;            // the same mesh and skin, not copies
    const void *skin;
    std::vector<BoneState> bones; // root first, then the array
    // Vector comparison covers length and order as well, so a vertex or bone too many or too few
    // makes the states differ.
    bool operator==(const ObjectState &o) const {
        return object == o.object && kind == o.kind && SameVector(position, o.position) && angles[0] == o.angles[0] &&
               angles[1] == o.angles[1] && angles[2] == o.angles[2] && color[0] == o.color[0] &&
               color[1] == o.color[1] && color[2] == o.color[2] && selected == o.selected && vertices == o.vertices &&
               mesh == o.mesh && skin == o.skin && bones == o.bones;
    }
};

// Takes a snapshot by value, apart from the object, mesh and skin addresses. Later edits cannot
// reach into it, and two snapshots can be compared at leisure. List order becomes vector order, so
// an object that comes back at another index makes the scenes unequal.
std::vector<ObjectState> SceneState(CVorpelanDoc &document) {
    std::vector<ObjectState> scene;
    for (CSceneObject *object : document.objects) {
        // The braces fill the fields in the order of their declaration, so a new field in
        // ObjectState must be placed here as well. Both float arrays start at zero and the loop
        // below fills them.
        ObjectState state{object, object->kind, object->position, {}, {}, object->selected, {}, nullptr, nullptr, {}};
        for (int i = 0; i < 3; ++i) {
            state.angles[i] = object->angles[i];
            state.color[i] = object->color[i];
        }
        // Every draw deforms a figure's working vertices anew from the bones: they are no state
        // of their own. Its position and angles are its root bone's, compared with the bones.
        const bool figure = object->kind == scene::ObjectKind::Figure;
        // The figure test sits in the loop condition, so a figure's list stays empty. The same
        // holds for an object whose vertices are still null: its snapshots before and after the
        // first draw differ, which is why the tests draw before they compare.
        for (std::int32_t i = 0; !figure && object->vertices && i < object->GetVertexCount(); ++i)
            state.vertices.insert(state.vertices.end(),
                                  {object->vertices[i].x, object->vertices[i].y, object->vertices[i].z});
        // The cast below is unchecked, so it relies on HasMesh being true only for a CModel or a
        // class derived from it.
        if (object->HasMesh()) {
            auto *model = static_cast<CModel *>(object);
            state.mesh = model->mesh.frames;
            state.skin = model->texturePixels;
        }
        if (figure) {
            auto &skeleton = static_cast<CFigure *>(object)->skeleton;
            // The condition both fetches the bone and ends the walk: the first place for which
            // BoneAt gives null stops it. No bone count is needed, and the root comes in the same
            // pass as the others.
            for (std::int32_t place = doc::kRootBone; CBone *bone = doc::BoneAt(skeleton, place); ++place)
                state.bones.push_back({bone->rot, bone->trans, bone->weights});
        }
        scene.push_back(std::move(state));
    }
    return scene;
}

// The sample figure and crate in a document with one editor view, in a clean state.
class UndoScene : public ::testing::Test {
protected:
    // The order matters. The bones need the vertex count of the loaded model, and the placement is
    // taken from the root bone, which LoadBones fills. A failed ASSERT ends SetUp, and googletest
    // then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        figure = new CFigure;
        ASSERT_EQ(figure->LoadModel(SamplePath("figure.md2")), 1);
        ASSERT_EQ(figure->skeleton.LoadBones(SamplePath("figure.bon"), figure->GetVertexCount()), 1);
        figure->TakePlacementFromRoot(); // as the add does
        ASSERT_EQ(figure->LoadSkin(SamplePath("figure.pcx"), testsupport::kTestMaxTextureSize), 1);
        crate = new CModel;
        ASSERT_EQ(crate->LoadModel(SamplePath("model.md2")), 1);
        ASSERT_EQ(crate->LoadSkin(SamplePath("model.pcx"), testsupport::kTestMaxTextureSize), 1);
        // The crate stands at z = 20, while the models that some tests add stand at z = -20, so
        // the two do not coincide.
        crate->position = {0.0f, 0.0f, 20.0f};
        // From here on the document owns both objects. The figure is the head and the crate the
        // tail, and the delete test relies on that order. Joining the list directly makes no undo
        // step.
        document.objects.AddTail(figure);
        document.objects.AddTail(crate);
        // A turned torso, so that the weights of its vertices show in the picture.
        Bone("Torso").rot = {0.0f, 30.0f, 0.0f};
        // The rotation above was written straight into the bone, so the matrices that depend on it
        // are computed again here.
        figure->skeleton.ComputeMatrices();
        document.AddView(&view);
        view.editContext = DragContext(SelectionMode::Objects);
        Picture(); // the first draw makes every object's working vertices
        // Loading, placing and drawing must leave the document unmodified. The tests read a later
        // modified flag as the effect of their own steps.
        ASSERT_FALSE(document.IsModified());
    }
    // Members are destroyed in reverse order, so the view goes before the document. Taking it out
    // here keeps the document from holding a pointer to a dead view.
    void TearDown() override { document.RemoveView(&view); }

    // Marks vertices 0 to 3 and clears none, so the crate must have at least four vertices.
    // StepsHoldOnlyWhatChanged and the twin test count on exactly these indices.
    void SelectCrateVertices() {
        for (int i = 0; i < 4; ++i)
            crate->vertexSelected[i] = 1;
    }

    // The name must exist in the sample's bones, since the result is dereferenced at once. The
    // search starts at the root and so can find any bone below it.
    CBone &Bone(const char *name) { return *figure->skeleton.FindBoneByName(name, &figure->skeleton.root); }

    // Everything not set here is zero from the empty braces. The drag axes are fixed unit vectors
    // along x and z, not taken from a camera, so a given drag gives the same result on each run.
    static EditContext DragContext(SelectionMode selectionMode) {
        EditContext ctx{};
        ctx.renderMode = scene::RenderMode::Wireframe;
        ctx.selectionMode = selectionMode;
        ctx.axisLock = scene::AxisLock::X;
        ctx.frameIndex = kShownFrame;
        ctx.dragAxisX = {1.0f, 0.0f, 0.0f};
        ctx.dragAxisY = {0.0f, 0.0f, 1.0f};
        return ctx;
    }

    // A press, moves of (dx, dy) pixels each and a release, as the view runs them.
    void Drag(SelectionMode selectionMode, EditTool tool, int moves, int dx, int dy) {
        EditContext ctx = DragContext(selectionMode);
        // BeginDrag comes before the first move and EndDrag after the last, so all the moves
        // between them become at most one step. With no moves the pair still runs, which
        // ADragThatChangesNothingIsNoStep uses.
        document.BeginDrag(selectionMode, tool);
        ctx.previous = {50, 50};
        for (int i = 0; i < moves; ++i) {
            // Each point is reckoned from the last one. Ten moves of (3, -2) lead from (50, 50) to
            // (80, 30), and every single move hands the objects a difference of (3, -2).
            ctx.current = {ctx.previous.x + dx, ctx.previous.y + dy};
            // Every object is asked, selected or not. The tests expect that only the selected
            // ones, or their selected bones or vertices, follow.
            for (CSceneObject *object : document.objects)
                object->DragTransform(tool, &ctx);
            // The view renders after each move, in the drag's mode.
            gl.MakeCurrent();
            for (CSceneObject *object : document.objects)
                object->Draw(&ctx);
            // Without this the next move would be measured from the press again, and the
            // differences would grow with each move.
            ctx.previous = ctx.current;
        }
        document.EndDrag();
    }

    // The scene drawn in Objects mode from a fixed camera, as RGBA rows.
    std::vector<std::uint8_t> Picture() {
        // Another context may be current, and the GL calls below act on whichever one is.
        gl.MakeCurrent();
        feedbacktest::SetOrthoView(kPictureWidth, kPictureHeight, -40.0, 40.0, -30.0, 30.0, -200.0, 200.0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The mode is the same whatever the step under test was, so two pictures differ through
        // the scene and not through the way of drawing it.
        EditContext ctx = DragContext(SelectionMode::Objects);
        for (CSceneObject *object : document.objects)
            object->Draw(&ctx);
        glFinish();
        // Four bytes per pixel make 160 * 120 * 4 = 76800 bytes. A row takes 640 bytes, a multiple
        // of GL's default pack alignment of 4, so glReadPixels adds no padding and the buffer fits
        // exactly.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPictureWidth) * kPictureHeight * 4);
        glReadPixels(0, 0, kPictureWidth, kPictureHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Counts the pixels that are not black. Alpha is left out because the clear colour has alpha
    // 1, which would make the empty background count as lit.
    static int LitPixels(const std::vector<std::uint8_t> &pixels) {
        int lit = 0;
        // Testing i + 3 rather than subtracting from size() keeps an empty vector from wrapping
        // around to a huge unsigned bound.
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            lit += (pixels[i] | pixels[i + 1] | pixels[i + 2]) ? 1 : 0;
        return lit;
    }

    // Declared first and so destroyed last: the context is still there when the document below
    // goes and its models release their textures.
    testsupport::OffscreenGL gl{kPictureWidth, kPictureHeight};
    StackDoc document;
    FakeEditorView view;
    // Borrowed pointers. The document's list owns the objects, or a step on its undo stack while
    // they are deleted, so both stay valid here after a delete.
    CFigure *figure = nullptr;
    CModel *crate = nullptr;
};

// Declared ahead because StepCase names UndoSteps in its functions while UndoSteps takes StepCase
// as its parameter type.
class UndoSteps;

struct StepCase {
    // Becomes the last part of the test's name, so googletest wants it unique and made of letters,
    // digits and underscores only.
    const char *name;
    const char *stepText;                     // as the Undo item names it
    // May be empty: nullptr in the table gives an empty std::function, which the test skips. It
    // runs before the first snapshot, so what it selects belongs to the state that undo must give
    // back.
    std::function<void(UndoSteps &)> prepare; // selections: not steps
    std::function<void(UndoSteps &)> perform;
};

// The lambdas in kSteps are not members of the fixture, so they cannot reach its protected parts.
// The using lines and the accessors make public just what the table needs.
class UndoSteps : public UndoScene, public ::testing::WithParamInterface<StepCase> {
public:
    using UndoScene::Bone;
    using UndoScene::Drag;
    using UndoScene::SelectCrateVertices;
    CFigure *Figure() { return figure; }
    CModel *Crate() { return crate; }
    StackDoc &Document() { return document; }
};

// One body for each row of kSteps. It takes state and picture before and after the step, then
// expects undo and redo to switch exactly between the two pairs.
TEST_P(UndoSteps, UndoGivesTheStateBeforeAndRedoTheStateAfter) {
    const StepCase &row = GetParam();
    if (row.prepare)
        row.prepare(*this);
    const auto stateBefore = SceneState(document);
    const auto pictureBefore = Picture();
    // More than 500 of the 19200 pixels must be lit. Two black pictures would be equal, and the
    // picture checks below would then prove nothing.
    ASSERT_GT(LitPixels(pictureBefore), 500) << "the camera must see the scene";
    const int stepsBefore = document.undoStack.count();

    row.perform(*this);
    // A drag of ten moves must also come out as one step. The check is fatal because the undo
    // below would otherwise take back only part of the edit.
    ASSERT_EQ(document.undoStack.count(), stepsBefore + 1) << "one step";
    EXPECT_EQ(document.undoStack.undoText().toStdString(), row.stepText);
    EXPECT_TRUE(document.IsModified());
    const auto pictureAfter = Picture(); // a first draw gives an added model its working vertices
    const auto stateAfter = SceneState(document);
    ASSERT_FALSE(stateAfter == stateBefore) << "the step changed nothing";
    ASSERT_NE(pictureAfter, pictureBefore) << "the step does not show";

    const int updatesBefore = view.updateCount;
    document.OnEditUndo();
    EXPECT_TRUE(SceneState(document) == stateBefore);
    EXPECT_EQ(Picture(), pictureBefore);
    EXPECT_FALSE(document.IsModified()) << "back at the state last saved";
    // The view keeps its own count of selected objects. Undoing a delete brings selected objects
    // back, so the count has to be refreshed along with the scene.
    EXPECT_EQ(view.editContext.selectedCount, document.CountSelectedObjects());
    EXPECT_EQ(document.undoStack.redoText().toStdString(), row.stepText);
    // The count was read just before the undo, so this asks for exactly one update per undo,
    // neither none nor several.
    EXPECT_EQ(view.updateCount, updatesBefore + 1) << "the views show the undo at once";

    document.OnEditRedo();
    EXPECT_TRUE(SceneState(document) == stateAfter);
    EXPECT_EQ(Picture(), pictureAfter);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(view.editContext.selectedCount, document.CountSelectedObjects());

    // Twice round gives the same again: nothing accumulates in a step.
    document.OnEditUndo();
    // If a step added a difference instead of setting stored values, a second round could drift
    // away from stateAfter.
    document.OnEditRedo();
    EXPECT_TRUE(SceneState(document) == stateAfter);
}

// Sets the flag on every object, also clearing it where needed, so the case does not depend on
// what was selected before.
void SelectOnly(UndoSteps &t, CSceneObject *object) {
    for (CSceneObject *each : t.Document().objects)
        each->SetSelected(each == object ? 1 : 0);
}

// Picks the vertices on which the Head bone has any weight at all. The weights run parallel to
// vertexSelected, so one index serves both.
void SelectHeadVertices(UndoSteps &t) {
    const CBone &head = t.Bone("Head");
    for (std::size_t i = 0; i < head.weights.size(); ++i)
        t.Figure()->vertexSelected[i] = head.weights[i] > 0.0f ? 1 : 0;
}

// Works on a copy and leaves the object untouched. Colour, position and angles all change, so a
// step that forgot one of the three would fail the comparison.
doc::ObjectPlacement EditedPlacement(CSceneObject &object) {
    doc::ObjectPlacement placement = doc::ReadPlacement(object);
    placement.color = {1.0f, 0.25f, 0.0f};
    placement.position.y += 6.0f;
    placement.angles.z = 45.0f;
    return placement;
}

// Both placements are read while the object is still unchanged. PushStep then applies the second
// one and hands the command to the undo stack, which deletes it in the end.
void PushProperties(UndoSteps &t, CSceneObject &object) {
    std::vector<doc::PlacementChange> changes = {{&object, doc::ReadPlacement(object), EditedPlacement(object)}};
    t.Document().PushStep(new doc::CPlacementCommand(t.Document(), "Properties", std::move(changes)));
}

// Each row gives the test name, the text expected in the undo item, the selection to make and the
// edit itself. Dragging, pushing a command and calling a document method all appear, since each
// must end in one step.
const StepCase kSteps[] = {
    {"CrateMove", "Move", [](UndoSteps &t) { SelectOnly(t, t.Crate()); },
     [](UndoSteps &t) { t.Drag(SelectionMode::Objects, EditTool::Move, 10, 3, -2); }},
    {"FigureMove", "Move", [](UndoSteps &t) { SelectOnly(t, t.Figure()); },
     [](UndoSteps &t) { t.Drag(SelectionMode::Objects, EditTool::Move, 6, -4, 0); }},
    {"BothRotate", "Rotate",
     [](UndoSteps &t) {
         // With two objects selected the drag must still be a single step that puts both back.
         t.Figure()->SetSelected(1);
         t.Crate()->SetSelected(1);
     },
     [](UndoSteps &t) { t.Drag(SelectionMode::Objects, EditTool::Rotate, 8, 5, 3); }},
    {"VertexMove", "Vertex move", [](UndoSteps &t) { t.SelectCrateVertices(); },
     [](UndoSteps &t) { t.Drag(SelectionMode::Vertex, EditTool::Move, 5, 4, 4); }},
    {"BoneRotation", "Bone rotation", [](UndoSteps &t) { t.Figure()->skeleton.selectedBone = t.Bone("RightLeg").id; },
     [](UndoSteps &t) { t.Drag(SelectionMode::Bones, EditTool::Rotate, 12, 6, 2); }},
    {"BoneMove", "Bone move", [](UndoSteps &t) { t.Figure()->skeleton.selectedBone = t.Bone("Torso").id; },
     [](UndoSteps &t) { t.Drag(SelectionMode::Bones, EditTool::Move, 5, 5, 5); }},
    {"BonePosition", "Bone position", nullptr,
     [](UndoSteps &t) {
         CBone &arm = t.Bone("RightArm");
         const doc::BonePose before = {arm.rot, arm.trans};
         // The new rotation is absolute, and trans is passed on unchanged, so this step turns the
         // bone without moving it.
         const doc::BonePose after = {{90.0f, 0.0f, 45.0f}, arm.trans};
         // The step names the bone by its place in the skeleton, as PlaceOf gives it, not by a
         // pointer to it.
         std::vector<doc::BonePoseChange> changes = {
             {t.Figure(), doc::PlaceOf(t.Figure()->skeleton, &arm), before, after}};
         t.Document().PushStep(new doc::CBonePoseCommand(t.Document(), "Bone position", std::move(changes)));
     }},
    {"AssignVertices", "Assign vertices", SelectHeadVertices,
     [](UndoSteps &t) { EXPECT_TRUE(doc::AssignSelectedVertices(t.Document(), *t.Figure(), "Torso")); }},
    {"PropertiesOfTheCrate", "Properties", nullptr, [](UndoSteps &t) { PushProperties(t, *t.Crate()); }},
    {"PropertiesOfTheFigure", "Properties", nullptr, [](UndoSteps &t) { PushProperties(t, *t.Figure()); }},
    {"DeleteTheSelected", "Delete", [](UndoSteps &t) { SelectOnly(t, t.Crate()); },
     [](UndoSteps &t) { t.Document().OnObjectsDelete(); }},
    {"DeleteBoth", "Delete",
     [](UndoSteps &t) {
         t.Figure()->SetSelected(1);
         t.Crate()->SetSelected(1);
     },
     [](UndoSteps &t) { t.Document().OnObjectsDelete(); }},
    {"AddAModel", "Add model", nullptr,
     [](UndoSteps &t) {
         auto *second = new CModel;
         // A failed ASSERT returns from the lambda, which must therefore return void. No step is
         // pushed then, and the step count check reports it.
         ASSERT_EQ(second->LoadModel(SamplePath("model.md2")), 1);
         second->position = {0.0f, 0.0f, -20.0f};
         // The second value is the index at which the object joins the list. GetCount() is 2 here,
         // one past the last index, so the model is appended.
         std::vector<doc::CObjectListCommand::Entry> entries = {{second, t.Document().objects.GetCount()}};
         t.Document().PushStep(new doc::CAddObjectsCommand(t.Document(), "Add model", std::move(entries), false));
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, UndoSteps, ::testing::ValuesIn(kSteps),
                         [](const auto &info) { return std::string(info.param.name); });

// A figure's object placement is its root bone's, whatever moved it.
void ExpectFigurePlacedByItsRoot(const CFigure &figure, int edit) {
    const CBone &root = figure.skeleton.root;
    EXPECT_TRUE(SameVector(figure.position, root.trans)) << "after edit " << edit;
    EXPECT_TRUE(figure.angles[0] == root.rot.x && figure.angles[1] == root.rot.y && figure.angles[2] == root.rot.z)
        << "after edit " << edit;
}

// A thousand edits of every kind, the root bone's among them, then as many undos: the scene's every
// field is as it started, and the redos bring back every field of the end.
TEST_F(UndoScene, AThousandMixedEditsUndoneGiveEveryFieldBack) {
    constexpr int kEdits = 1000;
    // Zero means no limit to QUndoStack, and the limit can only be changed while the stack is
    // empty, so this comes before the first edit. With a limit the oldest steps would be dropped
    // and the start could not be reached.
    document.undoStack.setUndoLimit(0);
    // Drags stop at a bone's limits, and a drag held there changes nothing: the limits are lifted
    // so that every drag here turns its bone.
    for (std::int32_t i = 0; i < figure->skeleton.boneCount; ++i)
        figure->skeleton.bones[i].rotMin = figure->skeleton.bones[i].rotMax = {0, 0, 0};
    const auto start = SceneState(document);
    const auto pictureAtStart = Picture();
    // The root is among them on purpose: turning or moving it has to carry over to the figure's
    // own position and angles.
    const std::int32_t bones[] = {figure->skeleton.root.id, Bone("Torso").id, Bone("RightLeg").id, Bone("Head").id};
    for (int edit = 0; edit < kEdits; ++edit) {
        // Seven is odd, so the sign also alternates within one kind of edit: edits 0, 7 and 14 are
        // all moves, with signs -1, 1 and -1. The objects swing to and fro and do not wander far
        // off.
        const int sign = edit % 2 ? 1 : -1;
        switch (edit % 7) {
        case 0:
            figure->SetSelected(1);
            // Sometimes one object and sometimes both: of edits 0, 7, 14 and 21 the crate joins in
            // at 0 and 21.
            crate->SetSelected(edit % 3 == 0);
            Drag(SelectionMode::Objects, EditTool::Move, 2, 3 * sign, 1);
            break;
        case 1:
            figure->SetSelected(edit % 3 != 0);
            crate->SetSelected(1);
            Drag(SelectionMode::Objects, EditTool::Rotate, 2, 4, 2 * sign);
            break;
        case 2:
            // edit / 7 counts the rounds, so each round takes the next of the four bones. The bone
            // move below is one ahead: edit 2 turns the root and edit 3 moves the torso.
            figure->skeleton.selectedBone = bones[(edit / 7) % 4];
            Drag(SelectionMode::Bones, EditTool::Rotate, 2, 5 * sign, 3);
            break;
        case 3:
            figure->skeleton.selectedBone = bones[(edit / 7 + 1) % 4];
            Drag(SelectionMode::Bones, EditTool::Move, 2, 2, 2 * sign);
            break;
        case 4:
            SelectCrateVertices();
            Drag(SelectionMode::Vertex, EditTool::Move, 2, sign, 2);
            break;
        case 5: {
            // Odd edits take the figure and even ones the crate, so edit 5 places the figure and
            // edit 12 the crate. For the figure the step must also reach its root bone.
            CSceneObject &object = edit % 2 ? static_cast<CSceneObject &>(*figure) : *crate;
            doc::ObjectPlacement after = doc::ReadPlacement(object);
            after.position.x += static_cast<float>(sign);
            after.angles.y = static_cast<float>(edit % 360);
            after.color = {0.5f, static_cast<float>(edit % 10) / 10.0f, 1.0f};
            std::vector<doc::PlacementChange> changes = {{&object, doc::ReadPlacement(object), after}};
            document.PushStep(new doc::CPlacementCommand(document, "Properties", std::move(changes)));
            break;
        }
        case 6: {
            // Builds on the arm's present pose, so the changes add up over the rounds. A step that
            // stored a wrong earlier pose would show once they are undone.
            CBone &arm = Bone("RightArm");
            std::vector<doc::BonePoseChange> changes = {
                {figure,
                 doc::PlaceOf(figure->skeleton, &arm),
                 {arm.rot, arm.trans},
                 {{arm.rot.x + 10.0f, arm.rot.y, arm.rot.z - 5.0f}, arm.trans}}};
            document.PushStep(new doc::CBonePoseCommand(document, "Bone position", std::move(changes)));
            break;
        }
        }
        ExpectFigurePlacedByItsRoot(*figure, edit);
    }
    // Leaves room for at most 20 of the 1000 edits to have changed nothing, since such a drag
    // makes no step.
    ASSERT_GE(document.undoStack.count(), kEdits - 20) << "nearly every edit is a step of its own";
    // Selections are no steps: the comparisons take them as they started.
    figure->SetSelected(0);
    crate->SetSelected(0);
    // Drawn before the snapshot, here and again after the redos, so that both are taken from a
    // freshly drawn scene.
    Picture();
    const auto end = SceneState(document);
    ASSERT_FALSE(end == start);

    while (document.undoStack.canUndo())
        document.OnEditUndo();
    const auto undone = SceneState(document);
    // Fatal, because the loop below uses the same index in both lists.
    ASSERT_EQ(undone.size(), start.size());
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_TRUE(undone[i] == start[i]) << "object " << i;
    ExpectFigurePlacedByItsRoot(*figure, -1);
    EXPECT_EQ(Picture(), pictureAtStart);
    // Nothing was saved in between, so the bottom of the stack is still the clean state.
    EXPECT_FALSE(document.IsModified());

    while (document.undoStack.canRedo())
        document.OnEditRedo();
    Picture();
    EXPECT_TRUE(SceneState(document) == end);
}

TEST_F(UndoScene, ADragThatChangesNothingIsNoStep) {
    crate->SetSelected(1);
    // No moves at all, just a press and a release.
    Drag(SelectionMode::Objects, EditTool::Move, 0, 0, 0);
    Drag(SelectionMode::Objects, EditTool::Move, 4, 3, 0);  // there ...
    // Four moves of 3 pixels there and four back end where they began, yet each drag is judged by
    // its own start and end, so both count.
    Drag(SelectionMode::Objects, EditTool::Move, 4, -3, 0); // ... and back: two steps, each a change
    Drag(SelectionMode::Objects, EditTool::Size, 5, 2, 2);  // Size changes nothing
    Drag(SelectionMode::Vertex, EditTool::Rotate, 5, 2, 2); // vertices only move
    // With no bone selected a drag in Bones mode has nothing to turn.
    figure->skeleton.selectedBone = CSkeleton::kNoBoneSelected;
    Drag(SelectionMode::Bones, EditTool::Rotate, 5, 2, 2);
    EXPECT_EQ(document.undoStack.count(), 2);
}

// A step keeps the values it changed, not the scene: only the dragged vertices, bones and objects.
TEST_F(UndoScene, StepsHoldOnlyWhatChanged) {
    // index() is the number of steps done, so the last one done sits at index() - 1. On an empty
    // stack QUndoStack gives null for -1, and the dynamic_cast and ASSERT after it report that as
    // a failure.
    auto top = [this] { return document.undoStack.command(document.undoStack.index() - 1); };
    SelectCrateVertices();
    Drag(SelectionMode::Vertex, EditTool::Move, 3, 2, 1);
    auto *vertexStep = dynamic_cast<const doc::CVertexMoveCommand *>(top());
    ASSERT_TRUE(vertexStep);
    // Four changes for the four selected vertices, however many the crate has and although the
    // drag had three moves. The loop also expects them in index order.
    ASSERT_EQ(vertexStep->Changes().size(), 4u);
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vertexStep->Changes()[static_cast<std::size_t>(i)].object, crate);
        EXPECT_EQ(vertexStep->Changes()[static_cast<std::size_t>(i)].index, i);
    }

    figure->skeleton.selectedBone = Bone("Head").id;
    Drag(SelectionMode::Bones, EditTool::Rotate, 3, 2, 1);
    auto *boneStep = dynamic_cast<const doc::CBonePoseCommand *>(top());
    ASSERT_TRUE(boneStep);
    // One entry only: bones that hang below the turned one are not stored with it.
    ASSERT_EQ(boneStep->Changes().size(), 1u);
    EXPECT_EQ(boneStep->Changes()[0].bone, doc::PlaceOf(figure->skeleton, &Bone("Head")));

    crate->SetSelected(1);
    Drag(SelectionMode::Objects, EditTool::Move, 3, 2, 1);
    auto *placementStep = dynamic_cast<const doc::CPlacementCommand *>(top());
    ASSERT_TRUE(placementStep);
    // The figure is in the scene but not selected, so it must not appear in the step.
    ASSERT_EQ(placementStep->Changes().size(), 1u);
    EXPECT_EQ(placementStep->Changes()[0].object, crate);
}

// Two crates of one file show one copy of its frames; a vertex drag moves the dragged crate's
// own working vertices only, and its undo gives them back.
TEST_F(UndoScene, CratesOfOneFileShareTheirFramesUntilAVertexDragMovesOne) {
    auto *twin = new CModel;
    ASSERT_EQ(twin->LoadModel(SamplePath("model.md2")), 1);
    ASSERT_EQ(twin->LoadSkin(SamplePath("model.pcx"), testsupport::kTestMaxTextureSize), 1);
    twin->position = {0.0f, 0.0f, -20.0f};
    document.objects.AddTail(twin);
    // Gives the twin its working vertices, which the comparisons below read through a raw pointer.
    Picture();
    ASSERT_NE(crate->mesh.Data(), nullptr);
    // Equal addresses, not merely equal contents: the second load must have reused the frames of
    // the first.
    EXPECT_EQ(twin->mesh.Data(), crate->mesh.Data());
    EXPECT_EQ(twin->texturePixels, crate->texturePixels);
    const std::int32_t count = crate->GetVertexCount();
    ASSERT_EQ(twin->GetVertexCount(), count);
    // Points into the frames that both crates use. The copy on the next line keeps their values,
    // so a drag that wrote through to the shared frame would be noticed.
    const Vector3 *shared = crate->FrameVertices(kShownFrame);
    const std::vector<Vector3> frame(shared, shared + count);
    // Copies the working vertices, so a result stays as it was while the model changes. The model
    // must have been drawn, and count fits both crates, as checked above.
    auto working = [count](const CModel *model) {
        return std::vector<Vector3>(model->vertices.get(), model->vertices.get() + count);
    };
    auto same = [](const std::vector<Vector3> &a, const std::vector<Vector3> &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameVector);
    };
    const std::vector<Vector3> before = working(crate);
    // Before any edit the working vertices are exactly the frame that was drawn. This makes frame
    // a fair measure for the twin later on.
    ASSERT_TRUE(same(before, frame));

    SelectCrateVertices();
    Drag(SelectionMode::Vertex, EditTool::Move, 3, 2, 1);
    const std::vector<Vector3> after = working(crate);
    EXPECT_FALSE(same(after, before)) << "the dragged crate's vertices moved";
    // Starts at 4 because vertices 0 to 3 are the selected ones. All the others must stay exactly
    // where they were.
    for (std::int32_t i = 4; i < count; ++i)
        EXPECT_TRUE(SameVector(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)])) << i;
    EXPECT_TRUE(same(working(twin), frame)) << "the twin is as its file";
    EXPECT_TRUE(same(std::vector<Vector3>(shared, shared + count), frame)) << "the shared frame is unchanged";
    EXPECT_EQ(twin->mesh.Data(), crate->mesh.Data()) << "still one copy of the file";

    document.OnEditUndo();
    EXPECT_TRUE(same(working(crate), before));
    EXPECT_TRUE(same(working(twin), frame));
    document.OnEditRedo();
    EXPECT_TRUE(same(working(crate), after));
    EXPECT_TRUE(same(working(twin), frame));
}

TEST_F(UndoScene, UndoAfterDeleteBringsBackTheSameObjectAtItsPlace) {
    figure->SetSelected(1);
    // The addresses are noted before the delete. If undo loaded the files again or copied the
    // figure, they could change even though the scene looked the same.
    const void *mesh = figure->mesh.frames;
    const std::uint8_t *skin = figure->texturePixels;
    const CBone *bones = figure->skeleton.bones.get();
    document.OnObjectsDelete();
    ASSERT_EQ(document.objects.GetCount(), 1);
    EXPECT_EQ(document.objects.GetHead(), crate);
    EXPECT_EQ(view.editContext.selectedCount, 0) << "nothing selected is left";
    document.OnEditUndo();
    ASSERT_EQ(document.objects.GetCount(), 2);
    // The figure must return to index 0, ahead of the crate, and not to the end of the list.
    EXPECT_EQ(document.objects.GetHead(), figure);
    EXPECT_EQ(static_cast<const void *>(figure->mesh.frames), mesh);
    EXPECT_EQ(figure->texturePixels, skin);
    EXPECT_EQ(figure->skeleton.bones.get(), bones);
    // The figure was selected when it was deleted and comes back selected, so the view's count
    // rises from 0 to 1.
    EXPECT_EQ(view.editContext.selectedCount, 1);
}

TEST_F(UndoScene, TheModifiedFlagFollowsTheStateLastSaved) {
    crate->SetSelected(1);
    Drag(SelectionMode::Objects, EditTool::Move, 3, 2, 0);
    EXPECT_TRUE(document.IsModified());
    // Marks the present place in the stack, after one step, as the saved one. From here the flag
    // depends on whether the stack stands at that place: 2 steps done is modified, 1 is not, 0 is
    // modified again.
    document.SetModifiedFlag(false); // saved here
    EXPECT_FALSE(document.IsModified());
    Drag(SelectionMode::Objects, EditTool::Move, 3, 2, 0);
    EXPECT_TRUE(document.IsModified());
    document.OnEditUndo();
    EXPECT_FALSE(document.IsModified()) << "back at the saved state";
    document.OnEditUndo();
    EXPECT_TRUE(document.IsModified()) << "before the saved state";
    document.OnEditRedo();
    EXPECT_FALSE(document.IsModified());
    // A new step from before the saved state makes the saved state unreachable.
    document.OnEditUndo();
    // No step is done at this point, so the new drag throws away both undone steps and the saved
    // place with them. The undo after it returns to 0 steps done, which was not the saved state.
    Drag(SelectionMode::Objects, EditTool::Move, 3, 0, 2);
    EXPECT_TRUE(document.IsModified());
    document.OnEditUndo();
    EXPECT_TRUE(document.IsModified());
}

TEST_F(UndoScene, NoStepIsTakenBackOrPushedWhileADragGoesOn) {
    crate->SetSelected(1);
    Drag(SelectionMode::Objects, EditTool::Move, 3, 2, 0);
    const auto afterFirst = SceneState(document);
    // Calls BeginDrag directly instead of using Drag, so that the commands below arrive in the
    // middle of it.
    document.BeginDrag(SelectionMode::Objects, EditTool::Move);
    EXPECT_TRUE(document.IsDragging());
    document.OnEditUndo();
    EXPECT_TRUE(SceneState(document) == afterFirst);
    // The crate is selected, so only the running drag can keep this delete from taking it.
    document.OnObjectsDelete();
    EXPECT_EQ(document.objects.GetCount(), 2);
    EXPECT_EQ(document.undoStack.count(), 1);
    EXPECT_FALSE(document.EndDrag()) << "the drag moved nothing";
    EXPECT_FALSE(document.IsDragging());
    // The same call that did nothing during the drag now works, so the refusal ended with the
    // drag.
    document.OnEditUndo();
    EXPECT_FALSE(SceneState(document) == afterFirst);
}

TEST_F(UndoScene, EditItemsNameTheirStepsAndAreDisabledWithoutOne) {
    // Asks for the item's state by the route of a command update: a CCmdUI for the id goes through
    // the document, and the result is read back from it. The part of the text after the tab is the
    // shortcut.
    auto state = [this](unsigned id) {
        CCmdUI ui(id);
        fw::UpdateCommand(document, ui);
        return std::make_pair(ui.enabled, ui.text);
    };
    EXPECT_EQ(state(ID_EDIT_UNDO), std::make_pair(false, std::string("&Undo\tCtrl+Z")));
    EXPECT_EQ(state(ID_EDIT_REDO), std::make_pair(false, std::string("&Redo\tCtrl+Y")));
    figure->skeleton.selectedBone = Bone("Head").id;
    Drag(SelectionMode::Bones, EditTool::Rotate, 3, 2, 0);
    // The step's name stands between the verb and the shortcut. Without a step the plain text
    // comes back, as the redo item shows.
    EXPECT_EQ(state(ID_EDIT_UNDO), std::make_pair(true, std::string("&Undo Bone rotation\tCtrl+Z")));
    EXPECT_EQ(state(ID_EDIT_REDO), std::make_pair(false, std::string("&Redo\tCtrl+Y")));
    crate->SetSelected(1);
    document.OnObjectsDelete();
    // One step remains done and one undone, so both items are enabled and each names a different
    // step.
    document.OnEditUndo();
    EXPECT_EQ(state(ID_EDIT_UNDO), std::make_pair(true, std::string("&Undo Bone rotation\tCtrl+Z")));
    EXPECT_EQ(state(ID_EDIT_REDO), std::make_pair(true, std::string("&Redo Delete\tCtrl+Y")));
    EXPECT_TRUE(fw::ExecuteCommand(document, ID_EDIT_REDO));
    EXPECT_EQ(document.objects.GetCount(), 1);
    EXPECT_TRUE(fw::ExecuteCommand(document, ID_EDIT_UNDO));
    EXPECT_EQ(document.objects.GetCount(), 2);
}

// The stack owns what it took out: each object is destroyed exactly once, whichever way its step goes.
struct OwnershipCase {
    const char *name;
    bool added;     // an Add step, else a Delete step
    bool undone;    // the step is undone before the end
    // Used only together with undone: a new step throws away steps that are undone and leaves
    // those that are done.
    bool discarded; // and then a new step throws it away
};

class StepOwnership : public ::testing::TestWithParam<OwnershipCase> {};

TEST_P(StepOwnership, EachObjectIsDestroyedOnceAndOnlyWhenNothingHoldsIt) {
    const OwnershipCase &row = GetParam();
    // Each test object raises the counter it was given when it is destroyed, so a leak shows as 0
    // and a double delete as 2.
    int destroyed = 0;
    int keeperDestroyed = 0;
    {
        // The inner block ends the document before the final counts are read.
        StackDoc document;
        // The second argument is the selection: the keeper starts unselected and the object
        // selected, so OnObjectsDelete below takes the object alone.
        auto *keeper = new TestSceneObject(ObjectKind::Model, 0, &keeperDestroyed);
        document.objects.AddTail(keeper);
        auto *object = new TestSceneObject(ObjectKind::Model, 1, &destroyed);
        if (row.added) {
            std::vector<doc::CObjectListCommand::Entry> entries = {{object, 0}};
            document.PushStep(new doc::CAddObjectsCommand(document, "Add model", std::move(entries), false));
            EXPECT_EQ(document.objects.GetHead(), object) << "joined at its place";
        } else {
            document.objects.AddHead(object);
            document.OnObjectsDelete();
            EXPECT_EQ(document.objects.GetHead(), keeper);
        }
        if (row.undone)
            document.OnEditUndo();
        if (row.discarded) {
            keeper->SetSelected(1);
            // Now only the keeper is selected, and the delete leaves the object alone. This must
            // come before the call: if an undone Add step holds the object, the new step destroys
            // it.
            object->selected = 0;
            document.OnObjectsDelete(); // throws away the undone step
            // Puts the keeper back into the list, so it is destroyed with the document's objects
            // at the end.
            document.OnEditUndo();
        }
        // The object may already be destroyed here, so only its address is used and nothing may be
        // read through it.
        const bool objectInScene = document.objects.IndexOf(object) >= 0;
        // An Add step holds the object once it is undone, a Delete step as long as it is done. The
        // object is in the scene in exactly the other cases.
        const bool stepHoldsIt = row.added ? row.undone : !row.undone;
        EXPECT_EQ(objectInScene, !stepHoldsIt);
        // A step thrown away while it held the object destroyed it then.
        EXPECT_EQ(destroyed, row.discarded && stepHoldsIt ? 1 : 0);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(keeperDestroyed, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepOwnership,
                         ::testing::Values(OwnershipCase{"AddDone", true, false, false},
                                           OwnershipCase{"AddUndone", true, true, false},
                                           OwnershipCase{"AddUndoneThenThrownAway", true, true, true},
                                           OwnershipCase{"DeleteDone", false, false, false},
                                           OwnershipCase{"DeleteUndone", false, true, false},
                                           OwnershipCase{"DeleteUndoneThenThrownAway", false, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// What documents read stays loaded while one of their objects, or a step holding one, shows it.
TEST(LoadedFiles, ClosingTheDocumentsThatShowAFileFreesIt) {
    // Declared before the documents so that it outlives them and their textures can still be
    // released.
    testsupport::OffscreenGL gl;
    ASSERT_TRUE(gl.ok());
    // The count covers the whole process, so this also fails if an earlier test left a file
    // loaded.
    ASSERT_EQ(mesh::LoadedFileCount(), 0u);
    const std::size_t texturesBefore = mesh::LiveSkinTextureCount();
    // Loads three objects from two pairs of files, the figure twice, so sharing is tried within
    // one document as well as between two. The lambda returns void, as ASSERT needs.
    auto fill = [](CVorpelanDoc &document) {
        for (const char *name : {"figure", "model", "figure"}) {
            auto *model = std::string(name) == "figure" ? new CFigure : new CModel;
            ASSERT_EQ(model->LoadModel(SamplePath((std::string(name) + ".md2").c_str())), 1);
            ASSERT_EQ(
                model->LoadSkin(SamplePath((std::string(name) + ".pcx").c_str()), testsupport::kTestMaxTextureSize), 1);
            document.objects.AddTail(model);
            EditContext ctx{};
            ctx.selectionMode = SelectionMode::Objects;
            // The draw is what makes the skin's texture, so without it the texture count below
            // would not rise.
            EXPECT_EQ(model->Draw(&ctx), 1);
        }
    };
    auto first = std::make_unique<StackDoc>();
    auto second = std::make_unique<StackDoc>();
    fill(*first);
    fill(*second);
    // Six objects ask for a mesh and a skin each, twelve requests in all, and four files stay
    // loaded.
    EXPECT_EQ(mesh::LoadedFileCount(), 4u) << "two meshes and two skins, each read once";
    EXPECT_EQ(mesh::LiveSkinTextureCount(), texturesBefore + 2) << "one texture per skin in the one context";
    // A deleted model lives on in its step.
    first->objects.GetHead()->SetSelected(1);
    first->OnObjectsDelete();
    second.reset();
    EXPECT_EQ(mesh::LoadedFileCount(), 4u) << "the first document still shows them";
    // Ends the document together with its undo stack, so the figure held by the Delete step goes
    // too, and the last users of the files with it.
    first.reset();
    EXPECT_EQ(mesh::LoadedFileCount(), 0u);
    EXPECT_EQ(mesh::LiveSkinTextureCount(), texturesBefore);
}

TEST(UndoLimit, TheOldestStepsGoOnceTheStackIsFull) {
    StackDoc document;
    auto *object = new TestSceneObject(ObjectKind::Model, 1);
    document.objects.AddTail(object);
    // Pushes five steps more than the stack holds, so exactly the first five drop out.
    for (int i = 0; i < kUndoLimit + 5; ++i) {
        // Read anew on each pass. PushStep applied the previous step, so every move starts where
        // the last one ended, and x grows by 1 each time.
        const doc::ObjectPlacement before = doc::ReadPlacement(*object);
        doc::ObjectPlacement after = before;
        after.position.x += 1.0f;
        document.PushStep(new doc::CPlacementCommand(document, "Move", {{object, before, after}}));
    }
    EXPECT_EQ(document.undoStack.count(), kUndoLimit);
    while (document.undoStack.canUndo())
        document.OnEditUndo();
    // x reaches kUndoLimit + 5, and kUndoLimit undos take back 1 each, which leaves 5. Whole
    // numbers this small are exact in a float, so the strict comparison holds.
    EXPECT_EQ(object->position.x, 5.0f) << "the five oldest moves stay";
    EXPECT_TRUE(document.IsModified()) << "the saved state went with them";
}

} // namespace
