// Named runs over the frame list, each frame's name by its run or keyframe, and the player template's layout.
#include "anim/FrameRuns.h"
#include "anim/PlayerTemplate.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using anim::CAnimation;

// Checks how named runs divide the frame list, which name each frame gets, and the keyframes made
// for the player template. A table row of these specs becomes a CAnimation through Make; FrameRuns
// and FrameLabels are then compared with the expected runs and with one label per frame. An empty
// run name means that the keyframe starts no run of its own, so an earlier run goes on over it.
// The template test feeds its keyframes through the same FrameRuns, so it also depends on the run
// rules tested first.
struct KeyframeSpec {
    const char *name;
    const char *run;
    std::int32_t hold;
    std::int32_t steps;
};

// Appends straight to the list and not through InsertKeyframe, so the names in the table are used
// exactly as written.
CAnimation Make(const std::vector<KeyframeSpec> &specs, bool loop) {
    CAnimation animation;
    animation.keyframes.clear();
    for (const KeyframeSpec &spec : specs) {
        anim::Keyframe keyframe;
        keyframe.name = spec.name;
        keyframe.run = spec.run;
        keyframe.hold = spec.hold;
        keyframe.steps = spec.steps;
        animation.keyframes.push_back(keyframe);
    }
    animation.loop = loop;
    return animation;
}

// runNames and runLengths go together by index and have an entry per run, while labels has one per
// frame.
struct RunCase {
    const char *name;
    std::vector<KeyframeSpec> keyframes;
    bool loop;
    std::vector<std::string> runNames;
    std::vector<std::int32_t> runLengths;
    std::vector<std::string> labels; // one per frame, "*" before a name given by its run
};

void PrintTo(const RunCase &c, std::ostream *os) { *os << c.name; }

class Runs : public ::testing::TestWithParam<RunCase> {};

// Collects the runs and labels into plain vectors first, so that a mismatch prints the whole list
// and not just one entry.
TEST_P(Runs, LastUntilTheNextRunStarts) {
    const RunCase &c = GetParam();
    const CAnimation animation = Make(c.keyframes, c.loop);
    std::vector<std::string> names;
    std::vector<std::int32_t> lengths;
    std::int32_t covered = 0;
    for (const anim::FrameRun &run : anim::FrameRuns(animation)) {
        names.push_back(run.name);
        lengths.push_back(run.frameCount);
        // A run starts on its keyframe's own frame, not on the in-betweens that lead to it; those
        // still belong to what came before.
        EXPECT_EQ(run.firstFrame, animation.FirstFrameOf(run.keyframe)) << run.name;
        covered += run.frameCount;
    }
    EXPECT_EQ(names, c.runNames);
    EXPECT_EQ(lengths, c.runLengths);
    std::vector<std::string> labels;
    for (const anim::FrameLabel &label : anim::FrameLabels(animation))
        labels.push_back((label.run ? "*" : "") + label.name);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(static_cast<std::int32_t>(labels.size()), animation.FrameCount());
    // Less is allowed because frames before the first run belong to none: in the intro case the
    // run covers 2 of 4 frames.
    EXPECT_LE(covered, animation.FrameCount());
}

// In the second case "stand" has 1 + 2 frames from k1 and 1 + 1 from k2, which names no run, so 5;
// "run" has 1 + 1 + 1 = 3. In the last case the loop's 2 in-betweens after k2 still count for
// "walk": 2 + 3 = 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Runs,
    ::testing::Values(RunCase{"NoRunsNameFramesByKeyframe",
                              {{"a1", "", 1, 1}, {"b1", "", 0, 0}},
                              false,
                              {},
                              {},
                              {"a1", "a1", "a1", "b1"}},
                      RunCase{"ARunGoesOnOverKeyframesWithoutOne",
                              {{"k1", "stand", 0, 2}, {"k2", "", 0, 1}, {"k3", "run", 0, 1}, {"k4", "", 0, 0}},
                              false,
                              {"stand", "run"},
                              {5, 3},
                              {"*stand", "*stand", "*stand", "*stand", "*stand", "*run", "*run", "*run"}},
                      RunCase{"FramesBeforeTheFirstRunKeepTheirKeyframesNames",
                              {{"intro", "", 0, 1}, {"k2", "wave", 1, 0}},
                              false,
                              {"wave"},
                              {2},
                              {"intro", "intro", "*wave", "*wave"}},
                      RunCase{"TheLastRunTakesTheLoopsWayBack",
                              {{"k1", "walk", 0, 1}, {"k2", "", 0, 2}},
                              true,
                              {"walk"},
                              {5},
                              {"*walk", "*walk", "*walk", "*walk", "*walk"}}),
    [](const ::testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

// Quake II's player frames, in the order and with the lengths engines expect.
const std::vector<std::pair<std::string, std::int32_t>> kPlayerRuns = {
    {"stand", 40},  {"run", 6},     {"attack", 8},  {"pain1", 4},  {"pain2", 4},  {"pain3", 4},   {"jump", 6},
    {"flip", 12},   {"salute", 11}, {"taunt", 17},  {"wave", 11},  {"point", 12}, {"crstnd", 19}, {"crwalk", 6},
    {"crattak", 9}, {"crpain", 4},  {"crdeath", 5}, {"death1", 6}, {"death2", 6}, {"death3", 8},
};

// The source keyframe carries a name, a run, a hold and steps of its own. Had the template copied
// any of them instead of replacing them, the names, runs or totals below would be wrong; only the
// poses are meant to come through.
TEST(PlayerTemplate, Makes198FramesIn20RunsOfTheirLengths) {
    anim::Keyframe pose;
    pose.name = "posed";
    pose.hold = 3;
    pose.steps = 7;
    pose.run = "old";
    // 42 is just a key for the pose map; no object with that number is needed. Its z of 3 is
    // looked for in each keyframe at the end.
    pose.poses[42] = anim::ObjectPose{};
    pose.poses[42].position = {1, 2, 3};
    CAnimation animation;
    animation.keyframes = anim::PlayerTemplateKeyframes(pose);
    ASSERT_EQ(animation.KeyframeCount(), 40);
    EXPECT_EQ(animation.FrameCount(), 198);
    const std::vector<anim::FrameRun> runs = anim::FrameRuns(animation);
    // Fatal on failure, since the loop reads both lists with one index.
    ASSERT_EQ(runs.size(), kPlayerRuns.size());
    std::int32_t first = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].name, kPlayerRuns[i].first);
        EXPECT_EQ(runs[i].frameCount, kPlayerRuns[i].second) << runs[i].name;
        EXPECT_EQ(runs[i].firstFrame, first) << runs[i].name;
        // A keyframe on the run's first frame and one on its last.
        EXPECT_EQ(animation.FirstFrameOf(runs[i].keyframe), first);
        // The next keyframe is the run's second one. For "stand" it is at 0 + 40 - 1 = 39, so 38
        // in-betweens lie between the two.
        EXPECT_EQ(animation.FirstFrameOf(runs[i].keyframe + 1), first + kPlayerRuns[i].second - 1) << runs[i].name;
        first += kPlayerRuns[i].second;
    }
    // Every keyframe holds the pose and is named by its frame; none holds, nothing loops.
    EXPECT_EQ(animation.keyframes[0].name, "stand01");
    // The number is the frame's place within its run, counted from 1, not its place in the whole
    // list.
    EXPECT_EQ(animation.keyframes[1].name, "stand40");
    EXPECT_EQ(animation.keyframes[2].name, "run1");
    // Two keyframes per run put index 7 at the end of the fourth run, "pain1", whose 4th frame
    // gives "pain1" + "04". Likewise "death308" is frame 8 of "death3".
    EXPECT_EQ(animation.keyframes[7].name, "pain104");
    EXPECT_EQ(animation.keyframes[39].name, "death308");
    for (const anim::Keyframe &keyframe : animation.keyframes) {
        EXPECT_EQ(keyframe.hold, 0) << keyframe.name;
        EXPECT_EQ(keyframe.poses.at(42).position.z, 3.0f) << keyframe.name;
        EXPECT_EQ(anim::CheckKeyframeName(keyframe.name), anim::NameProblem::None) << keyframe.name;
    }
    // LoopFrames reads the last keyframe's steps even without loop, so 0 shows that the source's 7
    // was not kept there.
    EXPECT_EQ(animation.LoopFrames(), 0);
    // The table of runs is added up separately, so it is held to 198 even if the keyframes made
    // from it were right by chance.
    std::int32_t total = 0;
    for (const anim::PlayerRun &run : anim::PlayerRuns())
        total += run.frames;
    EXPECT_EQ(total, 198);
}

} // namespace
