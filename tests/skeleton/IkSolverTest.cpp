// The IK solver on a two-bone arm: reachable points reached, unreachable ones pointed at, angle limits held.
#include "skeleton/IkSolver.h"
#include "skeleton/Matrix4Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kBoneLength = 10.0f;
constexpr float kReachedWithin = 0.5f;

// An upper arm from the origin along y, a forearm hanging from its end, the tip at the forearm's end.
skel::IkChain TwoBoneArm() {
    skel::IkChain arm;
    arm.base = IdentityMatrix();
    arm.joints = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, kBoneLength, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
    arm.tip = {0, kBoneLength, 0};
    return arm;
}

float Distance(const Vector3 &a, const Vector3 &b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

struct ReachCase {
    const char *name;
    Vector3 target;
    Vector3 start; // the forearm's angles before the solve
};

class ReachableTarget : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachableTarget, TheTipComesWithinHalfAUnitInAtMostTwentyPasses) {
    skel::IkChain arm = TwoBoneArm();
    arm.joints[1].angles = GetParam().start;
    const skel::IkOutcome outcome = skel::SolveIk(arm, GetParam().target);
    EXPECT_LE(outcome.iterations, skel::kMaxIkIterations);
    EXPECT_LT(outcome.distance, kReachedWithin);
    // The outcome tells the truth about where the tip ended.
    EXPECT_NEAR(Distance(skel::IkTipPosition(arm), GetParam().target), outcome.distance, 1e-4f);
    // Turning only: the bones keep their lengths.
    EXPECT_EQ(arm.joints[1].offset.y, kBoneLength);
}

INSTANTIATE_TEST_SUITE_P(Arm, ReachableTarget,
                         ::testing::Values(ReachCase{"AsideInItsPlane", {12, 8, 0}, {0, 0, 0}},
                                           ReachCase{"OutOfItsPlane", {5, 12, 6}, {0, 0, 0}},
                                           ReachCase{"BehindAndUp", {-8, 3, 10}, {0, 0, 0}},
                                           // Folded nearly back on itself: the elbow bends far.
                                           ReachCase{"CloseToTheShoulder", {0, 5, 0}, {0, 0, 30}},
                                           ReachCase{"AtFullStretchJustInside", {0, 0, 19.8f}, {10, 0, 0}},
                                           ReachCase{"FromABentStart", {14, -6, 2}, {40, -20, 60}}),
                         [](const ::testing::TestParamInfo<ReachCase> &info) { return std::string(info.param.name); });

struct FarCase {
    const char *name;
    Vector3 target;
};

class UnreachableTarget : public ::testing::TestWithParam<FarCase> {};

TEST_P(UnreachableTarget, TheArmStretchesToPointAtIt) {
    skel::IkChain arm = TwoBoneArm();
    arm.joints[1].angles = {0, 0, 25}; // bent, so that it must straighten
    const Vector3 target = GetParam().target;
    skel::SolveIk(arm, target);
    const Vector3 tip = skel::IkTipPosition(arm);
    // Straight: the tip as far from the shoulder as the two bones reach.
    EXPECT_NEAR(Distance(tip, {0, 0, 0}), 2 * kBoneLength, 0.05f);
    // Along the line from the shoulder to the target.
    const float along = (tip.x * target.x + tip.y * target.y + tip.z * target.z) /
                        (Distance(tip, {0, 0, 0}) * Distance(target, {0, 0, 0}));
    EXPECT_GT(along, std::cos(1.0f * 3.14159265f / 180.0f));
}

INSTANTIATE_TEST_SUITE_P(Arm, UnreachableTarget,
                         ::testing::Values(FarCase{"FarAside", {30, 30, 0}}, FarCase{"FarBelow", {0, -50, 5}},
                                           FarCase{"FarOutOfPlane", {-15, 10, 25}}),
                         [](const ::testing::TestParamInfo<FarCase> &info) { return std::string(info.param.name); });

bool Within(float angle, float lower, float upper) { return angle >= lower - 1e-3f && angle <= upper + 1e-3f; }

TEST(IkLimits, AnElbowLimitedToHalfABendStaysWithinAndComesAsNearAsItAllows) {
    skel::IkChain arm = TwoBoneArm();
    arm.joints[1].lower = {-30, -30, -45};
    arm.joints[1].upper = {30, 30, 45};
    // Near the shoulder: it would take an elbow bend of some 150 degrees.
    const Vector3 target = {0, 5, 0};
    const skel::IkOutcome outcome = skel::SolveIk(arm, target);
    const Vector3 &elbow = arm.joints[1].angles;
    EXPECT_TRUE(Within(elbow.x, -30, 30)) << elbow.x;
    EXPECT_TRUE(Within(elbow.y, -30, 30)) << elbow.y;
    EXPECT_TRUE(Within(elbow.z, -45, 45)) << elbow.z;
    EXPECT_EQ(outcome.iterations, skel::kMaxIkIterations);
    EXPECT_GT(outcome.distance, kReachedWithin);
}

TEST(IkLimits, ATargetWithinTheLimitsIsStillReached) {
    skel::IkChain arm = TwoBoneArm();
    arm.joints[0].lower = {-10, -10, -60};
    arm.joints[0].upper = {10, 10, 60};
    arm.joints[1].lower = {-10, -10, 0};
    arm.joints[1].upper = {10, 10, 90};
    // A bend of the elbow one way about z, the shoulder turned within its range.
    const Vector3 target = {-12, 12, 0};
    const skel::IkOutcome outcome = skel::SolveIk(arm, target);
    EXPECT_LT(outcome.distance, kReachedWithin);
    for (const skel::IkJoint &joint : arm.joints) {
        EXPECT_TRUE(Within(joint.angles.x, joint.lower.x, joint.upper.x)) << joint.angles.x;
        EXPECT_TRUE(Within(joint.angles.y, joint.lower.y, joint.upper.y)) << joint.angles.y;
        EXPECT_TRUE(Within(joint.angles.z, joint.lower.z, joint.upper.z)) << joint.angles.z;
    }
}

TEST(IkLimits, ALowerLimitAboveTheUpperOneLeavesTheAxisFree) {
    skel::IkChain free = TwoBoneArm();
    skel::IkChain reversed = TwoBoneArm();
    for (skel::IkJoint &joint : reversed.joints) {
        joint.lower = {50, 50, 50};
        joint.upper = {-50, -50, -50};
    }
    const Vector3 target = {0, 5, 0};
    skel::SolveIk(free, target);
    const skel::IkOutcome outcome = skel::SolveIk(reversed, target);
    EXPECT_LT(outcome.distance, kReachedWithin);
    EXPECT_EQ(free.joints[1].angles.z, reversed.joints[1].angles.z);
}

TEST(IkSolver, ATipAlreadyThereTakesNoPassAndTurnsNothing) {
    skel::IkChain arm = TwoBoneArm();
    arm.joints[0].angles = {10, 20, 30};
    const Vector3 at = skel::IkTipPosition(arm);
    const skel::IkOutcome outcome = skel::SolveIk(arm, at);
    EXPECT_EQ(outcome.iterations, 0);
    EXPECT_EQ(arm.joints[0].angles.x, 10);
    EXPECT_EQ(arm.joints[0].angles.z, 30);
}

TEST(IkSolver, TheBaseFramePlacesTheChain) {
    skel::IkChain arm = TwoBoneArm();
    arm.base = MultiplyMatrices(TranslationMatrix({5, 0, 0}), RotationAboutZ(90));
    // Turned a quarter about z: the stretched arm points along -x from (5, 0, 0).
    const Vector3 tip = skel::IkTipPosition(arm);
    EXPECT_NEAR(tip.x, 5 - 2 * kBoneLength, 1e-4f);
    EXPECT_NEAR(tip.y, 0, 1e-4f);
    const Vector3 target = {0, 8, 3};
    EXPECT_LT(skel::SolveIk(arm, target).distance, kReachedWithin);
}

} // namespace
