// Skeletons of any depth the reader accepts draw, pick and drag; a shallow one draws the picture it always drew.
#include "BonesFileFixture.h"
#include "FeedbackCapture.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"

#include "scene/DragRules.h"
#include "skeleton/BareSkeleton.h"
#include "skeleton/BoneShape.h"
#include "skeleton/BonesFormat.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonEdit.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using bonestest::WriteTempFile;

constexpr int kSide = 200;

void Load(CSkeleton &skeleton, const std::string &text) {
    testsupport::MessageRecorder recorder;
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile(text), 4), 1);
    ASSERT_TRUE(recorder.messages.empty());
}

std::vector<std::uint8_t> ReadPicture() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The drawing as it was made with one matrix-stack level per bone, kept here as the reference picture.
void ApplyLocal(const CBone &bone) {
    glTranslatef(bone.trans.x, bone.trans.y, bone.trans.z);
    glRotatef(bone.rot.z, 0.0f, 0.0f, 1.0f);
    glRotatef(bone.rot.y, 0.0f, 1.0f, 0.0f);
    glRotatef(bone.rot.x, 1.0f, 0.0f, 0.0f);
}

void ReferenceBone(const CSkeleton &skeleton, const CBone *bone) {
    if (!bone)
        return;
    glPushMatrix();
    ApplyLocal(*bone);
    glPushMatrix();
    glScalef(kTripodScale, kTripodScale, kTripodScale);
    for (const TripodAxis &axis : kTripodAxes) {
        glColor3f(axis.color.x, axis.color.y, axis.color.z);
        glBegin(GL_LINES);
        for (const auto &segment : axis.ends) {
            glVertex3f(segment[0].x, segment[0].y, segment[0].z);
            glVertex3f(segment[1].x, segment[1].y, segment[1].z);
        }
        glEnd();
    }
    glPopMatrix();
    glPushMatrix();
    glScalef(bone->scale.x, bone->scale.y, bone->scale.z);
    if (bone->child) {
        Vector3 points[kBoneOutlinePointCount];
        BoneOutline(bone->child->trans.y, points);
        const Vector3 &color = bone->id == skeleton.selectedBone ? kSelectedBoneColor : kBoneColor;
        glColor3f(color.x, color.y, color.z);
        glBegin(GL_LINE_STRIP);
        for (const Vector3 &p : points)
            glVertex3f(p.x, p.y, p.z);
        glEnd();
    }
    glPopMatrix();
    ReferenceBone(skeleton, bone->child);
    glPopMatrix();
    ReferenceBone(skeleton, bone->sibling);
}

TEST(ShallowSkeletonPicture, EveryPixelAsDrawnWithTheMatrixStack) {
    testsupport::OffscreenGL gl{kSide, kSide};
    ASSERT_TRUE(gl.ok());
    CSkeleton skeleton;
    Load(skeleton, "BONES\n# root\nID 0\nNUMBER 4\nTRANS 1 2 3\nROT 10 20 30\nSCALE 1 2 1\n"
                   "# a\nID 1\nPARENT 0\nTRANS 0 5 0\nROT 45 0 -30\nSCALE 2 1 1\n"
                   "# b\nID 2\nPARENT 1\nTRANS 1 4 1\nROT 0 90 15\n"
                   "# c\nID 3\nPARENT 2\nTRANS 0 3 0\nROT 12.5 -7 3\nSCALE 1.5 1.5 0.5\n"
                   "# d\nID 4\nPARENT 0\nTRANS -3 -4 2\nROT 5 5 5\nSCALE 0.5 0.5 0.5\n");
    skeleton.selectedBone = 1;
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -1.0, 1.0, 2.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -25.0f);
    glRotatef(25.0f, 1.0f, 1.0f, 0.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    EditContext ctx{};
    ctx.selectionMode = scene::SelectionMode::Bones;

    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_EQ(skeleton.Draw(&ctx), 1);
    const std::vector<std::uint8_t> drawn = ReadPicture();
    glClear(GL_COLOR_BUFFER_BIT);
    // The root's own step places the skeleton, once.
    glPushMatrix();
    ReferenceBone(skeleton, &skeleton.root);
    glPopMatrix();
    const std::vector<std::uint8_t> reference = ReadPicture();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    std::size_t lit = 0, differing = 0;
    for (std::size_t i = 0; i < drawn.size(); i += 4) {
        lit += reference[i] || reference[i + 1] || reference[i + 2] ? 1 : 0;
        for (std::size_t k = 0; k < 4; ++k)
            if (drawn[i + k] != reference[i + k]) {
                ++differing;
                break;
            }
    }
    EXPECT_GT(lit, 200u) << "the reference drew next to nothing";
    EXPECT_EQ(differing, 0u);
}

// A chain of bones, each the parent of the next, turning 90 degrees in all; the last bone stands far
// out, so that the outline of the deepest bone with a child reaches a place no other bone comes near.
constexpr double kChainLength = 20.0;
constexpr double kChainTurn = 90.0;
constexpr double kFarReach = 15.0;
// The view: an ortho box of +-40 units on 200 pixels.
constexpr double kBoxHalf = 40.0;

std::string ChainFile(int bones) {
    std::string text = "BONES\n# root\nNAME Root\nID 0\nNUMBER " + std::to_string(bones) + "\n";
    const std::string step = std::to_string(kChainLength / bones);
    const std::string turn = std::to_string(kChainTurn / bones);
    for (int id = 1; id <= bones; ++id) {
        text += "# bone\nID " + std::to_string(id) + "\nPARENT " + std::to_string(id - 1) + "\n";
        text += id == bones ? "TRANS 0 " + std::to_string(kFarReach) + " 0\n" : "TRANS 0 " + step + " 0\n";
        text += "ROT 0 0 " + turn + "\n";
    }
    return text;
}

// Where the far apex of the given bone's outline lands, in window pixels, by double arithmetic of our
// own: the root's transform twice, then each bone's down to it, then the first child's height along y.
struct Place {
    double x, y;
};

struct Affine {
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    Affine Times(const Affine &b) const {
        Affine out;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                out.m[r][c] =
                    m[r][0] * b.m[0][c] + m[r][1] * b.m[1][c] + m[r][2] * b.m[2][c] + (c == 3 ? m[r][3] : 0.0);
        return out;
    }
};

// Rotation by degrees about coordinate axis (0 x, 1 y, 2 z), right-handed.
Affine Turn(int axis, double degrees) {
    const double s = std::sin(degrees * M_PI / 180.0), c = std::cos(degrees * M_PI / 180.0);
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    Affine out;
    out.m[i][i] = c;
    out.m[i][j] = -s;
    out.m[j][i] = s;
    out.m[j][j] = c;
    return out;
}

Affine Local(const CBone &bone) {
    Affine t;
    t.m[0][3] = bone.trans.x;
    t.m[1][3] = bone.trans.y;
    t.m[2][3] = bone.trans.z;
    return t.Times(Turn(2, bone.rot.z)).Times(Turn(1, bone.rot.y)).Times(Turn(0, bone.rot.x));
}

Place FarApexOf(const CSkeleton &skeleton, const CBone &bone) {
    Affine frame = Local(skeleton.root);
    std::vector<const CBone *> path;
    for (const CBone *b = &bone; b; b = b->parent)
        path.insert(path.begin(), b);
    for (const CBone *b : path)
        frame = frame.Times(Local(*b));
    const double height = bone.child->trans.y;
    const double x = frame.m[0][1] * height + frame.m[0][3];
    const double y = frame.m[1][1] * height + frame.m[1][3];
    const double pixelsPerUnit = kSide / (2.0 * kBoxHalf);
    return {(x + kBoxHalf) * pixelsPerUnit, (y + kBoxHalf) * pixelsPerUnit};
}

// Draws a chain of bones without a matrix-stack overflow, picks its deepest bone with a child where
// that bone's far apex stands, and turns it by a drag that the drawing and the next pick follow.
void ExpectDrawsPicksAndDragsItsDeepestBone(CSkeleton &skeleton, int bones) {
    EditContext ctx{};
    ctx.selectionMode = scene::SelectionMode::Bones;

    // Drawn without a matrix-stack overflow, and the caller's matrix is back afterwards.
    Matrix4 before, after;
    glGetFloatv(GL_MODELVIEW_MATRIX, before.m);
    ASSERT_EQ(skeleton.Draw(&ctx), 1);
    glGetFloatv(GL_MODELVIEW_MATRIX, after.m);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(after.m[i], before.m[i]) << i;
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);

    // The deepest bone with a child is picked where its far apex stands.
    CBone &deepest = skeleton.bones[bones - 2];
    ASSERT_EQ(deepest.id, bones - 1);
    Place apex = FarApexOf(skeleton, deepest);
    std::int32_t marker = -1;
    std::uint32_t distance =
        skeleton.PickNearest(&ctx, {static_cast<std::int32_t>(apex.x), static_cast<std::int32_t>(apex.y)}, &marker);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(marker, deepest.id);
    EXPECT_LE(distance, 8u);

    // A rotate drag of 100 pixels downward tilts it by 36 degrees about x; the drawn apex follows.
    skeleton.selectedBone = marker;
    ctx.previous = {0, 100};
    ctx.current = {0, 0};
    ASSERT_EQ(skeleton.DragTransform(scene::EditTool::Rotate, &ctx), 1);
    EXPECT_FLOAT_EQ(deepest.rot.x, static_cast<float>(RotateDegreesForPixels(100)));
    ASSERT_EQ(skeleton.Draw(&ctx), 1);
    const Place moved = FarApexOf(skeleton, deepest);
    ASSERT_GT(std::hypot(moved.x - apex.x, moved.y - apex.y), 3.0) << "the drag should move the apex visibly";
    distance =
        skeleton.PickNearest(&ctx, {static_cast<std::int32_t>(moved.x), static_cast<std::int32_t>(moved.y)}, &marker);
    EXPECT_EQ(marker, deepest.id);
    EXPECT_LE(distance, 8u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

class DeepChain : public testing::TestWithParam<int> {};

TEST_P(DeepChain, DrawsPicksAndDragsItsDeepestBone) {
    const int bones = GetParam();
    testsupport::OffscreenGL gl{kSide, kSide};
    ASSERT_TRUE(gl.ok());
    feedbacktest::SetOrthoView(kSide, kSide, -kBoxHalf, kBoxHalf, -kBoxHalf, kBoxHalf);
    CSkeleton skeleton;
    Load(skeleton, ChainFile(bones));
    ASSERT_EQ(skeleton.boneCount, bones);
    ExpectDrawsPicksAndDragsItsDeepestBone(skeleton, bones);
}

// The most bones a skeleton holds, made in the editor's way: a bare figure's skeleton, then one
// bone added under the last until no more may be, each with the chain file's joint and turn.
TEST(DeepChainMadeByAdds, DrawsPicksAndDragsItsDeepestBone) {
    const int bones = bonesformat::kMaxBoneCount;
    testsupport::OffscreenGL gl{kSide, kSide};
    ASSERT_TRUE(gl.ok());
    feedbacktest::SetOrthoView(kSide, kSide, -kBoxHalf, kBoxHalf, -kBoxHalf, kBoxHalf);
    CSkeleton skeleton;
    skel::MakeBareSkeleton(skeleton, 4);
    const float step = std::stof(std::to_string(kChainLength / bones));
    skel::AddBoneEdit edit;
    while (skel::PlanAddBone(skeleton, skeleton.boneCount - 1, {0, step, 0}, edit) == skel::EditRefusal::None)
        skel::ApplyAddBone(skeleton, edit, true);
    ASSERT_EQ(skeleton.boneCount, bones);
    EXPECT_EQ(skel::PlanAddBone(skeleton, skel::kRootPlace, {0, 0, 0}, edit), skel::EditRefusal::TooManyBones);
    const float turn = std::stof(std::to_string(kChainTurn / bones));
    for (int i = 0; i < bones; ++i) {
        ASSERT_EQ(skeleton.bones[i].id, i + 1);
        ASSERT_EQ(skeleton.bones[i].parent, i == 0 ? &skeleton.root : &skeleton.bones[i - 1]);
        skeleton.bones[i].trans = {0, i == bones - 1 ? static_cast<float>(kFarReach) : step, 0};
        skeleton.bones[i].rot = {0, 0, turn};
    }
    ExpectDrawsPicksAndDragsItsDeepestBone(skeleton, bones);
}

// 31 and 32 bones were where the fixed matrix stack ran out; the reader accepts up to its limit.
INSTANTIATE_TEST_SUITE_P(Depths, DeepChain, testing::Values(4, 31, 32, 300, bonesformat::kMaxBoneCount));

} // namespace
