// The glTF animations made of the runs: each run's key and frame ranges, the next key for in-betweens at its end.
#include "export/GltfClips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Segment {
    const char *name;
    std::int32_t hold;
    std::int32_t steps;
    const char *run;
};

anim::CAnimation Make(const std::vector<Segment> &segments, bool loop) {
    anim::CAnimation animation;
    animation.keyframes.clear();
    for (const Segment &segment : segments) {
        anim::Keyframe keyframe;
        keyframe.name = segment.name;
        keyframe.hold = segment.hold;
        keyframe.steps = segment.steps;
        keyframe.run = segment.run;
        animation.keyframes.push_back(keyframe);
    }
    animation.loop = loop;
    animation.rate = 10;
    return animation;
}

struct ClipCase {
    const char *name;
    std::vector<Segment> segments;
    bool loop;
    std::vector<GltfClip> clips;
};

class GltfClips : public testing::TestWithParam<ClipCase> {};

TEST_P(GltfClips, TakeTheirRunsKeysAndFrames) {
    const ClipCase &c = GetParam();
    const anim::CAnimation animation = Make(c.segments, c.loop);
    const std::vector<GltfClip> clips = PlanGltfClips(animation, PlanGltfTimeline(animation));
    ASSERT_EQ(clips.size(), c.clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE("clip " + std::to_string(i));
        EXPECT_EQ(clips[i].name, c.clips[i].name);
        EXPECT_EQ(clips[i].keyBegin, c.clips[i].keyBegin);
        EXPECT_EQ(clips[i].keyEnd, c.clips[i].keyEnd);
        EXPECT_EQ(clips[i].frameBegin, c.clips[i].frameBegin);
        EXPECT_EQ(clips[i].frameEnd, c.clips[i].frameEnd);
        EXPECT_DOUBLE_EQ(clips[i].startTime, c.clips[i].startTime);
    }
}

// Frames 0-2 (idle and its in-betweens), 3-6 (wave, its hold, in-betweens), 7 (nod); keys on
// frames 0, 3, 4 (the hold's end) and 7.
const std::vector<Segment> kThreeRuns = {{"idle", 0, 2, ""}, {"wave1", 1, 2, "wave"}, {"nod1", 0, 0, "nod"}};
// Looping: frames 0-2 walk, 3-5 run, then the return to walk's pose at 0.6 s (the third key and the seventh frame).
const std::vector<Segment> kLooping = {{"walk1", 0, 2, "walk"}, {"run1", 0, 2, "run"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfClips,
    testing::Values(ClipCase{"NoRunsNoClips", {{"a", 0, 3, ""}, {"b", 0, 0, ""}}, false, {}},
                    ClipCase{"OneRunFromTheStartIsTheWhole",
                             {{"a", 0, 3, "stand"}, {"b", 0, 0, ""}},
                             false,
                             {{"stand", 0, 2, 0, 5, 0.0}}},
                    ClipCase{"FramesBeforeTheFirstRunAreTheirOwnAndInBetweensTakeTheNextKey",
                             kThreeRuns,
                             false,
                             {{"idle", 0, 2, 0, 3, 0.0}, {"wave", 1, 4, 3, 7, 0.3}, {"nod", 3, 4, 7, 8, 0.7}}},
                    ClipCase{"TheLastRunTakesTheLoopsReturn",
                             kLooping,
                             true,
                             {{"walk", 0, 2, 0, 3, 0.0}, {"run", 1, 3, 3, 7, 0.3}}}),
    [](const testing::TestParamInfo<ClipCase> &info) { return info.param.name; });

} // namespace
