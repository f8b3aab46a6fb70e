// A skeleton's IK drag: the chain a bone pulls, its end in the scene, and the pull turning only that chain.
#include "BonesFileFixture.h"
#include "MessageRecorder.h"

#include "skeleton/BonesWriter.h"
#include "skeleton/Matrix4Math.h"
#include "skeleton/SkeletonIk.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using bonestest::WriteTempFile;

// A figure turned and moved by its root; Chest under it, then an arm: Upper, Fore (its elbow
// limited), and Hand, the tip Fore's end is.
const char *const kArmFile = "BONES\n# root\nNAME R\nID 0\nNUMBER 4\nROT 90 0 -90\nTRANS 5 0 0\n"
                             "# chest\nNAME Chest\nID 1\nPARENT 0\n"
                             "# upper\nNAME Upper\nID 2\nPARENT 1\nTRANS 0 4 0\n"
                             "# fore\nNAME Fore\nID 3\nPARENT 2\nTRANS 0 10 0\nROT_MIN -80 -80 -80\nROT_MAX 80 80 80\n"
                             "# hand\nNAME Hand\nID 4\nPARENT 3\nTRANS 0 10 0\n";

// Loads the arm afresh for each test, so turns or marks left by one test never reach the next. The
// root's own ROT and TRANS are there so that scene positions differ from positions in the figure's
// axes, and a mix-up of the two shows.
class SkeletonIk : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use the four bone
    // pointers without checking them again.
    void SetUp() override {
        testsupport::MessageRecorder quiet;
        ASSERT_EQ(skeleton.LoadBones(WriteTempFile(kArmFile), 0), 1);
        ASSERT_EQ(skeleton.boneCount, 4);
        chest = skeleton.FindBoneByName("Chest", &skeleton.root);
        upper = skeleton.FindBoneByName("Upper", &skeleton.root);
        fore = skeleton.FindBoneByName("Fore", &skeleton.root);
        hand = skeleton.FindBoneByName("Hand", &skeleton.root);
        ASSERT_TRUE(chest && upper && fore && hand);
        skeleton.ComputeMatrices();
    }
    // Elements 12 to 14 are the frame's translation, the place where the bone's origin lands. With
    // the identity passed in, no view is mixed in and the result can be compared with
    // BoneEndInScene.
    Vector3 JointInScene(const CBone &bone) const {
        const Matrix4 frame = skeleton.DrawnFrame(IdentityMatrix(), bone);
        return {frame.m[12], frame.m[13], frame.m[14]};
    }
    static float Distance(const Vector3 &a, const Vector3 &b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }

    // The four pointers below point into this skeleton's tree, so loading it again within a test
    // would mean looking them up again.
    CSkeleton skeleton;
    CBone *chest = nullptr;
    CBone *upper = nullptr;
    CBone *fore = nullptr;
    CBone *hand = nullptr;
};

TEST_F(SkeletonIk, TheChainIsTheBoneAndItsParentUnlessABoneAboveIsMarked) {
    using Chain = std::vector<CBone *>;
    // Chains are listed from the top bone down to the pulled one, and the comparison depends on
    // that order.
    EXPECT_EQ(skel::IkChainBones(skeleton, *fore), (Chain{upper, fore}));
    EXPECT_EQ(skel::IkChainBones(skeleton, *hand), (Chain{fore, hand}));
    // The root bone places the figure: never turned by a pull.
    EXPECT_EQ(skel::IkChainBones(skeleton, *chest), (Chain{chest}));
    // A mark further up stretches the chain past the usual two bones, with the marked bone
    // included as its top.
    chest->ikRoot = true;
    EXPECT_EQ(skel::IkChainBones(skeleton, *fore), (Chain{chest, upper, fore}));
    EXPECT_EQ(skel::IkChainBones(skeleton, *hand), (Chain{chest, upper, fore, hand}));
    // The nearest mark counts, and a marked bone is a chain of its own.
    fore->ikRoot = true;
    // Chest is still marked here, but the way up from Hand meets Fore first and stops there.
    EXPECT_EQ(skel::IkChainBones(skeleton, *hand), (Chain{fore, hand}));
    EXPECT_EQ(skel::IkChainBones(skeleton, *fore), (Chain{fore}));
}

TEST_F(SkeletonIk, ABonesEndIsWhereItsChildsJointIsDrawn) {
    // Fore's end lies 10 along its own y axis, which is Hand's TRANS, so both must give the same
    // scene point.
    const Vector3 end = skel::BoneEndInScene(skeleton, *fore);
    const Vector3 joint = JointInScene(*hand);
    EXPECT_NEAR(end.x, joint.x, 1e-4f);
    EXPECT_NEAR(end.y, joint.y, 1e-4f);
    EXPECT_NEAR(end.z, joint.z, 1e-4f);
    // A bone with no child: its own joint.
    const Vector3 tip = skel::BoneEndInScene(skeleton, *hand);
    EXPECT_NEAR(tip.x, joint.x, 1e-4f);
    EXPECT_NEAR(tip.z, joint.z, 1e-4f);
}

TEST_F(SkeletonIk, APullBringsTheEndToAReachablePointTurningOnlyItsChain) {
    const Vector3 shoulder = JointInScene(*upper);
    // Upper and Fore are 10 long each, and equal shares of 14/sqrt(3), about 8.08, on three axes
    // put the target 14 from the shoulder. An elbow turned about one axis stops at 80 degrees and
    // leaves 2 * 10 * cos(40), about 15.3, so the pull must combine axes to come within 0.5.
    const float reach = 14.0f / std::sqrt(3.0f);
    const Vector3 target = {shoulder.x + reach, shoulder.y + reach, shoulder.z - reach};
    // These are copies taken before the pull, because the pull changes the bones in place.
    const Vector3 chestTurn = chest->rot;
    const Vector3 upperTrans = upper->trans, foreTrans = fore->trans;
    // Hand hangs below the chain and is not turned itself, so a change in its matrix shows that
    // the new turns were carried down to it.
    const Matrix4 handBefore = hand->matrix;
    const skel::IkOutcome outcome = skel::PullBoneEnd(skeleton, *fore, target);
    EXPECT_LT(outcome.distance, 0.5f);
    // Measures again from the bones themselves, so the distance reported in the outcome is not
    // taken on its word.
    EXPECT_LT(Distance(skel::BoneEndInScene(skeleton, *fore), target), 0.5f);
    EXPECT_EQ(chest->rot.x, chestTurn.x);
    EXPECT_EQ(chest->rot.z, chestTurn.z);
    // The TRANS values are the bone lengths. Exact equality holds because a pull turns bones and
    // leaves these untouched.
    EXPECT_EQ(upper->trans.y, upperTrans.y);
    EXPECT_EQ(fore->trans.y, foreTrans.y);
    // The matrices the mesh follows were computed afresh.
    EXPECT_NE(hand->matrix.m[12], handBefore.m[12]);
    // The extra 0.001 leaves room for float rounding at the limit.
    for (float angle : {fore->rot.x, fore->rot.y, fore->rot.z})
        EXPECT_TRUE(angle >= -80.001f && angle <= 80.001f) << angle;
}

TEST_F(SkeletonIk, ThePullKeepsTheBonesFileLimits) {
    // Back onto the shoulder: more than the elbow's 80 degrees would be needed.
    const Vector3 shoulder = JointInScene(*upper);
    skel::PullBoneEnd(skeleton, *fore, shoulder);
    for (float angle : {fore->rot.x, fore->rot.y, fore->rot.z})
        EXPECT_TRUE(angle >= -80.001f && angle <= 80.001f) << angle;
    // Reaching the shoulder needs a full 180 degree fold. Even with all three angles at 80 the
    // fold is only about 158 degrees, which leaves the end about 3.9 away, well over the 1.0 asked
    // for.
    EXPECT_GT(Distance(skel::BoneEndInScene(skeleton, *fore), shoulder), 1.0f);
}

TEST_F(SkeletonIk, AnIkRootMarkComesFromTheBonesFileAndGoesBackIntoIt) {
    testsupport::MessageRecorder quiet;
    std::string text = kArmFile;
    // Inserting just before Upper's heading puts the line at the end of Chest's record, so the
    // mark belongs to Chest.
    text.insert(text.find("# upper"), "IK_ROOT 1\n");
    CSkeleton marked;
    ASSERT_EQ(marked.LoadBones(WriteTempFile(text), 0), 1);
    CBone *markedChest = marked.FindBoneByName("Chest", &marked.root);
    ASSERT_TRUE(markedChest && markedChest->ikRoot);
    EXPECT_FALSE(marked.FindBoneByName("Upper", &marked.root)->ikRoot);
    // Three bones are Chest, Upper and Fore; without the mark read from the file the chain would
    // have two.
    EXPECT_EQ(skel::IkChainBones(marked, *marked.FindBoneByName("Fore", &marked.root)).size(), 3u);
    const std::string written = bonesformat::WriteBonesText(marked).text;
    // First and last position agree when the text has no second mark. That the mark was written at
    // all is shown by loading the text again below.
    EXPECT_EQ(written.find("IK_ROOT 1"), written.rfind("IK_ROOT 1")) << "one bone marked, once";
    CSkeleton back;
    ASSERT_EQ(back.LoadBones(WriteTempFile(written), 0), 1);
    EXPECT_TRUE(back.FindBoneByName("Chest", &back.root)->ikRoot);
    EXPECT_FALSE(back.FindBoneByName("Fore", &back.root)->ikRoot);
}

} // namespace
