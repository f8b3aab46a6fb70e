// What "Configure Renderer" sets for rendered frames: size, render mode, background, anti-aliasing, video.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>
#include <string>

namespace render {

constexpr int kMinFrameSide = 16;
constexpr int kMaxFrameSide = 8192;
// Multisampling: 0 for none, else samples per pixel (the driver may give fewer).
constexpr int kMaxSamples = 16;

enum class VideoKind { None, Mp4, WebM };

struct RenderSettings {
    int width = 1280;
    int height = 720;
    scene::RenderMode mode = scene::RenderMode::Textured;
    bool transparent = false;
    std::uint32_t background = 0xFF000000u; // 0xAARRGGBB; its alpha is ignored: transparent decides
    int samples = 4;
    VideoKind video = VideoKind::None; // made from the frames when ffmpeg is there
};

// Frames of the animation, numbered from 1 as the frame files are; both ends included.
struct FrameRange {
    std::int32_t first = 1;
    std::int32_t last = 1;
};

// The file of a frame: "NAME_0007.png" in folder.
std::string FrameFileName(const std::string &folder, const std::string &name, std::int32_t frame);

// "textured", "shaded", "wireframe", "wireframeNoBack" (the names scene files give the modes);
// false for another word.
bool RenderModeFromName(const std::string &name, scene::RenderMode &mode);
const char *RenderModeName(scene::RenderMode mode);

// "640x480": false unless both sides are numbers within kMinFrameSide..kMaxFrameSide.
bool ParseFrameSize(const std::string &text, int &width, int &height);
// "5-20" or "7" (one frame): false unless 1 <= first <= last.
bool ParseFrameRange(const std::string &text, FrameRange &range);

} // namespace render
