// Quake II's player frame set as runs (198 frames in 20 runs) and the keyframes that lay it out.
#pragma once

#include "anim/Keyframe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace anim {

struct PlayerRun {
    const char *name; // the run, and the base of its frame names: "stand", "pain1"
    std::int32_t frames;
    std::int32_t digits; // of the frame numbers: "stand01" takes 2, "run1" 1
};

// The twenty runs in the order engines index them.
const std::vector<PlayerRun> &PlayerRuns();
// The name of frame number (from 1) of run: "stand01", "run6", "pain104".
std::string PlayerFrameName(const PlayerRun &run, std::int32_t number);

// Two keyframes per run, both of pose: the first starts the run and has its in-betweens, the
// second is its last frame; each named by its frame ("stand01", "stand40"). With no hold and no
// loop they make the 198 frames in the template's order.
std::vector<Keyframe> PlayerTemplateKeyframes(const Keyframe &pose);

} // namespace anim
