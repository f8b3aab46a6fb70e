// One playback frame step of twenty figures (interpolate, pose, render every view) against a Render of the same frames.
#include "BenchNames.h"
#include "BenchScene.h"
#include "doc/VorpelanDoc.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"

#include <benchmark/benchmark.h>

namespace {

// The textured scene with its two keyframes; null (and the benchmark skipped) without a scene.
doc::CTimeline *AnimatedScene(benchmark::State &state) {
    CBenchScene *scene = CBenchScene::Get();
    if (!scene) {
        state.SkipWithError("no scene");
        return nullptr;
    }
    scene->UseModes(scene::SelectionMode::View, scene::RenderMode::Textured);
    MakeBenchKeyframes(scene->Document());
    return &scene->Document().timeline;
}

// Steps through the animation's frames, one a repetition, running each with what; then back to the
// first keyframe, which the other figures measure.
template <typename EachFrame> void StepThroughFrames(benchmark::State &state, EachFrame eachFrame) {
    doc::CTimeline *timeline = AnimatedScene(state);
    if (!timeline)
        return;
    std::int32_t frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % timeline->FrameCount();
        eachFrame(*timeline, frame);
    }
    state.counters["frames"] = timeline->FrameCount();
    timeline->ShowFrame(0);
}

// The tick's own work, without the timer: the next frame shown in every view of the document.
void BM_PlaybackStep(benchmark::State &state) {
    StepThroughFrames(state, [](doc::CTimeline &timeline, std::int32_t frame) { timeline.ShowFrame(frame); });
}

// Only the posing of that step: every figure interpolated and posed, its bone matrices computed.
void BM_PlaybackPose(benchmark::State &state) {
    StepThroughFrames(state, [](doc::CTimeline &timeline, std::int32_t frame) { timeline.GoToFrame(frame); });
}

// The baseline: one Render of the same frames' pictures, each posed outside the time. The posed
// figures cover more of the view than the first keyframe alone, so a Render of that would be the
// cheaper picture, not the same one.
void BM_RenderPlaybackFrames(benchmark::State &state) {
    StepThroughFrames(state, [&state](doc::CTimeline &timeline, std::int32_t frame) {
        state.PauseTiming();
        timeline.GoToFrame(frame);
        state.ResumeTiming();
        CBenchScene::Get()->View().Render();
    });
}

const bool registered = [] {
    for (auto *bench : {benchmark::RegisterBenchmark(benchname::kPlaybackStep, BM_PlaybackStep),
                        benchmark::RegisterBenchmark(benchname::kPlaybackPose, BM_PlaybackPose),
                        benchmark::RegisterBenchmark(benchname::kRenderPlaybackFrames, BM_RenderPlaybackFrames)})
        bench->Unit(benchmark::kMicrosecond)->UseRealTime();
    return true;
}();

} // namespace
