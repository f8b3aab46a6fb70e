// MD2 frame names from the animation's keyframe names: a base name and the frame's number in its run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One name per animation frame, from the name of the keyframe each frame belongs to. Consecutive
// frames whose keyframe names share a base (the name without its trailing digits: "run1", "run2"
// give "run") form a run, numbered from 1 as Quake II numbers them: "run1".."run6", and with two
// digits once a run reaches 10 frames, "stand01".."stand40". A base is cut so that every name
// keeps within the 15 bytes an MD2 frame name holds.
std::vector<std::string> NameMd2Frames(const std::vector<std::string> &keyframeNames);

// The same where a base may carry its own digit count (Quake II's "pain101".."pain104");
// baseOf gives a keyframe name's base and the digits its numbers take (0: by the run's length).
struct Md2FrameBase {
    std::string base;
    std::int32_t digits;
};
std::vector<std::string> NameMd2Frames(const std::vector<std::string> &keyframeNames,
                                       Md2FrameBase (*baseOf)(const std::string &keyframeName));
// The same from each frame's base as given (a run's name is its base as it stands).
std::vector<std::string> NameMd2FramesByBase(const std::vector<Md2FrameBase> &bases);

// The name without its trailing digits, or the name itself when nothing else is left; "frame"
// for an empty name.
std::string Md2FrameBaseName(const std::string &keyframeName);
