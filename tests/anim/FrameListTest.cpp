// The animation's frame list: counts for steps, holds and loop, where each frame stands, keyframe rules.
#include "anim/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using anim::CAnimation;
using anim::FrameKind;

// Checks how an animation's keyframes unfold into a flat list of frames, and the rules for adding,
// deleting and naming keyframes. Small builders turn tables of holds and steps into a CAnimation,
// which the tests then query in both directions: from keyframe to first frame with FirstFrameOf,
// and from frame to keyframe with Locate. The first half gives all segments one step count, the
// second gives each keyframe its own. Here the steps are set after the inserts because
// SetStepsEverywhere writes into the keyframes already in the list.
CAnimation Make(const std::vector<std::int32_t> &holds, std::int32_t steps, bool loop) {
    CAnimation animation;
    animation.keyframes.clear();
    for (std::int32_t hold : holds) {
        anim::Keyframe keyframe;
        keyframe.hold = hold;
        // Inserting after the last index appends. On the emptied list that index is -1, which puts
        // the keyframe at the front.
        animation.InsertKeyframe(animation.KeyframeCount() - 1, keyframe);
    }
    animation.SetStepsEverywhere(steps);
    animation.loop = loop;
    return animation;
}

// frames is the expected total: the keyframes, plus their holds, plus steps for each gap. There is
// one gap fewer than keyframes, or as many as keyframes with loop.
struct CountCase {
    const char *name;
    std::vector<std::int32_t> holds;
    std::int32_t steps;
    bool loop;
    std::int32_t frames;
};

// GoogleTest finds this by argument lookup and shows the case's name in its output instead of the
// struct's raw bytes.
void PrintTo(const CountCase &c, std::ostream *os) { *os << c.name; }

class FrameCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(FrameCounts, Total) {
    const CountCase &c = GetParam();
    const CAnimation animation = Make(c.holds, c.steps, c.loop);
    EXPECT_EQ(animation.FrameCount(), c.frames);
    // The last frame is located in the last keyframe's span, and nothing lies beyond it.
    EXPECT_EQ(animation.Locate(c.frames - 1).keyframe, static_cast<std::int32_t>(c.holds.size()) - 1);
    // An index one past the last keyframe is accepted and gives the total, which includes the
    // in-betweens of a loop.
    EXPECT_EQ(animation.FirstFrameOf(static_cast<std::int32_t>(c.holds.size())), c.frames);
}

// In HoldsAddTheirFrames, 3 keyframes, 3 held frames and 2 gaps of 3 steps make 12; the loop's
// third gap makes it 15. MostHoldOnTheLast shows that a hold counts on the last keyframe too: 2 +
// 99 + 1 = 102.
INSTANTIATE_TEST_SUITE_P(Cases, FrameCounts,
                         ::testing::Values(CountCase{"OneKeyframe", {0}, 0, false, 1},
                                           CountCase{"OneKeyframeHasNoInBetweensWithoutLoop", {0}, 5, false, 1},
                                           CountCase{"OneKeyframeLoopsBackToItself", {0}, 5, true, 6},
                                           CountCase{"ThreeKeyframesNoSteps", {0, 0, 0}, 0, false, 3},
                                           CountCase{"StepsBetweenEveryPair", {0, 0, 0}, 4, false, 11},
                                           CountCase{"LoopAddsStepsAfterTheLast", {0, 0, 0}, 4, true, 15},
                                           CountCase{"HoldsAddTheirFrames", {2, 0, 1}, 3, false, 12},
                                           CountCase{"HoldsAndLoop", {2, 0, 1}, 3, true, 15},
                                           CountCase{"MostSteps", {0, 0}, 99, false, 101},
                                           CountCase{"MostHoldOnTheLast", {0, 99}, 1, false, 102}),
                         [](const ::testing::TestParamInfo<CountCase> &info) { return std::string(info.param.name); });

// since counts from the keyframe's own frame and runs on through its holds into the in-betweens,
// so it does not start again at the first in-between.
struct Expected {
    FrameKind kind;
    std::int32_t keyframe;
    std::int32_t next;
    double t;
    std::int32_t since;
};

// With 2 steps the way to the next keyframe has 3 equal parts, so the in-betweens stand at 1/3 and
// 2/3 and neither repeats a keyframe's pose.
TEST(FrameList, EveryFrameOfAHeldLoopingAnimation) {
    // Keyframe 0 holds one frame, then two in-betweens to keyframe 1, then two back to 0.
    const CAnimation animation = Make({1, 0}, 2, true);
    const Expected expected[] = {
        {FrameKind::Keyframe, 0, 1, 0.0, 0},    {FrameKind::Hold, 0, 1, 0.0, 1},
        {FrameKind::Between, 0, 1, 1.0 / 3, 2}, {FrameKind::Between, 0, 1, 2.0 / 3, 3},
        {FrameKind::Keyframe, 1, 0, 0.0, 0},    {FrameKind::Between, 1, 0, 1.0 / 3, 1},
        {FrameKind::Between, 1, 0, 2.0 / 3, 2},
    };
    // A wrong total would shift the rows against the frames, so the test stops here instead of
    // reporting each row.
    ASSERT_EQ(animation.FrameCount(), 7);
    for (std::int32_t frame = 0; frame < 7; ++frame) {
        const anim::FramePlace place = animation.Locate(frame);
        const Expected &e = expected[frame];
        EXPECT_EQ(place.kind, e.kind) << "frame " << frame;
        EXPECT_EQ(place.keyframe, e.keyframe) << "frame " << frame;
        EXPECT_EQ(place.sinceKeyframe, e.since) << "frame " << frame;
        // For keyframes and holds next and t are not compared, so those columns of the table
        // promise nothing about them.
        if (e.kind == FrameKind::Between) {
            EXPECT_EQ(place.next, e.next) << "frame " << frame;
            EXPECT_DOUBLE_EQ(place.t, e.t) << "frame " << frame;
        }
    }
    // Keyframe 0 takes its own frame, 1 held frame and 2 in-betweens, so keyframe 1 starts at 4.
    EXPECT_EQ(animation.FirstFrameOf(1), 4);
}

// The list has frames 0 to 4. A number below it is taken as frame 0 and one above it as frame 4,
// both of which are keyframes here.
TEST(FrameList, FramesOutsideTheListAreHeldToIt) {
    const CAnimation animation = Make({0, 0}, 3, false);
    EXPECT_EQ(animation.Locate(-5).kind, FrameKind::Keyframe);
    EXPECT_EQ(animation.Locate(-5).keyframe, 0);
    EXPECT_EQ(animation.Locate(1000).keyframe, 1);
    EXPECT_EQ(animation.Locate(1000).kind, FrameKind::Keyframe);
}

TEST(KeyframeRules, ANewAnimationHasOneKeyframeNamedFrame1) {
    const CAnimation animation;
    // Fatal on failure, because the lines below read keyframes[0].
    ASSERT_EQ(animation.KeyframeCount(), 1);
    EXPECT_EQ(animation.keyframes[0].name, "frame1");
    EXPECT_EQ(animation.keyframes[0].hold, 0);
    EXPECT_EQ(animation.FrameCount(), 1);
    EXPECT_EQ(animation.rate, 10);
    EXPECT_FALSE(animation.loop);
    EXPECT_EQ(animation.keyframes[0].steps, 0);
}

TEST(KeyframeRules, AddInsertsAfterTheGivenOneWithTheNextFreeName) {
    CAnimation animation;
    EXPECT_EQ(animation.InsertKeyframe(0, {}), 1);
    // The second insert also goes after index 0, so it lands in front of frame2. Names follow the
    // order of creation, not the position, which is why frame3 stands in the middle.
    EXPECT_EQ(animation.InsertKeyframe(0, {}), 1); // between frame1 and frame2
    std::vector<std::string> names;
    for (const anim::Keyframe &k : animation.keyframes)
        names.push_back(k.name);
    EXPECT_EQ(names, (std::vector<std::string>{"frame1", "frame3", "frame2"}));
    // A freed number is given out again; a given name is kept.
    ASSERT_TRUE(animation.DeleteKeyframe(0));
    // The list is now frame3, frame2, so 1 is the lowest free number. The insert runs before the
    // element is looked up, so the index it returns is valid in the grown list.
    EXPECT_EQ(animation.keyframes[animation.InsertKeyframe(1, {})].name, "frame1");
    anim::Keyframe run;
    run.name = "run1";
    // -1 means before the first keyframe, and the return value is the index where the new one
    // landed.
    EXPECT_EQ(animation.InsertKeyframe(-1, run), 0);
    EXPECT_EQ(animation.keyframes[0].name, "run1");
}

// Deletion is refused in two cases, for the only keyframe and for an index outside the list, and a
// refusal leaves the list as it was.
TEST(KeyframeRules, TheLastKeyframeLeftCannotBeDeleted) {
    CAnimation animation;
    EXPECT_FALSE(animation.CanDeleteKeyframe());
    EXPECT_FALSE(animation.DeleteKeyframe(0));
    EXPECT_EQ(animation.KeyframeCount(), 1);
    animation.InsertKeyframe(0, {});
    EXPECT_TRUE(animation.CanDeleteKeyframe());
    // Two keyframes have indices 0 and 1, so 2 is the first one out of range.
    EXPECT_FALSE(animation.DeleteKeyframe(2)); // no such keyframe
    EXPECT_FALSE(animation.DeleteKeyframe(-1));
    EXPECT_TRUE(animation.DeleteKeyframe(0));
    EXPECT_EQ(animation.keyframes[0].name, "frame2");
    // One keyframe is left again, so the same index that worked a moment ago is now refused.
    EXPECT_FALSE(animation.DeleteKeyframe(0));
}

// text is a std::string and not a plain pointer so that it can carry a zero byte.
struct NameCase {
    const char *name;
    std::string text;
    anim::NameProblem problem;
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class KeyframeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyframeNames, Check) { EXPECT_EQ(anim::CheckKeyframeName(GetParam().text), GetParam().problem); }

// Fifteen and Sixteen stand on both sides of the length limit. ZeroByte passes its length of 4
// explicitly: without it the string would end at the zero and become "ru", a valid name.
INSTANTIATE_TEST_SUITE_P(Cases, KeyframeNames,
                         ::testing::Values(NameCase{"LettersAndDigits", "run1", anim::NameProblem::None},
                                           NameCase{"Underscore", "walk_cycle_2", anim::NameProblem::None},
                                           NameCase{"Fifteen", "abcdefghijklmno", anim::NameProblem::None},
                                           NameCase{"Sixteen", "abcdefghijklmnop", anim::NameProblem::TooLong},
                                           NameCase{"Empty", "", anim::NameProblem::Empty},
                                           NameCase{"Space", "run 1", anim::NameProblem::BadCharacter},
                                           NameCase{"Dash", "run-1", anim::NameProblem::BadCharacter},
                                           NameCase{"NonAscii", "l\xc3\xa4uft", anim::NameProblem::BadCharacter},
                                           NameCase{"ZeroByte", std::string("ru\0n", 4),
                                                    anim::NameProblem::BadCharacter}),
                         [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// steps counts the in-betweens after this keyframe, on the way to the next one; on the last
// keyframe they lead back to the first.
struct SegmentKeyframe {
    std::int32_t hold;
    std::int32_t steps;
};

// Sets steps on each keyframe before inserting it and does not call SetStepsEverywhere, which
// would level the counts.
CAnimation MakeSegments(const std::vector<SegmentKeyframe> &keyframes, bool loop) {
    CAnimation animation;
    animation.keyframes.clear();
    for (const SegmentKeyframe &k : keyframes) {
        anim::Keyframe keyframe;
        keyframe.hold = k.hold;
        keyframe.steps = k.steps;
        animation.InsertKeyframe(animation.KeyframeCount() - 1, keyframe);
    }
    animation.loop = loop;
    return animation;
}

// loopFrames is the last keyframe's step count and is expected even where loop is off; frames
// includes it only where loop is on.
struct SegmentCase {
    const char *name;
    std::vector<SegmentKeyframe> keyframes;
    bool loop;
    std::vector<std::int32_t> firstFrames; // of each keyframe
    std::int32_t frames;
    std::int32_t loopFrames;
};

void PrintTo(const SegmentCase &c, std::ostream *os) { *os << c.name; }

class SegmentCounts : public ::testing::TestWithParam<SegmentCase> {};

// Checks that FirstFrameOf and Locate undo each other at each keyframe, and that the spans meet
// without a gap.
TEST_P(SegmentCounts, EachKeyframeHasItsOwnInBetweens) {
    const SegmentCase &c = GetParam();
    const CAnimation animation = MakeSegments(c.keyframes, c.loop);
    EXPECT_EQ(animation.FrameCount(), c.frames);
    EXPECT_EQ(animation.LoopFrames(), c.loopFrames);
    for (std::size_t i = 0; i < c.firstFrames.size(); ++i) {
        const std::int32_t first = c.firstFrames[i];
        EXPECT_EQ(animation.FirstFrameOf(static_cast<std::int32_t>(i)), first) << "keyframe " << i;
        EXPECT_EQ(animation.Locate(first).kind, FrameKind::Keyframe) << "keyframe " << i;
        EXPECT_EQ(animation.Locate(first).keyframe, static_cast<std::int32_t>(i));
        // The frame before a keyframe belongs to the one before it.
        if (i > 0) {
            // With steps or holds this frame is the tail of the previous span; with neither, as at
            // frame 39 of StandThenRun, it is the previous keyframe itself.
            EXPECT_EQ(animation.Locate(first - 1).keyframe, static_cast<std::int32_t>(i) - 1);
        }
    }
}

// A keyframe spans 1 + hold + steps frames. In StandThenRun the starts are 0, then 1 + 38 = 39,
// then 40, then 40 + 1 + 4 = 45, and the last keyframe makes 46. In MostOfEverything each span is
// 1 + 99 + 99 = 199, so the looped total is 398.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentCounts,
    ::testing::Values(
        // A stand of 40 frames and a run of 6 in one animation.
        SegmentCase{"StandThenRun", {{0, 38}, {0, 0}, {0, 4}, {0, 0}}, false, {0, 39, 40, 45}, 46, 0},
        SegmentCase{"EachSegmentItsOwn", {{0, 1}, {0, 5}, {0, 0}}, false, {0, 2, 8}, 9, 0},
        SegmentCase{"TheLastCountsOnlyWithLoop", {{0, 2}, {0, 7}}, false, {0, 3}, 4, 7},
        SegmentCase{"LoopAddsTheLastsCountOnly", {{0, 2}, {0, 7}}, true, {0, 3}, 11, 7},
        SegmentCase{"HoldsComeBeforeTheirInBetweens", {{2, 3}, {1, 0}, {0, 4}}, false, {0, 6, 8}, 9, 4},
        SegmentCase{"HoldsAndLoop", {{2, 3}, {1, 0}, {0, 4}}, true, {0, 6, 8}, 13, 4},
        SegmentCase{"MostOfEverything", {{99, 99}, {99, 99}}, true, {0, 199}, 398, 99}),
    [](const ::testing::TestParamInfo<SegmentCase> &info) { return std::string(info.param.name); });

// The divisor is the segment's own steps plus one. Frame 2 is the single in-between of the first
// segment, 1/2; keyframe 1 stands at frame 3, so frame 5 is 2/4 and frame 6 is 3/4.
TEST(SegmentCounts, AnInBetweensPlaceIsItsStepOverItsOwnSegmentsCount) {
    const CAnimation animation = MakeSegments({{1, 1}, {0, 3}}, true);
    // Frames: k0, hold, between (1/2), k1, between 1/4, 2/4, 3/4 back to k0.
    EXPECT_DOUBLE_EQ(animation.Locate(2).t, 0.5);
    EXPECT_EQ(animation.Locate(2).next, 1);
    EXPECT_DOUBLE_EQ(animation.Locate(5).t, 0.5);
    // The last keyframe has no successor in the list, so with loop on next wraps to 0.
    EXPECT_EQ(animation.Locate(6).next, 0);
    EXPECT_DOUBLE_EQ(animation.Locate(6).t, 0.75);
}

// SetStepsEverywhere replaces the differing counts 1, 5 and 0, including the last keyframe's, but
// leaves the holds alone.
TEST(SegmentCounts, OneCountForEverySegmentAsOlderFilesHaveIt) {
    CAnimation animation = MakeSegments({{0, 1}, {2, 5}, {0, 0}}, false);
    animation.SetStepsEverywhere(4);
    for (const anim::Keyframe &keyframe : animation.keyframes)
        EXPECT_EQ(keyframe.steps, 4);
    // The terms are keyframe, in-betweens, keyframe, its 2 holds, in-betweens, keyframe. The last
    // keyframe's 4 steps are missing because loop is off.
    EXPECT_EQ(animation.FrameCount(), 1 + 4 + 1 + 2 + 4 + 1);
    // A count outside the limits is moved to the nearer one and not refused.
    animation.SetStepsEverywhere(150);
    EXPECT_EQ(animation.keyframes[0].steps, anim::kMaxSteps);
    animation.SetStepsEverywhere(-3);
    EXPECT_EQ(animation.keyframes[0].steps, anim::kMinSteps);
}

} // namespace
