// Skeleton drawing in an offscreen GL context: tripods, outlines, colours, picking and matrices.
#include "BonesFileFixture.h"
#include "FeedbackCapture.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"

#include "skeleton/Skeleton.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

using bonestest::WriteTempFile;
using feedbacktest::CaptureFeedback;
using feedbacktest::CountKind;
using feedbacktest::FeedbackRecord;

// The window is 200 by 100 pixels and SetUp's box is 40 by 20 units, so both axes come out at 5
// pixels per unit. Changing one of these numbers alone breaks the expected window positions below.
constexpr int kWidth = 200;
constexpr int kHeight = 100;
// The ortho box below gives 5 pixels per unit, origin at window (100, 50).
constexpr float kPixelsPerUnit = 5.0f;
constexpr float kOriginX = 100.0f, kOriginY = 50.0f;

// Root (id 0) and a chain of three bones (ids 1, 2, 3), each 4 units along x from its parent.
const char *const kChainFile = "BONES\n# root\nNAME Root\nID 0\nNUMBER 3\n"
                               "# a\nNAME A\nID 1\nPARENT 0\nTRANS 4 0 0\n"
                               "# b\nNAME B\nID 2\nPARENT 1\nTRANS 4 0 0\n"
                               "# c\nNAME C\nID 3\nPARENT 2\nTRANS 4 0 0\n";

class SkeletonDraw : public testing::Test {
protected:
    // The context has to exist before the view is set. If gl is not ok, the fatal assertion here
    // keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        feedbacktest::SetOrthoView(kWidth, kHeight, -20, 20, -10, 10);
        ctx.selectionMode = scene::SelectionMode::Bones;
    }
    // The vertex count is always 4, since the drawing tests look at bones and not at weights.
    // LoadBones answers 1 when the file was read.
    void Load(CSkeleton &skeleton, const std::string &text) {
        testsupport::MessageRecorder recorder;
        ASSERT_EQ(skeleton.LoadBones(WriteTempFile(text), 4), 1);
    }
    // GL_3D_COLOR makes feedback return x, y, z and a colour for each vertex: the positions, the
    // depth check and ColorIs all read from it. Records come in drawing order, which the tests
    // index by.
    std::vector<FeedbackRecord> Capture(CSkeleton &skeleton) {
        return CaptureFeedback(GL_3D_COLOR, [&] { skeleton.Draw(&ctx); });
    }

    // Built with the fixture and destroyed with it, so the context outlives the skeletons that are
    // local to a test body.
    testsupport::OffscreenGL gl{kWidth, kHeight};
    EditContext ctx{};
};

// Compares red, green and blue within 1e-3 and leaves alpha out.
bool ColorIs(const feedbacktest::FeedbackVertex &v, float r, float g, float b) {
    return std::abs(v.r - r) < 1e-3f && std::abs(v.g - g) < 1e-3f && std::abs(v.b - b) < 1e-3f;
}

// A root without children has a tripod but no outline. The tripod is three lines per axis, so i /
// 3 gives the axis: records 0 to 2 are red, 3 to 5 green, 6 to 8 blue.
TEST_F(SkeletonDraw, NewSkeletonDrawsTheRootTripodOnlyAndPicksNothing) {
    CSkeleton skeleton;
    const auto records = Capture(skeleton);
    ASSERT_EQ(records.size(), 9u);
    ASSERT_EQ(CountKind(records, FeedbackRecord::Line), 9);
    const float colors[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(ColorIs(records[i].vertices[0], colors[i / 3][0], colors[i / 3][1], colors[i / 3][2])) << i;
    // The red axis reaches 0.8 units each way.
    EXPECT_NEAR(records[0].vertices[0].x, kOriginX - 0.8f * kPixelsPerUnit, 1e-3);
    // 0.8 units at 5 pixels each is 4 pixels, so the line runs from window x 96 to 104.
    EXPECT_NEAR(records[0].vertices[1].x, kOriginX + 0.8f * kPixelsPerUnit, 1e-3);

    std::int32_t marker = -1;
    // All bits set is the answer for nothing hit. The marker must then keep the caller's value,
    // and the selection mode must read as it did before the pick.
    EXPECT_EQ(skeleton.PickNearest(&ctx, {100, 50}, &marker), 0xFFFFFFFFu);
    EXPECT_EQ(marker, -1);
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Bones);
}

TEST_F(SkeletonDraw, FourBoneChainPicksThreeOutlinesOfFourteenPoints) {
    CSkeleton skeleton;
    Load(skeleton, kChainFile);
    // Only a bone with a child gets an outline. Root, A and B have one, C is the leaf: 3 * 14 =
    // 42.
    EXPECT_EQ(skeleton.GetVertexCount(), 42);
    ctx.selectionMode = scene::SelectionMode::Picking;
    const auto records = Capture(skeleton);
    ASSERT_EQ(records.size(), 3u * 15u);
    for (int bone = 0; bone < 3; ++bone) {
        // In picking mode each outline is one pass-through marker followed by its 14 points, hence
        // the stride of 15. No tripod lines appear among the records.
        const FeedbackRecord &marker = records[static_cast<std::size_t>(bone) * 15];
        ASSERT_EQ(marker.kind, FeedbackRecord::Marker);
        EXPECT_EQ(marker.marker, static_cast<float>(bone));
        for (int k = 1; k <= 14; ++k)
            EXPECT_EQ(records[static_cast<std::size_t>(bone) * 15 + k].kind, FeedbackRecord::Point);
    }

    ctx.selectionMode = scene::SelectionMode::Bones;
    std::int32_t marker = -7;
    // Bone B (id 2) stands 8 units right of the root: window x 140.
    const std::uint32_t distance = skeleton.PickNearest(&ctx, {141, 51}, &marker);
    EXPECT_EQ(marker, 2);
    EXPECT_LE(distance, 4u);
    // No outline point lies on the joint itself. A's joint is at window (120, 50), and the nearest
    // corner of its square is 0.4 units, or 2 pixels, to the left at (118, 50). From (119, 49)
    // that is one pixel off on each axis, so 1 + 1.
    EXPECT_EQ(skeleton.PickNearest(&ctx, {119, 49}, &marker), 1u + 1u);
    EXPECT_EQ(marker, 1);
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Bones);
}

// The child's y offset from the root, and the uniform scale given to the root.
struct OutlineCase {
    float childHeight;
    float scale;
};

class BoneOutlineShape : public SkeletonDraw, public testing::WithParamInterface<OutlineCase> {};

// The outline under test is the root's: the child is a leaf and adds none, which leaves one marker
// and 14 points. The root's scale also stretches the far apex. With height 1.5 and scale 2 it lies
// 2 * 1.5 * 5 = 15 pixels above the origin, at window y 65.
TEST_P(BoneOutlineShape, FourteenPointsInOrderScaledWithTheBone) {
    const OutlineCase c = GetParam();
    CSkeleton skeleton;
    Load(skeleton, "BONES\n# root\nID 0\nNUMBER 1\nSCALE " + std::to_string(c.scale) + " " + std::to_string(c.scale) +
                       " " + std::to_string(c.scale) + "\n# a\nID 1\nPARENT 0\nTRANS 0 " +
                       std::to_string(c.childHeight) + " 0\n");
    ctx.selectionMode = scene::SelectionMode::Picking;
    const auto records = Capture(skeleton);
    ASSERT_EQ(records.size(), 15u);
    const float h = c.childHeight;
    // Four corners at 0.4 in the plane y = 0, a near apex at y 0.4 and a far apex at the child's
    // height. Points repeat because the same order is drawn as one line strip outside picking.
    const Vector3 expected[14] = {{0, 0.4f, 0},      {-0.4f, 0, -0.4f}, {0.4f, 0, -0.4f}, {0, h, 0},
                                  {-0.4f, 0, -0.4f}, {-0.4f, 0, 0.4f},  {0, 0.4f, 0},     {0.4f, 0, -0.4f},
                                  {0.4f, 0, 0.4f},   {0, 0.4f, 0},      {-0.4f, 0, 0.4f}, {0, h, 0},
                                  {0.4f, 0, 0.4f},   {-0.4f, 0, 0.4f}};
    for (int i = 0; i < 14; ++i) {
        // The + 1 steps over the marker.
        const auto &v = records[static_cast<std::size_t>(i) + 1].vertices[0];
        EXPECT_NEAR(v.x, kOriginX + c.scale * expected[i].x * kPixelsPerUnit, 1e-3) << i;
        EXPECT_NEAR(v.y, kOriginY + c.scale * expected[i].y * kPixelsPerUnit, 1e-3) << i;
        // glOrtho(.., -100, 100) puts depth 0.5 - z / 200.
        EXPECT_NEAR(v.z, 0.5f - c.scale * expected[i].z / 200.0f, 1e-5) << i;
    }
}

// Height 0 puts the far apex in the square's plane.
INSTANTIATE_TEST_SUITE_P(Heights, BoneOutlineShape,
                         testing::Values(OutlineCase{3.0f, 1.0f}, OutlineCase{0.0f, 1.0f}, OutlineCase{1.5f, 2.0f}));

TEST_F(SkeletonDraw, BonesCarryingTheSelectedIdBothDrawWhite) {
    CSkeleton skeleton;
    Load(skeleton, "BONES\n# root\nID 0\nNUMBER 4\n# a\nID 5\nPARENT 0\n# b\nID 6\nPARENT 0\n"
                   "# c\nID 7\nPARENT 5\nTRANS 1 2 0\n# d\nID 8\nPARENT 6\nTRANS -1 2 0\n");
    // The second id 5 is set by hand after loading, when the parents named in the file are already
    // resolved, so d still hangs from b.
    skeleton.FindBoneById(6, &skeleton.root)->id = 5;
    skeleton.selectedBone = 5;
    const auto records = Capture(skeleton);
    int white = 0, olive = 0;
    for (const FeedbackRecord &r : records) {
        // Markers carry no vertex to take a colour from.
        if (r.kind != FeedbackRecord::Line)
            continue;
        white += ColorIs(r.vertices[0], 1, 1, 1) ? 1 : 0;
        olive += ColorIs(r.vertices[0], 0.4f, 0.4f, 0) ? 1 : 0;
    }
    // Each outline is a strip of 14 points: 13 segments. The root's stays unselected.
    EXPECT_EQ(white, 2 * 13);
    EXPECT_EQ(olive, 13);
    // Root, a and b have children and so outlines, while all five bones have a tripod: 39 + 45 =
    // 84 lines.
    EXPECT_EQ(CountKind(records, FeedbackRecord::Line), 3 * 13 + 5 * 9);
}

// The matrix-stack recipe, written out with GL calls, for comparison with the skeleton's arithmetic.
void RecipeForSubtree(CBone *bone, std::vector<std::pair<CBone *, Matrix4>> &out) {
    // Ends both the walk down the children and the walk along the siblings.
    if (!bone)
        return;
    // This push holds the bone's place and turn for its children. The inner one takes the scale
    // for this bone's matrix alone, so that children do not inherit it.
    glPushMatrix();
    glTranslatef(bone->trans.x, bone->trans.y, bone->trans.z);
    // GL multiplies on the right, so a point is turned about x first, then y, then z. Another
    // order gives different matrices as soon as two angles are set.
    glRotatef(bone->rot.z, 0, 0, 1);
    glRotatef(bone->rot.y, 0, 1, 0);
    glRotatef(bone->rot.x, 1, 0, 0);
    glPushMatrix();
    glScalef(bone->scale.x, bone->scale.y, bone->scale.z);
    Matrix4 m;
    glGetFloatv(GL_MODELVIEW_MATRIX, m.m);
    out.push_back({bone, m});
    glPopMatrix();
    RecipeForSubtree(bone->child, out);
    glPopMatrix();
    // Called after the pop, so the sibling starts from the parent's frame and not from this
    // bone's.
    RecipeForSubtree(bone->sibling, out);
}

TEST_F(SkeletonDraw, MatricesEqualTheMatrixStackRecipeAndDrawRecomputesThem) {
    CSkeleton skeleton;
    Load(skeleton, "BONES\n# root\nID 0\nNUMBER 3\nTRANS 1 2 3\nROT 10 20 30\nSCALE 1 2 1\n"
                   "# a\nID 1\nPARENT 0\nTRANS 0 5 0\nROT 45 0 -30\nSCALE 2 1 1\n"
                   "# b\nID 2\nPARENT 1\nTRANS 1 1 1\nROT 0 90 15\n"
                   "# c\nID 3\nPARENT 0\nTRANS -3 0 2\nROT 5 5 5\nSCALE 0.5 0.5 0.5\n");
    skeleton.bones[1].trans.z = 7; // reaches the matrices at the draw below
    // A camera that is not the identity shows two things: Draw puts the modelview matrix back
    // exactly, and the bones' matrices do not contain the camera.
    glLoadIdentity();
    glTranslatef(3, -2, 1);
    glRotatef(33, 1, 1, 0);
    Matrix4 camera;
    glGetFloatv(GL_MODELVIEW_MATRIX, camera.m);

    EXPECT_EQ(skeleton.Draw(&ctx), 1);

    Matrix4 after;
    glGetFloatv(GL_MODELVIEW_MATRIX, after.m);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after.m[i], camera.m[i]);

    // In the figure's own axes below the root: the root's matrix is its scale alone, and its
    // children start from the identity (the draw places the root, not the matrices).
    std::vector<std::pair<CBone *, Matrix4>> recipe;
    glPushMatrix();
    glLoadIdentity();
    glPushMatrix();
    const CBone &r = skeleton.root;
    glScalef(r.scale.x, r.scale.y, r.scale.z);
    Matrix4 rootMatrix;
    glGetFloatv(GL_MODELVIEW_MATRIX, rootMatrix.m);
    recipe.push_back({&skeleton.root, rootMatrix});
    glPopMatrix();
    RecipeForSubtree(skeleton.root.child, recipe);
    glPopMatrix();
    ASSERT_EQ(recipe.size(), 4u);
    // A small tolerance, because GL and the skeleton each do their own float arithmetic. The
    // camera above is compared exactly.
    for (const auto &[bone, m] : recipe)
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(bone->matrix.m[i], m.m[i], 1e-4) << "bone " << bone->id << " element " << i;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
