// Runs to glTF clips: index ranges of the timeline's keys and frames, by the frame each one stands on.
#include "export/GltfClips.h"

#include "anim/FrameRuns.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The frame number a key's time stands on (a looping animation's return counts past the last frame).
std::int64_t FramePosition(const GltfKey &key, double rate) { return std::llround(key.time * rate); }

// Indices [begin, end) of the keys standing on frames [first, end) of the animation.
void Range(const std::vector<GltfKey> &keys, double rate, std::int64_t first, std::int64_t end, std::size_t &from,
           std::size_t &to) {
    from = 0;
    while (from < keys.size() && FramePosition(keys[from], rate) < first)
        ++from;
    to = from;
    while (to < keys.size() && FramePosition(keys[to], rate) < end)
        ++to;
}

} // namespace

std::vector<GltfClip> PlanGltfClips(const anim::CAnimation &animation, const GltfTimeline &timeline) {
    const std::vector<anim::FrameRun> runs = anim::FrameRuns(animation);
    if (runs.empty() || timeline.keys.empty())
        return {};
    const double rate = animation.rate > 0 ? animation.rate : anim::kDefaultRate;
    struct Span {
        std::string name;
        std::int64_t first;
        std::int64_t end;
    };
    std::vector<Span> spans;
    if (runs.front().firstFrame > 0)
        spans.push_back({animation.keyframes.front().name, 0, runs.front().firstFrame});
    for (const anim::FrameRun &run : runs)
        spans.push_back({run.name, run.firstFrame, run.firstFrame + run.frameCount});
    // The last span runs on to the loop's return.
    spans.back().end = std::numeric_limits<std::int64_t>::max();

    std::vector<GltfClip> clips;
    for (const Span &span : spans) {
        GltfClip clip;
        clip.name = span.name;
        clip.startTime = static_cast<double>(span.first) / rate;
        Range(timeline.keys, rate, span.first, span.end, clip.keyBegin, clip.keyEnd);
        Range(timeline.frames, rate, span.first, span.end, clip.frameBegin, clip.frameEnd);
        // In-betweens at the run's end are interpolated towards the next key: it goes in too.
        const bool endsBetween = clip.keyEnd > clip.keyBegin && clip.frameEnd > clip.frameBegin &&
                                 FramePosition(timeline.frames[clip.frameEnd - 1], rate) >
                                     FramePosition(timeline.keys[clip.keyEnd - 1], rate);
        if (endsBetween && clip.keyEnd < timeline.keys.size())
            ++clip.keyEnd;
        clips.push_back(clip);
    }
    return clips;
}
