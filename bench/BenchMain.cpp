// Runs every benchmark, then prints each figure beside its baseline from the same run.
#include "BenchScene.h"
#include "RatioSummary.h"
#include "WindowDragBench.h"
#include "fw/core/HeapTuning.h"
#include "ui/EditorView.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <thread>

namespace {

// Two rasteriser threads, as on the machines the targets were set for, unless told otherwise.
constexpr const char *kDefaultRasterThreads = "2";

int CoreCount() {
    // nproc counts the cores this process may run on.
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return CPU_COUNT(&cores);
    return static_cast<int>(std::thread::hardware_concurrency());
}

std::string GLText(GLenum name) {
    const GLubyte *text = glGetString(name);
    return text ? reinterpret_cast<const char *>(text) : "unknown";
}

} // namespace

int main(int argc, char **argv) {
    // Before the first context: Mesa reads these once.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("LP_NUM_THREADS", kDefaultRasterThreads, 0);
    // The heap behaves as in the editor.
    fw::KeepFreedHeapForNextFrames();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    MachineFacts machine;
    machine.cores = CoreCount();
    machine.rasterThreads = std::getenv("LP_NUM_THREADS");
    if (CBenchScene *scene = CBenchScene::Get()) {
        scene->View().MakeCurrent();
        machine.renderer = GLText(GL_RENDERER);
        machine.version = GLText(GL_VERSION);
    }

    CRatioCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::fflush(stdout);
    PrintRatioSummary(collector, machine);
    std::fflush(stdout);
    ReleaseWindowScene();
    CBenchScene::Release();
    benchmark::Shutdown();
    return 0;
}
