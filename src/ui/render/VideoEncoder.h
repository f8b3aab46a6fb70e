// A video of rendered PNG frames, made by the ffmpeg program when it is installed.
#pragma once

#include "ui/render/RenderSettings.h"

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// The ffmpeg program on the PATH; empty when there is none.
std::string FindFfmpeg();

// "NAME.mp4" or "NAME.webm" in folder.
std::string VideoFileName(const std::string &folder, const std::string &name, VideoKind kind);

// ffmpeg's arguments (a list: no shell ever reads them) for frames first..first+count-1 of the
// files FrameFileName names, at rate frames a second, into output. MP4 is H.264 in yuv420p with
// the sides padded to even numbers, as players want; WebM is VP9 and keeps the alpha.
QStringList VideoArguments(VideoKind kind, const std::string &folder, const std::string &name, std::int32_t first,
                           std::int32_t count, std::int32_t rate, const std::string &output);

struct VideoOutcome {
    bool ok = false;
    std::string message; // on failure: what happened, with ffmpeg's own output
};

// Runs program with the arguments into a file of its own, then puts the video in place through
// the program's file writer (never over one of inputs).
VideoOutcome MakeVideo(const std::string &program, VideoKind kind, const std::string &folder, const std::string &name,
                       std::int32_t first, std::int32_t count, std::int32_t rate,
                       const std::vector<std::string> &inputs);

} // namespace render
