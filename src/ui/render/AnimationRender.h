// The animation's frames (or a range of them) rendered offscreen to numbered PNG files.
#pragma once

#include "scene/EditContext.h"
#include "ui/render/RenderContext.h"
#include "ui/render/RenderSettings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CSceneObject;

namespace anim {
class CAnimation;
}

namespace render {

struct RenderRequest {
    std::string folder; // must exist
    std::string name;   // the files are NAME_0001.png..., numbered by the animation's frames
    FrameRange range;
    RenderSettings settings;
    EditContext camera;              // a view's camera: its position and angles
    std::vector<std::string> inputs; // files the scene reads: never written over
};

struct RenderOutcome {
    enum class Code { Done, Cancelled, Failed };
    Code code = Code::Done;
    std::string message;            // Failed: what went wrong, naming the file when a write failed
    std::vector<std::string> files; // written, in frame order
    bool Ok() const { return code == Code::Done; }
};

// Told after each frame drawn; answering false cancels (the frames written so far stay).
using RenderProgress = std::function<bool(std::int32_t framesDone, std::int32_t frameCount)>;

// The range checked against the animation: empty when it fits, else the reason.
std::string CheckFrameRange(const FrameRange &range, std::int32_t frameCount);

// Poses the objects at each frame of the range in turn and draws it with context (made current
// here; none is current afterwards); worker threads encode and write the PNG files meanwhile,
// each through the program's file writer. The objects are left in the last frame's pose: the
// caller puts them back.
RenderOutcome RenderAnimation(CRenderContext &context, const std::vector<CSceneObject *> &objects,
                              const anim::CAnimation &animation, const RenderRequest &request,
                              const RenderProgress &progress = {});

} // namespace render
