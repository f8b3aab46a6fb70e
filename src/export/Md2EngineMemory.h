// How much memory engines take to load an MD2 file, against the limits they load models into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Quake II's original renderer loads a model into a hunk of 2 MiB (its load quits the game past
// it); a strict client's software renderer into 8 MiB.
constexpr std::int64_t kMd2OriginalRendererHunk = 2 * 1024 * 1024;
constexpr std::int64_t kMd2StrictClientLimit = 8 * 1024 * 1024;
// The hunk hands out memory in steps of this many bytes.
constexpr std::int64_t kMd2HunkStep = 32;

// What the file holds, as its header counts it.
struct Md2FileLayout {
    std::int64_t fileSize = 0; // the header's end offset: every section together
    std::int32_t frames = 0;
    std::int64_t frameSize = 0; // bytes of one frame
};

// The bytes the original renderer takes for the file: it copies the whole file image (header,
// skin names, texture coordinates, triangles, frames, GL commands) into its hunk, in whole steps.
std::int64_t Md2LoadSize(const Md2FileLayout &layout);

// The most frames of this layout whose load fits limit (0 when not even one does).
std::int32_t Md2FramesThatFit(const Md2FileLayout &layout, std::int64_t limit);

// One warning per engine limit the load passes, naming the limit and the frames that would fit.
std::vector<std::string> Md2MemoryWarnings(const Md2FileLayout &layout);
