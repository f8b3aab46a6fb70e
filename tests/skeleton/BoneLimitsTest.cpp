// Rotation limits: the rule round the turn, and drags that hold a bone's angles to it.
#include "skeleton/BoneLimits.h"
#include "scene/EditContext.h"
#include "skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

struct LimitCase {
    const char *what;
    float degrees;
    float least;
    float most;
    float expected;
    bool held;
};

class HoldToLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(HoldToLimitTest, KeepsTheTurnWithinOrGoesToTheNearerLimit) {
    const LimitCase &c = GetParam();
    bool held = !c.held;
    EXPECT_FLOAT_EQ(skel::HoldToLimit(c.degrees, c.least, c.most, held), c.expected);
    EXPECT_EQ(held, c.held);
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldToLimitTest,
                         ::testing::Values(LimitCase{"within", 30, -60, 60, 30, false},
                                           LimitCase{"at the most", 60, -60, 60, 60, false},
                                           LimitCase{"at the least", -60, -60, 60, -60, false},
                                           LimitCase{"just past the most", 61, -60, 60, 60, true},
                                           LimitCase{"90 for a head", 90, -60, 60, 60, true},
                                           LimitCase{"330 is -30", 330, -60, 60, -30, false},
                                           LimitCase{"-330 is 30", -330, -60, 60, 30, false},
                                           LimitCase{"200 is nearer -60 round the turn", 200, -60, 60, -60, true},
                                           LimitCase{"170 is nearer 60", 170, -60, 60, 60, true},
                                           LimitCase{"a range above zero", 5, 10, 80, 10, true},
                                           LimitCase{"no limits: both 0", 500, 0, 0, 500, false},
                                           LimitCase{"least above most: free", 90, 60, -60, 90, false},
                                           LimitCase{"a whole turn: free", 700, -180, 180, 700, false},
                                           LimitCase{"a single angle", 45, 20, 20, 20, true}),
                         [](const ::testing::TestParamInfo<LimitCase> &info) {
                             std::string name;
                             for (const char *p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(HoldToLimit, AnAngleThatIsNoNumberIsLeftAlone) {
    bool held = true;
    EXPECT_TRUE(std::isnan(skel::HoldToLimit(std::numeric_limits<float>::quiet_NaN(), -60, 60, held)));
    EXPECT_FALSE(held);
}

// A root and one bone, id 1, selected, turning about x from -60 to 60 and freely about y.
class LimitedBoneDrag : public ::testing::Test {
protected:
    void SetUp() override {
        skeleton.root.name = "root";
        skeleton.root.id = 0;
        skeleton.bones = std::make_unique<CBone[]>(1);
        skeleton.boneCount = 1;
        CBone &bone = skeleton.bones[0];
        bone.name = "head";
        bone.id = 1;
        bone.parent = &skeleton.root;
        bone.rotMin = {-60, 0, -10};
        bone.rotMax = {60, 0, 10};
        skeleton.root.child = &bone;
        skeleton.selectedBone = 1;
    }
    // A Rotate drag step of dy pixels up (x turns) and dx pixels right (y turns).
    void Drag(int dx, int dy) {
        EditContext ctx{};
        ctx.selectionMode = scene::SelectionMode::Bones;
        ctx.previous = {500, 500};
        ctx.current = {500 + dx, 500 - dy};
        ASSERT_EQ(skeleton.DragTransform(scene::EditTool::Rotate, &ctx), 1);
    }
    CBone &Head() { return skeleton.bones[0]; }

    CSkeleton skeleton;
};

TEST_F(LimitedBoneDrag, StopsAtTheLimitAndComesBackFromIt) {
    Drag(0, 250); // 90 degrees about x
    EXPECT_FLOAT_EQ(Head().rot.x, 60.0f);
    Drag(0, 250);
    EXPECT_FLOAT_EQ(Head().rot.x, 60.0f);
    Drag(0, -50); // 18 back
    EXPECT_NEAR(Head().rot.x, 42.0f, 1e-4f);
    Drag(0, -500); // 180 back: the nearer limit is -60
    EXPECT_FLOAT_EQ(Head().rot.x, -60.0f);
}

TEST_F(LimitedBoneDrag, AFreeAxisTurnsOnAndTheUndraggedAxisKeepsItsAngle) {
    Head().rot.z = 45; // beyond its own limits, as a bones file may give it
    Drag(1000, 0);     // 360 about y, which has no limits
    EXPECT_NEAR(Head().rot.y, 360.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Head().rot.x, 0.0f);
    EXPECT_FLOAT_EQ(Head().rot.z, 45.0f);
}

} // namespace
