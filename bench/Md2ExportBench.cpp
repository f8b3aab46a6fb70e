// MD2 export of a 200-frame animation of the sample figure against our reader loading the file.
#include "BenchFolder.h"
#include "BenchNames.h"
#include "anim/Animation.h"
#include "export/Md2ObjectExport.h"
#include "export/Md2Writer.h"
#include "mesh/Mesh.h"
#include "skeleton/Figure.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The exported file in a folder of its own, removed at exit; the figure it came from.
class ExportedSample {
public:
    ExportedSample() {
        const std::string file = folder.PathOf("export.md2");
        if (file.empty())
            return;
        const std::string samples = MAROVEX_SAMPLES_DIR;
        if (figure.LoadModel(samples + "/figure.md2") != 1 ||
            figure.skeleton.LoadBones(samples + "/figure.bon", figure.GetVertexCount()) != 1)
            return;
        figure.skinPath = samples + "/figure.pcx";
        MakeAnimation();
        frames = AnimationFrames(animation, figure);
        if (Export(file))
            path = file;
    }
    ExportedSample(const ExportedSample &) = delete;
    ExportedSample &operator=(const ExportedSample &) = delete;

    // Every frame posed, checked, encoded and written: what "Export MD2..." does but the dialogs.
    bool Export(const std::string &file) {
        return PlanMd2Export(figure, frames, Md2ExportSettings(), file, plan).Ok() && Encode(file);
    }
    // The writer's share alone: the frames as the last Export posed them, encoded and written.
    bool Encode(const std::string &file) {
        if (!EncodeMd2(plan.model, Md2BoxMode::PerFrame, bytes).Ok())
            return false;
        std::FILE *out = std::fopen(file.c_str(), "wb");
        if (!out)
            return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        return std::fclose(out) == 0 && written;
    }

    // Two keyframes, the head and an arm turned in the second, 99 in-betweens each way, looping.
    void MakeAnimation() {
        const std::vector<CSceneObject *> objects = {&figure};
        animation.loop = true;
        animation.AddMissingObjects(objects);
        animation.InsertKeyframe(0, animation.KeyframeAt(0, objects));
        animation.SetStepsEverywhere(kSteps);
        figure.skeleton.FindBoneByName("Head", &figure.skeleton.root)->rot.z += 30.0f;
        figure.skeleton.FindBoneByName("RightArm", &figure.skeleton.root)->rot.y += 45.0f;
        animation.CaptureInto(1, objects);
        animation.ShowFrame(0, objects);
    }

    const std::string &Path() const { return path; } // empty when the export failed
    std::int32_t FrameCount() const { return static_cast<std::int32_t>(frames.keyframeNames.size()); }
    std::size_t Bytes() const { return bytes.size(); }

private:
    CBenchFolder folder;
    std::string path;
    static constexpr std::int32_t kSteps = 99; // 200 frames in all
    CFigure figure;
    anim::CAnimation animation;
    Md2AnimationFrames frames;
    Md2ExportPlan plan;
    std::vector<std::uint8_t> bytes;
};

ExportedSample &Sample() {
    static ExportedSample sample;
    return sample;
}

bool HaveExport(benchmark::State &state) {
    if (!Sample().Path().empty())
        return true;
    state.SkipWithError("the sample figure could not be exported");
    return false;
}

void BM_Md2Export(benchmark::State &state) {
    if (!HaveExport(state))
        return;
    for (auto _ : state) {
        if (!Sample().Export(Sample().Path())) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.counters["frames"] = Sample().FrameCount();
    state.counters["file_kb"] = static_cast<double>(Sample().Bytes()) / 1024.0;
}

void BM_Md2EncodePosed(benchmark::State &state) {
    if (!HaveExport(state))
        return;
    for (auto _ : state) {
        if (!Sample().Encode(Sample().Path())) {
            state.SkipWithError("the encoding failed");
            break;
        }
    }
}

void BM_Md2LoadExported(benchmark::State &state) {
    if (!HaveExport(state))
        return;
    for (auto _ : state) {
        CMesh mesh;
        if (mesh.Load(Sample().Path()) != 1) {
            state.SkipWithError("our reader refused the export");
            break;
        }
        benchmark::DoNotOptimize(mesh.frames);
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark(benchname::kMd2Export, BM_Md2Export)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kMd2EncodePosed, BM_Md2EncodePosed)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kMd2LoadExported, BM_Md2LoadExported)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    return true;
}();

} // namespace
