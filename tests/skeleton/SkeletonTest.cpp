// Skeleton without GL: matrices against hand-worked numbers, searches, selection, drags, Clear.
#include "BonesFileFixture.h"
#include "MessageRecorder.h"

#include "scene/VectorMath.h"
#include "skeleton/Matrix4Math.h"
#include "skeleton/Skeleton.h"

#include <gtest/gtest.h>

namespace {

using bonestest::WriteTempFile;

// Used for values that went through arithmetic. Values that must stay untouched are compared
// exactly instead.
constexpr float kTolerance = 1e-4f;

// Each bone has a single child, so the tree is one line from Figure to LowerArm. The refused-drag
// test walks it by child pointers alone and depends on that shape.
const char *const kArmChainFile = "BONES\n# root\nNAME Figure\nID 0\nNUMBER 3\n"
                                  "# pelvis\nNAME Pelvis\nID 1\nPARENT 0\n"
                                  "# upper arm\nNAME UpperArm\nID 2\nPARENT 1\nTRANS 0 0 10\nASSIGN 12 13 14 15\n"
                                  "# lower arm\nNAME LowerArm\nID 3\nPARENT 2\nTRANS 0 8 0\nROT 0 0 45\nASSIGN 16 17\n";

// Root R with children B then A (reverse of their PARENT lines); A has C, B has D; C and D share id 3.
const char *const kBranchedFile = "BONES\n# root\nNAME R\nID 0\nNUMBER 4\n"
                                  "# a\nNAME A\nID 1\nPARENT 0\n# b\nNAME B\nID 2\nPARENT 0\n"
                                  "# c\nNAME UnderA\nID 3\nPARENT 1\n# d\nNAME UnderB\nID 3\nPARENT 2\n";

// The default of 20 vertices covers the highest number in the ASSIGN lines, 17. The file must also
// load without a single message. A failed ASSERT leaves only this helper, not the test that called
// it.
void Load(CSkeleton &skeleton, const char *text, int vertexCount = 20) {
    testsupport::MessageRecorder recorder;
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile(text), vertexCount), 1);
    ASSERT_TRUE(recorder.messages.empty());
}

// Takes the bone as a pointer so that a search result can be passed straight in; a name that was
// not found then fails at the first check instead of being dereferenced.
void ExpectMaps(const CBone *bone, Vector3 point, Vector3 expected) {
    ASSERT_NE(bone, nullptr);
    Vector3 out;
    TransformPoint(bone->matrix, point, out);
    EXPECT_NEAR(out.x, expected.x, kTolerance) << bone->name;
    EXPECT_NEAR(out.y, expected.y, kTolerance) << bone->name;
    EXPECT_NEAR(out.z, expected.z, kTolerance) << bone->name;
}

// The matrices are in the figure's own axes below the root; worked by hand for these bones.
TEST(SkeletonMatrices, ArmChainMapsPointsThroughItsFrames) {
    CSkeleton skeleton;
    Load(skeleton, kArmChainFile);
    ExpectMaps(&skeleton.root, {1, 2, 3}, {1, 2, 3});
    ExpectMaps(skeleton.FindBoneByName("Pelvis", &skeleton.root), {1, 2, 3}, {1, 2, 3});
    // Only UpperArm's TRANS 0 0 10 acts here, since Pelvis and the root add nothing: z goes from 3
    // to 13.
    ExpectMaps(skeleton.FindBoneByName("UpperArm", &skeleton.root), {1, 2, 3}, {1, 2, 13});
    // (1, -8, 0) turned 45 degrees about z is (6.36396, -4.94975, 0); then + (0, 8, 10).
    ExpectMaps(skeleton.FindBoneByName("LowerArm", &skeleton.root), {1, -8, 0}, {6.36396f, 3.05025f, 10.0f});
}

// The figure's draw places mesh and skeleton by the root once; its matrices must not do it again.
TEST(SkeletonMatrices, RootPlacementStaysOutOfTheMatricesAndScaleStaysWithItsBone) {
    CSkeleton skeleton;
    // Pelvis and arm have no NAME, so the test reaches them by index, bones[0] and bones[1], in
    // the order of the file.
    Load(skeleton, "BONES\n# root\nID 0\nNUMBER 2\nTRANS 1 0 0\nROT 30 0 -90\nSCALE 2 2 2\n# pelvis\nID 1\n"
                   "PARENT 0\n# arm\nID 2\nPARENT 1\nTRANS 0 5 0\nROT 0 0 90\n");
    // The root's own matrix carries its SCALE but neither its TRANS nor its ROT, so each
    // coordinate simply doubles.
    ExpectMaps(&skeleton.root, {1, 1, 1}, {2, 2, 2});
    // The child is neither scaled nor placed by the root.
    ExpectMaps(&skeleton.bones[0], {1, 1, 1}, {1, 1, 1});
    // (1, 0, 0) turned a quarter about z is (0, 1, 0); then + (0, 5, 0).
    ExpectMaps(&skeleton.bones[1], {1, 0, 0}, {0, 6, 0});
}

TEST(SkeletonMatrices, RotationsApplyXFirstThenYThenZ) {
    CSkeleton skeleton;
    Load(skeleton, "BONES\n# root\nID 0\nNUMBER 1\n# pelvis\nID 1\nPARENT 0\nROT 90 90 0\n");
    // (0, 1, 0) about x by 90 is (0, 0, 1); about y by 90 is (1, 0, 0).
    // Had y come first, (0, 1, 0) would stay, then become (0, 0, 1).
    ExpectMaps(&skeleton.bones[0], {0, 1, 0}, {1, 0, 0});
}

TEST(SkeletonSearch, LaterSiblingsBeforeChildrenAndNamesWithoutCase) {
    CSkeleton skeleton;
    Load(skeleton, kBranchedFile);
    // Id 3 is shared, so the result shows the order of the search. From B it goes on to the
    // sibling A before B's own child, and then down from A, so UnderA is met before UnderB.
    CBone *found = skeleton.FindBoneById(3, &skeleton.root);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "UnderA");
    EXPECT_EQ(skeleton.FindBoneById(42, &skeleton.root), nullptr);
    // A null start is an empty tree and finds nothing, even for an id that exists.
    EXPECT_EQ(skeleton.FindBoneById(0, nullptr), nullptr);
    EXPECT_EQ(skeleton.FindBoneByName("undera", &skeleton.root), found);
    // A name tells apart the two bones that share id 3, which a search by id cannot do.
    EXPECT_EQ(skeleton.FindBoneByName("UNDERB", &skeleton.root)->id, 3);
    // The whole name must match; the beginning of one is not enough.
    EXPECT_EQ(skeleton.FindBoneByName("Under", &skeleton.root), nullptr);

    CSkeleton arm;
    Load(arm, kArmChainFile);
    const CBone *pelvis = arm.FindBoneByName("pelvis", &arm.root);
    ASSERT_NE(pelvis, nullptr);
    // Case is ignored only while comparing, and the bone keeps the spelling from its file.
    EXPECT_EQ(pelvis->name, "Pelvis");
}

TEST(SkeletonSearch, NonAsciiBytesMustMatchExactly) {
    CSkeleton skeleton;
    // The escape ends at the p because p is no hex digit. A name going on with a letter from a to
    // f would be swallowed into the escape, and the literal would need splitting there.
    Load(skeleton, "BONES\n# root\nNAME \xC3\xA9paule\n");
    // The ASCII letters match in either case and the two leading bytes are the same. The next
    // search differs only in its second byte, 89 against A9, and must fail. The match is the root
    // itself, so a search includes the bone it starts from.
    EXPECT_EQ(skeleton.FindBoneByName("\xC3\xA9PAULE", &skeleton.root), &skeleton.root);
    EXPECT_EQ(skeleton.FindBoneByName("\xC3\x89PAULE", &skeleton.root), nullptr);
}

TEST(SkeletonSearch, CollectsChildrenBeforeLaterSiblings) {
    CSkeleton skeleton;
    Load(skeleton, kBranchedFile);
    CStringArray names;
    // An entry put in beforehand shows that collecting appends to the list and does not empty it
    // first.
    names.Add("kept");
    EXPECT_EQ(skeleton.CollectBoneNames(names, &skeleton.root), 1);
    // B's child comes before B's sibling A here, the reverse of the order in which the searches
    // go.
    EXPECT_EQ(names.Items(), std::vector<std::string>({"kept", "R", "B", "UnderB", "A", "UnderA"}));
}

TEST(SkeletonSelection, SelectedIdResolvesThroughTheTree) {
    CSkeleton skeleton;
    Load(skeleton, kBranchedFile);
    EXPECT_EQ(skeleton.GetSelectedBone(), nullptr);
    // The selection is an id, not a pointer, and is looked up through the tree when asked for.
    // With a shared id it therefore gives the same bone as FindBoneById, UnderA.
    skeleton.selectedBone = 3;
    ASSERT_NE(skeleton.GetSelectedBone(), nullptr);
    EXPECT_EQ(skeleton.GetSelectedBone()->name, "UnderA");
    // An id no bone has may be stored, but it resolves to null, so callers must check the result
    // even when something is selected.
    skeleton.selectedBone = 77;
    EXPECT_EQ(skeleton.GetSelectedBone(), nullptr);
}

TEST(SkeletonState, CountsFollowTheBoneArray) {
    CSkeleton skeleton;
    EXPECT_EQ(skeleton.GetVertexCount(), 0);
    Load(skeleton, kArmChainFile);
    // The counts work out at 14 vertices and 8 triangles for each of the three bones in the array,
    // with the root left out. They say nothing about a mesh, which is still absent below.
    EXPECT_EQ(skeleton.GetVertexCount(), 42);
    EXPECT_EQ(skeleton.GetTriangleCount(), 24);
    EXPECT_EQ(skeleton.HasMesh(), 0);
}

TEST(SkeletonState, ClearKeepsRootIdentityAndTransformOnly) {
    CSkeleton skeleton;
    // The root gets an id, a name and a TRANS of its own so that keeping them can be told from
    // resetting them. The child's PARENT must then be 5 as well.
    Load(skeleton, "BONES\n# root\nNAME Fig\nID 5\nTRANS 1 2 3\nNUMBER 1\n# p\nID 1\nPARENT 5\n");
    // Selected beforehand so that the return to -1, which stands for no selection, can be seen.
    skeleton.selectedBone = 1;
    EXPECT_EQ(skeleton.Clear(), 1);
    EXPECT_EQ(skeleton.root.name, "Fig");
    EXPECT_EQ(skeleton.root.id, 5);
    EXPECT_EQ(skeleton.root.trans.y, 2.0f);
    EXPECT_EQ(skeleton.root.child, nullptr);
    EXPECT_FALSE(skeleton.root.HasWeights());
    // The array and its count go together with the root's child link, so nothing in the tree still
    // leads to the removed bones.
    EXPECT_EQ(skeleton.bones, nullptr);
    EXPECT_EQ(skeleton.boneCount, 0);
    EXPECT_EQ(skeleton.selectedBone, -1);
}

// One drag step: the pointer's window positions before and after, the bone's values at the start,
// and then the values expected afterwards. Both trans and rot are expected in each case, so a tool
// that changes the wrong one fails too.
struct BoneDragCase {
    const char *label;
    scene::EditTool tool;
    WindowPoint previous, current;
    Vector3 startTrans, startRot;
    Vector3 trans, rot;
};

// GoogleTest prints a parameter through this operator; without it a failing case would show up as
// raw bytes.
std::ostream &operator<<(std::ostream &out, const BoneDragCase &c) { return out << c.label; }

class BoneDrag : public testing::TestWithParam<BoneDragCase> {};

TEST_P(BoneDrag, MovesOrTurnsTheSelectedBone) {
    const BoneDragCase &c = GetParam();
    CSkeleton skeleton;
    Load(skeleton, kArmChainFile);
    CBone *arm = skeleton.FindBoneById(2, &skeleton.root);
    // The start values replace what the file gave the bone, so each case depends only on its own
    // numbers.
    arm->trans = c.startTrans;
    arm->rot = c.startRot;
    // This copy is taken after the start values are set. Setting the fields does not refresh the
    // matrix, and the drag must not do so either.
    const Matrix4 matrixBefore = arm->matrix;
    skeleton.selectedBone = 2;
    EditContext ctx{};
    ctx.selectionMode = scene::SelectionMode::Bones;
    ctx.axisLock = scene::AxisLock::Z; // plays no part
    ctx.previous = c.previous;
    ctx.current = c.current;
    ctx.dragAxisX = {0, 0, 1}; // plays no part

    // The result is 1 whenever a selected bone is found, even for the Size tool, which leaves the
    // bone as it was.
    EXPECT_EQ(skeleton.DragTransform(c.tool, &ctx), 1);
    EXPECT_NEAR(arm->trans.x, c.trans.x, kTolerance);
    EXPECT_NEAR(arm->trans.y, c.trans.y, kTolerance);
    EXPECT_NEAR(arm->trans.z, c.trans.z, kTolerance);
    EXPECT_NEAR(arm->rot.x, c.rot.x, kTolerance);
    EXPECT_NEAR(arm->rot.y, c.rot.y, kTolerance);
    EXPECT_NEAR(arm->rot.z, c.rot.z, kTolerance);
    // Matrices follow only at the next draw.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(arm->matrix.m[i], matrixBefore.m[i]);
}

// Moving gives 0.2 per pixel, and window y grows downwards, so 10 right and 5 up add 2 to x and 1
// to y. Rotating gives 0.36 degrees per pixel, vertical drags about x and horizontal ones about y.
// 900 up is 324, and 40 + 324 = 364 wraps to 4. 20 left is -7.2, and -355 - 7.2 = -362.2 wraps to
// -2.2. Only values beyond a full turn wrap: 356.4 + 3.6 stays 360.
INSTANTIATE_TEST_SUITE_P(Steps, BoneDrag,
                         testing::Values(BoneDragCase{"MoveTenRightFiveUp",
                                                      scene::EditTool::Move,
                                                      {100, 100},
                                                      {110, 95},
                                                      {0, 0, 10},
                                                      {0, 0, 0},
                                                      {2, 1, 10},
                                                      {0, 0, 0}},
                                         BoneDragCase{"RotateNineHundredUpWrapsOnce",
                                                      scene::EditTool::Rotate,
                                                      {0, 1000},
                                                      {0, 100},
                                                      {0, 0, 0},
                                                      {40, 0, 7},
                                                      {0, 0, 0},
                                                      {4, 0, 7}},
                                         BoneDragCase{"RotateFiveRight",
                                                      scene::EditTool::Rotate,
                                                      {50, 50},
                                                      {55, 50},
                                                      {0, 0, 0},
                                                      {0, 1, 0},
                                                      {0, 0, 0},
                                                      {0, 2.8f, 0}},
                                         BoneDragCase{"RotateLeftBelowMinusFullTurn",
                                                      scene::EditTool::Rotate,
                                                      {70, 50},
                                                      {50, 50},
                                                      {0, 0, 0},
                                                      {0, -355, 0},
                                                      {0, 0, 0},
                                                      {0, -2.2f, 0}},
                                         BoneDragCase{"RotateToExactlyFullTurnStays",
                                                      scene::EditTool::Rotate,
                                                      {0, 110},
                                                      {0, 100},
                                                      {0, 0, 0},
                                                      {356.4f, 0, 0},
                                                      {0, 0, 0},
                                                      {360, 0, 0}},
                                         BoneDragCase{"SizeToolChangesNothing",
                                                      scene::EditTool::Size,
                                                      {0, 0},
                                                      {30, 40},
                                                      {1, 2, 3},
                                                      {4, 5, 6},
                                                      {1, 2, 3},
                                                      {4, 5, 6}}),
                         [](const testing::TestParamInfo<BoneDragCase> &info) {
                             // The label becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(info.param.label);
                         });

TEST(BoneDragRefused, NoSelectionOrUnknownIdChangesNothing) {
    CSkeleton skeleton;
    Load(skeleton, kArmChainFile);
    EditContext ctx{};
    ctx.previous = {0, 0};
    ctx.current = {10, 10};
    // Nothing has been selected since loading, so the drag reports 0. The second call gets the
    // same answer for an id that no bone has.
    EXPECT_EQ(skeleton.DragTransform(scene::EditTool::Move, &ctx), 0);
    skeleton.selectedBone = 99;
    EXPECT_EQ(skeleton.DragTransform(scene::EditTool::Move, &ctx), 0);
    // Following child alone reaches all four bones because none of them has a sibling in this
    // file. The positions are compared exactly, since a refused drag must not write to them at
    // all.
    for (const CBone *bone = &skeleton.root; bone; bone = bone->child)
        EXPECT_EQ(bone->trans.x, 0.0f) << bone->name;
}

TEST(BoneDragRefused, TwoBonesWithTheSelectedIdMoveOnlyTheFirstFound) {
    CSkeleton skeleton;
    Load(skeleton, kBranchedFile);
    // Both UnderA and UnderB carry this id. The drag resolves it as the search does, so UnderA
    // moves by 10 pixels * 0.2 = 2 and UnderB keeps exactly 0.
    skeleton.selectedBone = 3;
    EditContext ctx{};
    ctx.previous = {0, 0};
    ctx.current = {10, 0};
    EXPECT_EQ(skeleton.DragTransform(scene::EditTool::Move, &ctx), 1);
    EXPECT_NEAR(skeleton.FindBoneByName("UnderA", &skeleton.root)->trans.x, 2.0f, kTolerance);
    EXPECT_EQ(skeleton.FindBoneByName("UnderB", &skeleton.root)->trans.x, 0.0f);
}

} // namespace
