// Rendering 100 frames of the 20 figures to PNG files at 1280 x 720 against 100 Renders of the same frames into a view
// of that size.
#include "BenchFolder.h"
#include "BenchNames.h"
#include "BenchScene.h"
#include "OffscreenContextIdentity.h"
#include "OffscreenDeviceContext.h"
#include "doc/VorpelanDoc.h"
#include "ui/EditorView.h"
#include "ui/render/AnimationRender.h"
#include "ui/render/RenderContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;
constexpr std::int32_t kFrames = 100;

// A second view of the bench document at the frames' size, shown as the first one is; it joins
// the document only while measured, so that the other figures' renders of every view stay as they were.
class CFrameSizedView {
public:
    explicit CFrameSizedView(CVorpelanDoc &document) : document(document) {
        testsupport::NameOffscreenContexts();
        auto *dc = new COffscreenDeviceContext(kFrameWidth, kFrameHeight);
        if (!dc->IsUsable()) {
            delete dc;
            return;
        }
        document.AddView(&view);
        view.OnCreate(dc);
        view.OnSize(0, kFrameWidth, kFrameHeight);
        ShowWholeGrid(view);
        view.SetRenderMode(scene::RenderMode::Textured);
        usable = view.glView.renderingContext != nullptr;
    }
    ~CFrameSizedView() { document.RemoveView(&view); }
    CFrameSizedView(const CFrameSizedView &) = delete;
    CFrameSizedView &operator=(const CFrameSizedView &) = delete;

    bool usable = false;
    CEditorView view;

private:
    CVorpelanDoc &document;
};

// The animated bench scene; null (and the benchmark skipped) without one.
CBenchScene *AnimatedScene(benchmark::State &state) {
    CBenchScene *scene = CBenchScene::Get();
    if (!scene) {
        state.SkipWithError("no scene");
        return nullptr;
    }
    scene->UseModes(scene::SelectionMode::View, scene::RenderMode::Textured);
    MakeBenchKeyframes(scene->Document());
    return scene;
}

// Each repetition: the first 100 frames posed one by one, drawn offscreen through the view's
// camera with samples a pixel (0: none, the views' own picture), read back, encoded and written
// (worker threads) as the Render command does.
void RenderFramesToPng(benchmark::State &state, int samples) {
    CBenchScene *scene = AnimatedScene(state);
    if (!scene)
        return;
    std::string error;
    const std::unique_ptr<render::CRenderContext> context = render::MakeEglRenderContext(error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    CBenchFolder folder;
    render::RenderRequest request;
    request.folder = folder.PathOf("frames");
    request.name = "bench";
    request.range = {1, kFrames};
    request.settings.width = kFrameWidth;
    request.settings.height = kFrameHeight;
    request.settings.samples = samples;
    request.camera = scene->View().editContext;
    std::filesystem::create_directories(request.folder);
    doc::CTimeline &timeline = scene->Document().timeline;
    for (auto _ : state) {
        const render::RenderOutcome outcome =
            render::RenderAnimation(*context, timeline.Objects(), timeline.animation, request);
        if (!outcome.Ok()) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
    }
    state.counters["frames"] = kFrames;
    timeline.ShowFrame(0);
}

// The same pictures as the view draws: no multisampling.
void BM_RenderFramesToPng(benchmark::State &state) { RenderFramesToPng(state, 0); }
// With Configure Renderer's first setting, 4 x anti-aliasing: the software rasteriser shades each sample.
void BM_RenderFramesToPng4x(benchmark::State &state) { RenderFramesToPng(state, 4); }

// The baseline: the same 100 frames, each posed the same way and rendered once into a 1280 x 720 view.
void BM_RenderFramesIntoView(benchmark::State &state) {
    CBenchScene *scene = AnimatedScene(state);
    if (!scene)
        return;
    CFrameSizedView sized(scene->Document());
    if (!sized.usable) {
        state.SkipWithError("no 1280 x 720 view");
        return;
    }
    sized.view.editContext.cameraPosition = scene->View().editContext.cameraPosition;
    sized.view.editContext.cameraAngles = scene->View().editContext.cameraAngles;
    doc::CTimeline &timeline = scene->Document().timeline;
    const std::vector<CSceneObject *> objects = timeline.Objects();
    for (auto _ : state)
        for (std::int32_t frame = 0; frame < kFrames; ++frame) {
            timeline.animation.ShowFrame(frame, objects);
            sized.view.Render();
        }
    state.counters["frames"] = kFrames;
    timeline.ShowFrame(0);
}

const bool registered = [] {
    for (auto *bench : {benchmark::RegisterBenchmark(benchname::kRenderFramesToPng, BM_RenderFramesToPng),
                        benchmark::RegisterBenchmark(benchname::kRenderFramesToPng4x, BM_RenderFramesToPng4x),
                        benchmark::RegisterBenchmark(benchname::kRenderFramesIntoView, BM_RenderFramesIntoView)})
        bench->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    return true;
}();

} // namespace
