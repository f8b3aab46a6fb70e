// Scene files: opening 20, 100 and 500 sample figures against adding them through the add commands' loads, and saving.
#include "BenchNames.h"
#include "BenchScene.h"
#include "GeneratedFile.h"

#include "doc/VorpelanDoc.h"
#include "fw/core/Messages.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

// Figures per measured scene: the bench scene's 20, and crowds of 100 and 500.
constexpr std::int32_t kCrowdSizes[] = {kBenchFigureCount, 100, 500};
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

// A document the benchmark owns and ends itself.
std::unique_ptr<CVorpelanDoc> NewDocument() {
    auto document = std::make_unique<CVorpelanDoc>();
    document->autoDelete = false;
    return document;
}

// Bytes the heap holds for the program: small blocks in the arenas plus mapped large blocks.
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Copies of the sample figure's files that only these figures use: the bench scene's figures keep
// the samples loaded, and a figure of the same files would share them instead of reading them.
struct CrowdFiles {
    std::string model, bones, skin;
};

bool CopySample(const char *name, const std::string &path) {
    std::error_code error;
    return std::filesystem::copy_file(SamplePath(name), path, std::filesystem::copy_options::overwrite_existing, error);
}

const CrowdFiles *Crowd(benchmark::State &state) {
    static const CGeneratedFile model("crowd.md2",
                                      [](const std::string &path) { return CopySample("figure.md2", path); });
    static const CGeneratedFile bones("crowd.bon",
                                      [](const std::string &path) { return CopySample("figure.bon", path); });
    static const CGeneratedFile skin("crowd.pcx",
                                     [](const std::string &path) { return CopySample("figure.pcx", path); });
    static const CrowdFiles files{model.Path(), bones.Path(), skin.Path()};
    if (!model.Have(state) || !bones.Have(state) || !skin.Have(state))
        return nullptr;
    return &files;
}

// The loads "&Objects", "&Add", "&Figure" does for one figure: model, bones, skin.
bool AddFigure(CVorpelanDoc &document, const CrowdFiles &files) {
    auto *figure = new CFigure;
    if (figure->LoadModel(files.model) != 1) {
        delete figure;
        return false;
    }
    document.objects.AddTail(figure);
    CBenchScene::Get()->View().MakeCurrent();
    return figure->skeleton.LoadBones(files.bones, figure->GetVertexCount()) == 1 &&
           figure->LoadSkin(files.skin, kBenchMaxTextureSize) == 1;
}

// A scene file of count figures of the crowd's files; written once, at first use.
const CGeneratedFile *SavedCrowd(benchmark::State &state, std::int32_t count) {
    static std::map<std::int32_t, std::unique_ptr<CGeneratedFile>> saved;
    std::unique_ptr<CGeneratedFile> &file = saved[count];
    const CrowdFiles *files = Crowd(state);
    if (!files)
        return nullptr;
    if (!file)
        file =
            std::make_unique<CGeneratedFile>("crowd-" + std::to_string(count) + ".ani", [&](const std::string &path) {
                std::unique_ptr<CVorpelanDoc> document = NewDocument();
                for (std::int32_t n = 0; n < count; ++n)
                    if (!AddFigure(*document, *files))
                        return false;
                return document->OnSaveDocument(path) == 1;
            });
    return file->Have(state) ? file.get() : nullptr;
}

// Each measured open and add starts from the same heap: what the one before built is gone and the
// freed blocks are handed back, outside the time.
void FreshHeap(std::unique_ptr<CVorpelanDoc> &document) {
    document.reset();
    malloc_trim(0);
}

// What "Open" does to the document: read and check the file, build the figures and load their
// meshes and skins. heap_MB: what the opened scene holds.
void BM_SceneOpen(benchmark::State &state, std::int32_t count) {
    const CGeneratedFile *saved = SavedCrowd(state, count);
    if (!saved)
        return;
    double heldBytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CVorpelanDoc> document = NewDocument();
        const double before = HeapBytes();
        state.ResumeTiming();
        if (document->OnOpenDocument(saved->Path()) != 1 || document->objects.GetCount() != count) {
            state.SkipWithError("the saved scene was refused");
            break;
        }
        benchmark::DoNotOptimize(document->objects.GetHead());
        state.PauseTiming();
        heldBytes = HeapBytes() - before;
        FreshHeap(document);
        state.ResumeTiming();
    }
    saved->NoteSize(state);
    state.counters["heap_MB"] = heldBytes / kBytesPerMegabyte;
}

// The loads of "&Objects", "&Add", "&Figure" for each of the same figures: model, bones, skin.
void BM_AddFigures(benchmark::State &state, std::int32_t count) {
    const CrowdFiles *files = Crowd(state);
    if (!files)
        return;
    double heldBytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CVorpelanDoc> document = NewDocument();
        const double before = HeapBytes();
        state.ResumeTiming();
        for (std::int32_t n = 0; n < count; ++n)
            if (!AddFigure(*document, *files)) {
                state.SkipWithError("the sample figure was refused");
                return;
            }
        benchmark::DoNotOptimize(document->objects.GetHead());
        state.PauseTiming();
        heldBytes = HeapBytes() - before;
        FreshHeap(document);
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = heldBytes / kBytesPerMegabyte;
}

// The bench scene's 20 figures saved as a scene file, over and over.
bool SaveBenchScene(const std::string &path) {
    CBenchScene *scene = CBenchScene::Get();
    return scene && scene->Document().OnSaveDocument(path) == 1;
}

const CGeneratedFile &SaveTarget() {
    static CGeneratedFile target("saved.ani", SaveBenchScene);
    return target;
}

void BM_SceneSave(benchmark::State &state) {
    if (!SaveTarget().Have(state))
        return;
    CVorpelanDoc &document = CBenchScene::Get()->Document();
    for (auto _ : state)
        if (document.OnSaveDocument(SaveTarget().Path()) != 1) {
            state.SkipWithError("the scene could not be saved");
            break;
        }
    SaveTarget().NoteSize(state);
}

const bool registered = [] {
    for (std::size_t i = 0; i < std::size(kCrowdSizes); ++i) {
        const std::int32_t count = kCrowdSizes[i];
        benchmark::RegisterBenchmark(benchname::kSceneOpenCrowds[i],
                                     [count](benchmark::State &state) { BM_SceneOpen(state, count); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(benchname::kAddCrowds[i],
                                     [count](benchmark::State &state) { BM_AddFigures(state, count); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark(benchname::kSceneSave, BM_SceneSave)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

} // namespace
