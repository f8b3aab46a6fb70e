// Frame-list edits that keep frame numbers: an in-between made a keyframe, and a keyframe's mark moved.
#include "anim/Retiming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using anim::CAnimation;

struct Segment {
    std::int32_t hold;
    std::int32_t steps;
};

CAnimation Make(const std::vector<Segment> &segments, bool loop) {
    CAnimation animation;
    animation.keyframes.clear();
    for (const Segment &segment : segments) {
        anim::Keyframe keyframe;
        keyframe.hold = segment.hold;
        keyframe.steps = segment.steps;
        animation.InsertKeyframe(animation.KeyframeCount() - 1, keyframe);
    }
    animation.loop = loop;
    return animation;
}

std::vector<std::int32_t> StepsOf(const CAnimation &animation) {
    std::vector<std::int32_t> steps;
    for (const anim::Keyframe &keyframe : animation.keyframes)
        steps.push_back(keyframe.steps);
    return steps;
}

std::vector<std::int32_t> FirstFrames(const CAnimation &animation) {
    std::vector<std::int32_t> frames;
    for (std::int32_t i = 0; i < animation.KeyframeCount(); ++i)
        frames.push_back(animation.FirstFrameOf(i));
    return frames;
}

struct SplitCase {
    const char *name;
    std::vector<Segment> segments;
    bool loop;
    std::int32_t frame;
    std::int32_t index;              // -1: nothing to split
    std::vector<std::int32_t> steps; // every keyframe's count after
};

void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.name; }

class SplitSegment : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSegment, EveryOtherFrameKeepsItsNumber) {
    const SplitCase &c = GetParam();
    CAnimation animation = Make(c.segments, c.loop);
    const std::int32_t length = animation.FrameCount();
    const std::vector<std::int32_t> firstsBefore = FirstFrames(animation);
    const std::vector<std::int32_t> stepsBefore = StepsOf(animation);
    anim::Keyframe inserted;
    inserted.hold = 5; // an inserted keyframe never holds: the frames after it would move
    const std::int32_t index = anim::SplitSegmentAt(animation, c.frame, inserted);
    ASSERT_EQ(index, c.index);
    EXPECT_EQ(StepsOf(animation), c.steps);
    EXPECT_EQ(animation.FrameCount(), length);
    if (index < 0) {
        EXPECT_EQ(FirstFrames(animation), firstsBefore);
        return;
    }
    // The new keyframe stands on the in-between's frame; every keyframe that was there keeps its frame.
    EXPECT_EQ(animation.FirstFrameOf(index), c.frame);
    EXPECT_EQ(animation.keyframes[static_cast<std::size_t>(index)].hold, 0);
    std::vector<std::int32_t> firstsAfter = FirstFrames(animation);
    firstsAfter.erase(firstsAfter.begin() + index);
    EXPECT_EQ(firstsAfter, firstsBefore);
    // Joined again, the animation is what it was.
    ASSERT_TRUE(anim::JoinWithSegmentBefore(animation, index));
    EXPECT_EQ(StepsOf(animation), stepsBefore);
    EXPECT_EQ(FirstFrames(animation), firstsBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitSegment,
                         ::testing::Values(
                             // Frame 17 of 20 stays frame 17 of 20: 0 and 19 are keyframes, 18 in-betweens.
                             SplitCase{"Frame17Of20", {{0, 18}, {0, 0}}, false, 16, 1, {15, 2, 0}},
                             SplitCase{"FirstInBetween", {{0, 3}, {0, 0}}, false, 1, 1, {0, 2, 0}},
                             SplitCase{"LastInBetween", {{0, 3}, {0, 0}}, false, 3, 1, {2, 0, 0}},
                             SplitCase{"AfterAHold", {{2, 3}, {0, 0}}, false, 4, 1, {1, 1, 0}},
                             SplitCase{"TheLoopsWayBack", {{0, 1}, {0, 4}}, true, 4, 2, {1, 1, 2}},
                             SplitCase{"AMiddleSegment", {{0, 1}, {1, 5}, {0, 2}}, false, 7, 2, {1, 3, 1, 2}},
                             SplitCase{"AKeyframeIsNoSplit", {{0, 3}, {0, 0}}, false, 4, -1, {3, 0}},
                             SplitCase{"AHoldIsNoSplit", {{2, 3}, {0, 0}}, false, 1, -1, {3, 0}},
                             SplitCase{"OutsideTheList", {{0, 3}, {0, 0}}, false, 9, -1, {3, 0}},
                             SplitCase{"NegativeFrame", {{0, 3}, {0, 0}}, false, -1, -1, {3, 0}}),
                         [](const ::testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(JoinSegment, TheFirstKeyframeAndKeyframesOutsideTheListCannotJoin) {
    CAnimation animation = Make({{0, 2}, {1, 3}}, false);
    EXPECT_FALSE(anim::JoinWithSegmentBefore(animation, 0));
    EXPECT_FALSE(anim::JoinWithSegmentBefore(animation, 2));
    EXPECT_EQ(animation.KeyframeCount(), 2);
    // A held keyframe joined: its own frame and its hold become in-betweens too.
    ASSERT_TRUE(anim::JoinWithSegmentBefore(animation, 1));
    EXPECT_EQ(StepsOf(animation), (std::vector<std::int32_t>{2 + 1 + 1 + 3}));
    // No more than 99 in-betweens.
    CAnimation full = Make({{0, 60}, {0, 60}, {0, 0}}, false);
    ASSERT_TRUE(anim::JoinWithSegmentBefore(full, 1));
    EXPECT_EQ(full.keyframes[0].steps, anim::kMaxSteps);
}

struct MoveCase {
    const char *name;
    std::vector<Segment> segments;
    bool loop;
    std::int32_t index;
    std::int32_t delta;
    std::int32_t applied;
    std::int32_t before; // the segment before's count after
    std::int32_t after;  // the keyframe's own count after
};

void PrintTo(const MoveCase &c, std::ostream *os) { *os << c.name; }

class MoveKeyframe : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveKeyframe, BothSidesChangeWithinTheirLimits) {
    const MoveCase &c = GetParam();
    const CAnimation animation = Make(c.segments, c.loop);
    const anim::KeyframeMove move = anim::PlanKeyframeMove(animation, c.index, c.delta);
    EXPECT_EQ(move.delta, c.applied);
    if (move.delta != 0) {
        EXPECT_EQ(move.stepsBefore, c.before);
        EXPECT_EQ(move.stepsAfter, c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveKeyframe,
    ::testing::Values(MoveCase{"Later", {{0, 4}, {0, 4}, {0, 0}}, false, 1, 2, 2, 6, 2},
                      MoveCase{"Earlier", {{0, 4}, {0, 4}, {0, 0}}, false, 1, -3, -3, 1, 7},
                      MoveCase{"NoFurtherThanTheNextKeyframe", {{0, 4}, {0, 4}, {0, 0}}, false, 1, 9, 4, 8, 0},
                      MoveCase{"NoFurtherBackThanThePrevious", {{0, 4}, {0, 4}, {0, 0}}, false, 1, -9, -4, 0, 8},
                      MoveCase{"HeldTo99", {{0, 90}, {0, 20}, {0, 0}}, false, 1, 15, 9, 99, 11},
                      MoveCase{"TheLastWithoutLoopMovesAlone", {{0, 4}, {0, 0}}, false, 1, 10, 10, 14, 0},
                      MoveCase{"TheLastWithLoopGivesItsWayBack", {{0, 4}, {0, 3}}, true, 1, 10, 3, 7, 0},
                      MoveCase{"TheFirstStays", {{0, 4}, {0, 4}}, false, 0, 2, 0, 0, 0},
                      MoveCase{"NoSuchKeyframe", {{0, 4}, {0, 4}}, false, 2, 2, 0, 0, 0}),
    [](const ::testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

} // namespace
