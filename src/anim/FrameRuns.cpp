// Runs found from the keyframes that start them, and each frame's name by its run or keyframe.
#include "anim/FrameRuns.h"

namespace anim {

std::vector<FrameRun> FrameRuns(const CAnimation &animation) {
    std::vector<FrameRun> runs;
    const std::int32_t total = animation.FrameCount();
    std::int32_t first = 0;
    for (std::int32_t i = 0; i < animation.KeyframeCount(); first += animation.SpanOf(i), ++i) {
        const Keyframe &keyframe = animation.keyframes[static_cast<std::size_t>(i)];
        if (keyframe.run.empty())
            continue;
        if (!runs.empty())
            runs.back().frameCount = first - runs.back().firstFrame;
        runs.push_back({keyframe.run, i, first, total - first});
    }
    return runs;
}

std::vector<FrameLabel> FrameLabels(const CAnimation &animation) {
    std::vector<FrameLabel> labels;
    labels.reserve(static_cast<std::size_t>(animation.FrameCount()));
    const std::string *run = nullptr;
    for (std::int32_t i = 0; i < animation.KeyframeCount(); ++i) {
        const Keyframe &keyframe = animation.keyframes[static_cast<std::size_t>(i)];
        if (!keyframe.run.empty())
            run = &keyframe.run;
        const FrameLabel label = run ? FrameLabel{*run, true} : FrameLabel{keyframe.name, false};
        labels.insert(labels.end(), static_cast<std::size_t>(animation.SpanOf(i)), label);
    }
    return labels;
}

} // namespace anim
