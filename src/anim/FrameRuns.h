// Named runs of frames: a keyframe may start one ("stand", "run"), and it lasts until the next one starts.
#pragma once

#include "anim/Animation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace anim {

struct FrameRun {
    std::string name;
    std::int32_t keyframe = 0;   // the keyframe that starts it
    std::int32_t firstFrame = 0; // that keyframe's frame
    std::int32_t frameCount = 0; // up to the next run's first frame, or the end
};

// The runs in frame order; the frames before the first run's start belong to none.
std::vector<FrameRun> FrameRuns(const CAnimation &animation);

// One name per frame of the list: its run's name, or where no run has begun, its keyframe's name.
struct FrameLabel {
    std::string name;
    bool run = false; // named by its run
};
std::vector<FrameLabel> FrameLabels(const CAnimation &animation);

} // namespace anim
