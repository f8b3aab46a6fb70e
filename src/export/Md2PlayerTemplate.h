// Quake II's player frame list (198 frames in a fixed order) and the check of an export against it.
#pragma once

#include "anim/PlayerTemplate.h"
#include "export/Md2FrameNames.h"

#include <cstdint>
#include <string>
#include <vector>

// The player runs the animation's template lays out: their names are the bases of the frame names.
using Md2PlayerAnimation = anim::PlayerRun;

// The twenty animations in the order engines index them.
const std::vector<Md2PlayerAnimation> &Md2PlayerAnimations();
// All 198 names in order: "stand01".."stand40", "run1".."run6", ..., "death301".."death308".
std::vector<std::string> Md2PlayerFrameNames();

// A keyframe name's base under the template: a template animation by its own name ("pain1") or
// by one of its frame names ("pain103"), else the plain base (the name without trailing digits).
Md2FrameBase Md2PlayerFrameBase(const std::string &keyframeName);
// Frame names as the template numbers them.
std::vector<std::string> NamePlayerFrames(const std::vector<std::string> &keyframeNames);

struct Md2PlayerCheck {
    std::vector<std::string> missing; // template names no frame has, in template order
    std::vector<std::string> extra;   // frame names the template does not have, in frame order
    std::int32_t firstMisplaced = -1; // when nothing is missing or extra: the first frame out of order

    bool Matches() const { return missing.empty() && extra.empty() && firstMisplaced < 0; }
    // "Missing: ...", "Extra: ..." or where the order differs; empty when it matches.
    std::string Message() const;
};

Md2PlayerCheck CheckPlayerFrames(const std::vector<std::string> &frameNames);
