// The onion skin's ghosts: the keyframes before and after the frame shown, on keyframes, holds, in-betweens and loops.
#include "anim/OnionSkin.h"

#include <gtest/gtest.h>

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
        animation.keyframes.push_back(keyframe);
    }
    animation.loop = loop;
    return animation;
}

struct GhostCase {
    const char *name;
    std::vector<Segment> segments;
    bool loop;
    std::int32_t frame;
    std::vector<std::int32_t> ghosts;
};

class OnionSkinGhosts : public testing::TestWithParam<GhostCase> {};

TEST_P(OnionSkinGhosts, AreTheKeyframesAround) {
    const GhostCase &c = GetParam();
    const CAnimation animation = Make(c.segments, c.loop);
    EXPECT_EQ(anim::OnionSkinFrames(animation, c.frame), c.ghosts);
}

// Three keyframes: frame 0 (hold 1, 2 in-betweens), frame 4 (3 in-betweens), frame 8 (3 more when looping).
const std::vector<Segment> kThree = {{1, 2}, {0, 3}, {0, 3}};

INSTANTIATE_TEST_SUITE_P(
    Cases, OnionSkinGhosts,
    testing::Values(GhostCase{"FirstKeyframeHasOnlyTheNext", kThree, false, 0, {4}},
                    GhostCase{"ItsHoldShowsItselfAndTheNext", kThree, false, 1, {0, 4}},
                    GhostCase{"AnInBetweenShowsBothEnds", kThree, false, 3, {0, 4}},
                    GhostCase{"AMiddleKeyframeShowsBothNeighbours", kThree, false, 4, {0, 8}},
                    GhostCase{"TheLastKeyframeHasNoNextWithoutLoop", kThree, false, 8, {4}},
                    GhostCase{"TheLastKeyframeGoesRoundWithLoop", kThree, true, 8, {4, 0}},
                    GhostCase{"TheFirstKeyframeLooksBackWithLoop", kThree, true, 0, {8, 4}},
                    GhostCase{"TheLoopsInBetweensShowTheLastAndTheFirst", kThree, true, 10, {8, 0}},
                    GhostCase{"PastTheEndIsTheLastFrame", kThree, false, 50, {4}},
                    GhostCase{"OneKeyframeHasNoGhost", {{0, 5}}, false, 0, {}},
                    GhostCase{"OneKeyframeLoopingHasNoGhostOnItself", {{0, 5}}, true, 0, {}},
                    GhostCase{"OneKeyframeLoopingShowsItselfFromItsInBetweens", {{0, 5}}, true, 3, {0}},
                    GhostCase{"TwoLoopingShowTheOtherOnce", {{0, 2}, {0, 2}}, true, 0, {3}}),
    [](const testing::TestParamInfo<GhostCase> &info) { return info.param.name; });

} // namespace
