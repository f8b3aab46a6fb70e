// Figures in an offscreen GL context: deformation, drawing per mode, drags, bone picking, assignment.
#include "BonesFileFixture.h"
#include "FeedbackCapture.h"
#include "FigureMeshFixture.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"

#include "scene/VectorMath.h"
#include "skeleton/Figure.h"
#include "skeleton/Matrix4Math.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using bonestest::WriteTempFile;
using feedbacktest::CaptureFeedback;
using feedbacktest::CountKind;
using feedbacktest::FeedbackRecord;
using figuretest::FillMesh;
using figuretest::NumberedVertices;

constexpr int kWidth = 200;
constexpr int kHeight = 100;
// 200 pixels over 40 units and 100 pixels over 20 units both give 5, so one factor serves x and y.
constexpr float kPixelsPerUnit = 5.0f; // the ortho box below
// The box is centred on zero, so the scene's origin falls in the middle of the window. Window y
// runs upward here.
constexpr float kOriginX = 100.0f, kOriginY = 50.0f;
constexpr float kTolerance = 1e-4f;

// Gives a test an offscreen context, a known orthographic view and an edit context in Objects
// mode. Tests change ctx as they go and rely on the view for their pixel numbers.
class FigureFixture : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing draws without a
        // context.
        ASSERT_TRUE(gl.ok());
        feedbacktest::SetOrthoView(kWidth, kHeight, -20, 20, -10, 10);
        ctx.selectionMode = scene::SelectionMode::Objects;
        ctx.frameIndex = kShownFrameIndex;
    }
    // The mesh must be filled before this is called, because the bones are loaded for the vertex
    // count the figure has at that moment.
    static void LoadBones(CFigure &figure, const std::string &text) {
        testsupport::MessageRecorder quiet;
        ASSERT_EQ(figure.skeleton.LoadBones(WriteTempFile(text), figure.GetVertexCount()), 1);
    }
    // Draws with ctx as it stands, so the caller chooses the selection mode first.
    std::vector<FeedbackRecord> Capture(CSceneObject &object) {
        return CaptureFeedback(GL_3D_COLOR, [&] { object.Draw(&ctx); });
    }

    // As a fixture member, the context is destroyed after the test's local figures and after the
    // members of derived fixtures, so they are all destroyed while it still exists.
    testsupport::OffscreenGL gl{kWidth, kHeight};
    EditContext ctx{};
};

void ExpectVector(const Vector3 &actual, Vector3 expected, const char *what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// The bone matrices are the figure's own axes below the root; the numbers below are worked by hand.
TEST_F(FigureFixture, VerticesEndAtTheirBoneMatrixAppliedToTheOffsetFromTheBone) {
    CFigure figure;
    // The other vertices share one position; 12 and 16 get their own so that the two arm bones
    // give results distinct from the default bone's.
    std::vector<Vector3> frame(18, Vector3{1, 2, 3});
    frame[12] = {1, 2, 13};
    frame[16] = {1, 0, 0};
    FillMesh(figure.mesh, {frame});
    // What is taken off a vertex is the bone's own TRANS, not its joint in the figure. The lower
    // arm's joint is (0, 8, 10), yet only (0, 8, 0) is subtracted, so vertex 16 rises from z = 0
    // to z = 10. Vertices without an ASSIGN go to the pelvis, the default bone.
    LoadBones(figure, "BONES\n# root\nNAME Figure\nID 0\nNUMBER 3\n# pelvis\nNAME Pelvis\nID 1\nPARENT 0\n"
                      "# upper arm\nNAME UpperArm\nID 2\nPARENT 1\nTRANS 0 0 10\nASSIGN 12 13 14 15\n"
                      "# lower arm\nNAME LowerArm\nID 3\nPARENT 2\nTRANS 0 8 0\nROT 0 0 45\nASSIGN 16 17\n");
    EXPECT_EQ(figure.Draw(&ctx), 1);
    ExpectVector(figure.vertices[0], {1, 2, 3}, "default bone");
    // (1, 2, 13) - (0, 0, 10), then moved back by 10 along z.
    ExpectVector(figure.vertices[12], {1, 2, 13}, "upper arm");
    // (1, 0, 0) - (0, 8, 0) = (1, -8, 0) turned 45 degrees about z, then + (0, 8, 10).
    ExpectVector(figure.vertices[16], {6.36396f, 3.05025f, 10.0f}, "lower arm");
    // Draw puts its results in vertices and leaves baseVertices holding the frame, so repeated
    // draws do not pile up.
    ExpectVector(figure.baseVertices[16], {1, 0, 0}, "frame kept");
}

TEST_F(FigureFixture, WithoutAssignmentsEveryVertexFollowsTheDefaultBone) {
    CFigure figure;
    FillMesh(figure.mesh, {{{2, 3, 4}, {0, 0, 0}}});
    // No bone has an ASSIGN line, so the pelvis takes both vertices. Its TRANS is the point they
    // turn about.
    LoadBones(figure, "BONES\n# root\nID 0\nNUMBER 1\n# pelvis\nID 1\nPARENT 0\nTRANS 1 0 0\nROT 0 0 90\n");
    figure.Draw(&ctx);
    // (2, 3, 4) - (1, 0, 0) = (1, 3, 4); turned 90 about z: (-3, 1, 4); + (1, 0, 0).
    ExpectVector(figure.vertices[0], {-2, 1, 4}, "vertex 0");
    // (0, 0, 0) - (1, 0, 0) turned: (0, -1, 0); + (1, 0, 0).
    ExpectVector(figure.vertices[1], {1, -1, 0}, "vertex 1");
}

TEST_F(FigureFixture, WeightsOnTwoBonesAddTheirDisplacementsAndUnownedVerticesStay) {
    CFigure figure;
    FillMesh(figure.mesh, {{{1, 2, 3}, {5, 6, 7}}});
    // ASSIGN 0 stands under both arm and leg, so vertex 0 carries full weight twice. Displacements
    // are added, not averaged: x is 1 - 3 + 1 = -1.
    LoadBones(figure, "BONES\n# root\nID 0\nNUMBER 3\n# pelvis\nID 1\nPARENT 0\nASSIGN 1\n"
                      "# arm\nID 2\nPARENT 1\nROT 0 0 90\nASSIGN 0\n# leg\nID 3\nPARENT 1\nSCALE 2 2 2\nASSIGN 0\n");
    figure.Draw(&ctx);
    // Arm: (1, 2, 3) turned 90 about z is (-2, 1, 3), displacement (-3, -1, 0).
    // Leg: (1, 2, 3) scaled is (2, 4, 6), displacement (1, 2, 3). Sum on (1, 2, 3): (-1, 3, 6).
    ExpectVector(figure.vertices[0], {-1, 3, 6}, "two bones");
    // The pelvis, which lists vertex 1, has no move, turn or scale, so the vertex stays at its
    // frame position.
    ExpectVector(figure.vertices[1], {5, 6, 7}, "no bone");
}

TEST_F(FigureFixture, WithoutBonesTheLastFrameIsDrawnUnchangedPlacedByTheRoot) {
    CFigure figure;
    EXPECT_EQ(figure.kind, scene::ObjectKind::Figure);
    // The two frames differ in every vertex, so drawing the first by mistake would show up as 9s.
    FillMesh(figure.mesh, {{{9, 9, 0}, {9, 9, 0}}, {{1, 1, 0}, {-2, 0, 0}}});
    figure.skeleton.root.trans = {2, 1, 0};
    ctx.selectionMode = scene::SelectionMode::Picking;
    const auto records = Capture(figure);
    // Picking mode sends a marker and then a point for each vertex: two vertices make four
    // records, and the marker carries the vertex index.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].marker, 0.0f);
    EXPECT_EQ(records[2].marker, 1.0f);
    // The frame's x of 1 plus the root's 2 is 3 units: 100 + 3 * 5 = pixel 115. Likewise y is 50 +
    // 2 * 5 = 60.
    EXPECT_NEAR(records[1].vertices[0].x, kOriginX + (1 + 2) * kPixelsPerUnit, 1e-3);
    EXPECT_NEAR(records[1].vertices[0].y, kOriginY + (1 + 1) * kPixelsPerUnit, 1e-3);
    EXPECT_NEAR(records[3].vertices[0].x, kOriginX + (-2 + 2) * kPixelsPerUnit, 1e-3);
    // The root's move enters only in the drawing; the stored vertex keeps its frame position.
    ExpectVector(figure.vertices[1], {-2, 0, 0}, "frame vertex");
}

// Root, then a chain A (id 1), B (id 2), C (id 3) each 4 units along x from its parent.
const char *const kChainFile = "BONES\n# root\nNAME Root\nID 0\nNUMBER 3\n"
                               "# a\nNAME A\nID 1\nPARENT 0\nTRANS 4 0 0\n"
                               "# b\nNAME B\nID 2\nPARENT 1\nTRANS 4 0 0\n"
                               "# c\nNAME C\nID 3\nPARENT 2\nTRANS 4 0 0\n";

class FigureWithTriangle : public FigureFixture {
protected:
    // The base SetUp comes first for the context and view, then the mesh, then the bones, which
    // need the mesh's vertex count.
    void SetUp() override {
        FigureFixture::SetUp();
        // At rest the default bone leaves them where they are.
        FillMesh(figure.mesh, {{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {MeshTriangle{{0, 1, 2}, {{0, 0}, {1, 0}, {0, 1}}}});
        LoadBones(figure, kChainFile);
    }
    CFigure figure;
};

TEST_F(FigureWithTriangle, EachModeDrawsItsOwnPrimitives) {
    ctx.selectionMode = scene::SelectionMode::Picking;
    auto records = Capture(figure);
    // Three vertices, each a marker and a point.
    EXPECT_EQ(records.size(), 6u);
    EXPECT_EQ(CountKind(records, FeedbackRecord::Marker), 3);
    EXPECT_EQ(CountKind(records, FeedbackRecord::Point), 3);

    ctx.selectionMode = scene::SelectionMode::Objects;
    figure.SetSelected(1);
    records = Capture(figure);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].kind, FeedbackRecord::Polygon);
    // Red and green both at full show the white of a selected figure. The Vertex mode check
    // further down expects red to be 0 although the figure is still selected.
    EXPECT_EQ(records[0].vertices[0].g, 1.0f);
    EXPECT_EQ(records[0].vertices[0].r, 1.0f);

    ctx.selectionMode = scene::SelectionMode::Vertex;
    // The captures above have already drawn the figure, so the selection buffer exists and can be
    // written directly.
    figure.vertexSelected[2] = 1;
    records = Capture(figure);
    // One polygon for the triangle and one point for the selected vertex.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].vertices[0].r, 0.0f); // the colour, not white, though selected
    EXPECT_EQ(records[1].kind, FeedbackRecord::Point);

    // Bones mode shows the mesh, dimmed, then the skeleton over it: tripods and outlines.
    ctx.selectionMode = scene::SelectionMode::Bones;
    records = Capture(figure);
    ASSERT_EQ(CountKind(records, FeedbackRecord::Polygon), 1);
    ASSERT_EQ(records[0].kind, FeedbackRecord::Polygon);
    EXPECT_FLOAT_EQ(records[0].vertices[0].g, 0.45f);
    // The root and three bones each have a tripod of 9 segments. An outline of 13 segments is
    // drawn for a bone with a child: root, A and B, but not C. That makes 36 + 39 = 75 lines.
    EXPECT_EQ(CountKind(records, FeedbackRecord::Line), 4 * 9 + 3 * 13);
}

TEST_F(FigureWithTriangle, VertexDragLeavesNoLastingChange) {
    // The first draw makes the vertex and selection buffers that the lines below use.
    figure.Draw(&ctx);
    ctx.selectionMode = scene::SelectionMode::Vertex;
    figure.vertexSelected[1] = 1;
    ctx.previous = {0, 0};
    ctx.current = {10, 0};
    EXPECT_EQ(figure.DragTransform(scene::EditTool::Move, &ctx), 1);
    // The drag shifts the deformed copy only. The next draw works the copy out again from
    // baseVertices, so the shift is gone.
    EXPECT_NE(figure.vertices[1].x, figure.baseVertices[1].x);
    figure.Draw(&ctx);
    ExpectVector(figure.vertices[1], {0, 1, 0}, "vertex 1 after redraw");
}

TEST_F(FigureWithTriangle, ObjectDragMovesTheRootAndBoneMatricesFollowAtTheNextBonesDraw) {
    figure.SetSelected(1);
    ctx.previous = {0, 0};
    // 5 pixels to the right are one unit in this view, which is why the root ends at (1, 0, 0).
    ctx.current = {5, 0};
    // The drag axes are set by hand to the scene's x and y, so pixels across and up map straight
    // onto them.
    ctx.dragAxisX = {1, 0, 0};
    ctx.dragAxisY = {0, 1, 0};
    // A copy of the matrix, taken so that later changes to the bone cannot alter what it is
    // compared with.
    const Matrix4 before = figure.skeleton.bones[0].matrix;
    EXPECT_EQ(figure.DragTransform(scene::EditTool::Move, &ctx), 1);
    ExpectVector(figure.skeleton.root.trans, {1, 0, 0}, "root moved");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(figure.skeleton.bones[0].matrix.m[i], before.m[i]);
    ctx.selectionMode = scene::SelectionMode::Bones;
    figure.Draw(&ctx);
    // The draw places the figure by its root; the bone matrices stay in the figure's own axes.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(figure.skeleton.bones[0].matrix.m[i], before.m[i]);

    ctx.selectionMode = scene::SelectionMode::Objects;
    ctx.axisLock = scene::AxisLock::X;
    // Drag positions count y downward, unlike window coordinates in the drawing, so a negative y
    // is upward. The 10 pixels turn the root by 3.6 degrees, 0.36 for each pixel.
    ctx.current = {0, -10}; // 10 pixels up
    EXPECT_EQ(figure.DragTransform(scene::EditTool::Rotate, &ctx), 1);
    EXPECT_NEAR(figure.skeleton.root.rot.x, 3.6f, kTolerance);

    figure.SetSelected(0);
    ctx.current = {50, 50};
    // The drag still answers 1 for an unselected figure, so success does not mean that something
    // moved.
    EXPECT_EQ(figure.DragTransform(scene::EditTool::Move, &ctx), 1);
    ExpectVector(figure.skeleton.root.trans, {1, 0, 0}, "unselected stays");
}

// The root places mesh and skeleton once: moved or turned, the mesh keeps its place on the root,
// and a move of the root moves the mesh's picture exactly as far.
TEST_F(FigureWithTriangle, TheRootPlacesTheMeshOnceAsItPlacesTheBones) {
    ctx.selectionMode = scene::SelectionMode::Picking;
    // Keeps the points and drops the markers. Points come in vertex order, so lists from two
    // captures can be compared index by index.
    auto windowPoints = [&] {
        std::vector<Vector3> points;
        for (const FeedbackRecord &r : Capture(figure))
            if (r.kind == FeedbackRecord::Point)
                points.push_back({r.vertices[0].x, r.vertices[0].y, 0});
        return points;
    };
    const std::vector<Vector3> before = windowPoints();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(figure.MoveInScene({3, 2, 0}), 1);
    const std::vector<Vector3> moved = windowPoints();
    ASSERT_EQ(moved.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Three units are 15 pixels. A root applied twice would show 30.
        EXPECT_NEAR(moved[i].x - before[i].x, 3 * kPixelsPerUnit, 1e-3) << "vertex " << i;
        EXPECT_NEAR(moved[i].y - before[i].y, 2 * kPixelsPerUnit, 1e-3) << "vertex " << i;
    }

    // The root still holds the move (3, 2, 0) made above. The turn is written straight into the
    // field, so ComputeMatrices is called to bring the matrices up to date.
    figure.skeleton.root.rot = {0, 0, 90};
    figure.skeleton.ComputeMatrices();
    const std::vector<Vector3> turned = windowPoints();
    ASSERT_EQ(turned.size(), 3u);
    // Frame (0, 0, 0), (0, 1, 0), (0, 0, 1), turned a quarter about z, then moved by (3, 2, 0).
    const Vector3 expected[3] = {{3, 2, 0}, {2, 2, 0}, {3, 2, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(turned[i].x, kOriginX + expected[i].x * kPixelsPerUnit, 1e-3) << "vertex " << i;
        EXPECT_NEAR(turned[i].y, kOriginY + expected[i].y * kPixelsPerUnit, 1e-3) << "vertex " << i;
    }
    // Bone A's joint, (4, 0, 0) from the root, lies where the same placement puts it.
    Vector3 joint;
    TransformPoint(
        figure.skeleton.DrawnFrame(IdentityMatrix(), *figure.skeleton.FindBoneById(1, &figure.skeleton.root)),
        {0, 0, 0}, joint);
    // A's offset (4, 0, 0) turned a quarter about z is (0, 4, 0); adding the root's (3, 2, 0)
    // gives (3, 6, 0).
    ExpectVector(joint, {3, 6, 0}, "bone A's joint");
}

TEST_F(FigureWithTriangle, BonesModeDragMovesTheSelectedBone) {
    ctx.selectionMode = scene::SelectionMode::Bones;
    // selectedBone holds a bone's id, not its place in the array: id 2 is B, at bones[1].
    figure.skeleton.selectedBone = 2;
    ctx.previous = {0, 0};
    // 10 pixels right and 5 up are 2 and 1 units, taking B from (4, 0, 0) to (6, 1, 0). No bone
    // above it is turned, so the scene's axes are also B's.
    ctx.current = {10, -5};
    EXPECT_EQ(figure.DragTransform(scene::EditTool::Move, &ctx), 1);
    ExpectVector(figure.skeleton.FindBoneById(2, &figure.skeleton.root)->trans, {6, 1, 0}, "bone B");
    ExpectVector(figure.skeleton.root.trans, {0, 0, 0}, "root");
}

TEST_F(FigureWithTriangle, SelectAllDeselectAllAndRemoveInBonesMode) {
    ctx.selectionMode = scene::SelectionMode::Bones;
    const WindowRect rect{0, 0, kWidth, kHeight};
    figure.skeleton.selectedBone = 2;
    // The rectangle covers the whole window, yet removing in Bones mode leaves the selected bone
    // alone.
    EXPECT_EQ(figure.SelectInRect(scene::PickOp::RemoveInRect, &ctx, rect), 1);
    EXPECT_EQ(figure.skeleton.selectedBone, 2);
    // A skeleton has a single selected bone, so selecting all has no bone to name and clears the
    // choice to -1, just as deselecting does. The bone is set again on each pass so that both
    // operations are really tested.
    for (scene::PickOp op : {scene::PickOp::SelectAll, scene::PickOp::DeselectAll}) {
        figure.skeleton.selectedBone = 2;
        EXPECT_EQ(figure.SelectInRect(op, &ctx, rect), 1);
        EXPECT_EQ(figure.skeleton.selectedBone, -1);
    }
    EXPECT_EQ(figure.IsSelected(), 0);
}

TEST_F(FigureWithTriangle, ObjectsModeSelectionPicksTheDeformedVertices) {
    // A is the default bone and carries all three vertices, so turning it swings the whole
    // triangle.
    figure.skeleton.FindBoneById(1, &figure.skeleton.root)->rot = {0, 0, 90};
    figure.skeleton.ComputeMatrices();
    // The draw refreshes the deformed vertices that the selection below is tested against.
    figure.Draw(&ctx);
    // A turned a quarter about its joint (4, 0, 0) takes (x, y, z) to (4 - y, x - 4, z): vertex 1
    // lies at window (115, 30), vertices 0 and 2 at (120, 30).
    EXPECT_EQ(figure.SelectInRect(scene::PickOp::AddInRect, &ctx, {114, 29, 116, 31}), 1);
    // One vertex inside the rectangle was enough to select the whole figure.
    EXPECT_EQ(figure.IsSelected(), 1);
    ctx.selectionMode = scene::SelectionMode::Vertex;
    EXPECT_EQ(figure.SelectInRect(scene::PickOp::AddInRect, &ctx, {114, 29, 116, 31}), 1);
    EXPECT_EQ(figure.vertexSelected[1], 1);
    EXPECT_EQ(figure.vertexSelected[0], 0);
    EXPECT_EQ(figure.vertexSelected[2], 0);
}

TEST_F(FigureFixture, TwoFiguresInBonesModeEachPickTheirOwnNearestBone) {
    CFigure left, right;
    for (CFigure *figure : {&left, &right}) {
        FillMesh(figure->mesh, {NumberedVertices(3)});
        LoadBones(*figure, kChainFile);
    }
    left.skeleton.FindBoneById(1, &left.skeleton.root)->name = "LeftA";
    right.skeleton.FindBoneById(2, &right.skeleton.root)->name = "RightB";
    // The root places the chain: the right chain stands 4 units left and 5 lower, so its B lies
    // at window (120, 25) under the left chain's A at (120, 50).
    right.skeleton.root.trans = {-4, -5, 0};
    testsupport::MessageRecorder recorder;
    ctx.selectionMode = scene::SelectionMode::Bones;
    // A rectangle without width or height stands for a click. It lies about 10 pixels from the
    // left A's joint and 15 from the right B's, so the right figure picks its own bone even though
    // the left one has a closer joint.
    const WindowRect click{121, 40, 121, 40};
    EXPECT_EQ(left.SelectInRect(scene::PickOp::AddInRect, &ctx, click), 1);
    EXPECT_EQ(right.SelectInRect(scene::PickOp::AddInRect, &ctx, click), 1);
    EXPECT_EQ(left.skeleton.selectedBone, 1);
    EXPECT_EQ(right.skeleton.selectedBone, 2);
    // Each pick reports the chosen bone's name as status text, in the order of the picks.
    EXPECT_EQ(recorder.statusTexts, std::vector<std::string>({"LeftA", "RightB"}));
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Bones);

    ctx.previous = {0, 0};
    ctx.current = {0, -5}; // 5 pixels up
    for (CFigure *figure : {&left, &right})
        EXPECT_EQ(figure->DragTransform(scene::EditTool::Move, &ctx), 1);
    EXPECT_NEAR(left.skeleton.FindBoneById(1, &left.skeleton.root)->trans.y, 1.0f, kTolerance);
    EXPECT_NEAR(right.skeleton.FindBoneById(2, &right.skeleton.root)->trans.y, 1.0f, kTolerance);
    // The right figure's A stays put: the drag moved the bone selected there, not the one with the
    // same id as the left figure's choice.
    EXPECT_EQ(right.skeleton.FindBoneById(1, &right.skeleton.root)->trans.y, 0.0f);
}

TEST_F(FigureFixture, BonePickWithoutMainWindowSelectsSilently) {
    CFigure figure;
    FillMesh(figure.mesh, {NumberedVertices(3)});
    LoadBones(figure, kChainFile);
    // With false the recorder offers no status sink, which the next line confirms, so the pick has
    // nowhere to report the bone's name.
    testsupport::MessageRecorder recorder(false);
    ASSERT_FALSE(fw::HasStatusSink());
    ctx.selectionMode = scene::SelectionMode::Bones;
    // B's joint is 8 units from the root, at pixel 100 + 8 * 5 = 140, one pixel from this click.
    EXPECT_EQ(figure.SelectInRect(scene::PickOp::AddInRect, &ctx, {141, 50, 141, 50}), 1);
    EXPECT_EQ(figure.skeleton.selectedBone, 2);

    CFigure bare;
    FillMesh(bare.mesh, {NumberedVertices(3)});
    // The preset value shows that a figure without bones keeps its selectedBone and still answers
    // 1.
    bare.skeleton.selectedBone = 4;
    EXPECT_EQ(bare.SelectInRect(scene::PickOp::AddInRect, &ctx, {141, 50, 141, 50}), 1);
    EXPECT_EQ(bare.skeleton.selectedBone, 4); // nothing drawn, nothing picked
}

const char *const kAssignFile = "BONES\n# root\nNAME Root\nID 0\nNUMBER 3\n# p\nNAME Pelvis\nID 1\nPARENT 0\n"
                                "# a\nNAME Arm\nID 2\nPARENT 1\nASSIGN 4 5\n# b\nNAME Twin\nID 2\nPARENT 1\n";

// Lists, in ascending order, the vertices on which the bone has a positive weight; a fractional
// share counts as much as a full one.
std::vector<int> OwnedBy(const CBone &bone) {
    std::vector<int> out;
    for (std::size_t i = 0; i < bone.weights.size(); ++i)
        if (bone.weights[i] > 0)
            out.push_back(static_cast<int>(i));
    return out;
}

TEST_F(FigureFixture, AssigningSelectedVerticesGivesThemToEveryBoneWithTheId) {
    CFigure figure;
    FillMesh(figure.mesh, {NumberedVertices(8)});
    LoadBones(figure, kAssignFile);
    figure.AssignSelectedVertices("arm"); // no buffers before the first draw: nothing
    figure.Draw(&ctx);
    figure.AssignSelectedVertices("arm"); // nothing selected: nothing
    CSkeleton &s = figure.skeleton;
    EXPECT_EQ(OwnedBy(s.bones[1]), std::vector<int>({4, 5}));

    // Vertex 0 belongs to the pelvis and vertex 5 to the arm, so the assignment has to take one
    // from another bone and keep one already in place.
    figure.vertexSelected[0] = figure.vertexSelected[5] = 1;
    figure.AssignSelectedVertices("nobody");
    EXPECT_EQ(OwnedBy(s.bones[0]), std::vector<int>({0, 1, 2, 3, 6, 7}));
    // The name matches "Arm" regardless of case. Vertex 0 leaves the pelvis, so a vertex is moved
    // rather than shared with its former bone.
    figure.AssignSelectedVertices("ARM");
    EXPECT_EQ(OwnedBy(s.bones[0]), std::vector<int>({1, 2, 3, 6, 7}));
    EXPECT_EQ(OwnedBy(s.bones[1]), std::vector<int>({0, 4, 5}));
    EXPECT_EQ(OwnedBy(s.bones[2]), std::vector<int>({0, 5})); // the twin carries id 2 as well
    EXPECT_EQ(OwnedBy(s.root), std::vector<int>());
    // The selection survives the earlier assignment, so the same two vertices now go to the root
    // and the arm is left with vertex 4.
    figure.AssignSelectedVertices("Root");
    EXPECT_EQ(OwnedBy(s.root), std::vector<int>({0, 5}));
    EXPECT_EQ(OwnedBy(s.bones[1]), std::vector<int>({4}));
}

struct ShowCase {
    const char *label;
    int owned; // the bone owns vertices 0 .. owned - 1
    std::string start;
    std::string end;
    int lines;
};

// Lets a failing case be reported by its label.
std::ostream &operator<<(std::ostream &out, const ShowCase &c) { return out << c.label; }

class ShowAssignment : public FigureFixture, public testing::WithParamInterface<ShowCase> {};

TEST_P(ShowAssignment, ListsEightIndicesALineAndStopsAfterThreeHundredAndOne) {
    const ShowCase &c = GetParam();
    CFigure figure;
    FillMesh(figure.mesh, {NumberedVertices(450)});
    // With nothing owned this remains a bare ASSIGN, which gives the arm no vertices.
    std::string assign = "ASSIGN";
    for (int i = 0; i < c.owned; ++i)
        assign += " " + std::to_string(i);
    LoadBones(figure, "BONES\n# root\nNAME Root\nID 0\nNUMBER 2\n# p\nNAME Pelvis\nID 1\nPARENT 0\n"
                      "# a\nNAME Arm\nID 2\nPARENT 1\n" +
                          assign + "\n");
    figure.Draw(&ctx);
    // 440 lies beyond the largest case, 400, so it stays selected unless ShowAssignment clears the
    // old selection first.
    figure.vertexSelected[440] = 1;
    testsupport::MessageRecorder recorder;

    figure.ShowAssignment("arm");

    ASSERT_EQ(recorder.messages.size(), 1u);
    const std::string &text = recorder.messages[0].text;
    EXPECT_EQ(recorder.messages[0].style, unsigned(fw::kMbOk));
    EXPECT_EQ(text.substr(0, c.start.size()), c.start);
    // A shorter text would make the subtraction below wrap around, so the test stops here.
    ASSERT_GE(text.size(), c.end.size());
    EXPECT_EQ(text.substr(text.size() - c.end.size()), c.end);
    std::istringstream in(text);
    std::string line;
    int lines = 0;
    // getline does not count an empty line after a final newline, so "Arm\n" is one line.
    while (std::getline(in, line))
        ++lines;
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(figure.IsSelected(), 1);
    // The cut applies to the message alone: with 400 owned vertices all 400 are selected, though
    // the text stops at index 300.
    for (int i = 0; i < 450; ++i)
        EXPECT_EQ(figure.vertexSelected[i], i < c.owned ? 1 : 0) << i;
}

// The line count includes the name. 300 indices at eight a line need 38 lines, and with the name
// 39. Index 300 still fits on the last of them, so the longer cases also have 39.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShowAssignment,
    testing::Values(ShowCase{"Twenty", 20, "Arm\n0 1 2 3 4 5 6 7 \n8 9 10 11 12 13 14 15 \n16 17 18 19 ",
                             "16 17 18 19 ", 4},
                    ShowCase{"None", 0, "Arm\n", "Arm\n", 1},
                    ShowCase{"ThreeHundred", 300, "Arm\n0 1 2 3 4 5 6 7 \n",
                             "\n288 289 290 291 292 293 294 295 \n"
                             "296 297 298 299 ",
                             39},
                    ShowCase{"ThreeHundredOne", 301, "Arm\n0 1 2", "\n296 297 298 299 300 ...and more", 39},
                    ShowCase{"FourHundred", 400, "Arm\n0 1 2", "\n296 297 298 299 300 ...and more", 39}),
    [](const testing::TestParamInfo<ShowCase> &info) { return std::string(info.param.label); });

TEST_F(FigureFixture, ShowAssignmentOfAnUnknownNameDoesNothing) {
    CFigure figure;
    FillMesh(figure.mesh, {NumberedVertices(4)});
    LoadBones(figure, kAssignFile);
    testsupport::MessageRecorder recorder;
    // An unknown name brings up no message and leaves the figure unselected.
    figure.ShowAssignment("Leg");
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(figure.IsSelected(), 0);
}

} // namespace
