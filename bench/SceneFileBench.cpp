// Scene files: opening 20 sample figures against adding them through the add commands' loads, and saving.
#include "BenchNames.h"
#include "BenchScene.h"
#include "GeneratedFile.h"

#include "doc/VorpelanDoc.h"
#include "fw/core/Messages.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A document the benchmark owns and ends itself.
std::unique_ptr<CVorpelanDoc> NewDocument() {
    auto document = std::make_unique<CVorpelanDoc>();
    document->autoDelete = false;
    return document;
}

// The bench scene's 20 figures saved as a scene file; written once, at first use.
bool SaveBenchScene(const std::string &path) {
    CBenchScene *scene = CBenchScene::Get();
    return scene && scene->Document().OnSaveDocument(path) == 1;
}

const CGeneratedFile &Saved() {
    static CGeneratedFile saved("figures.ani", SaveBenchScene);
    return saved;
}

// Where the save figure writes, over and over.
const CGeneratedFile &SaveTarget() {
    static CGeneratedFile target("saved.ani", SaveBenchScene);
    return target;
}

// What "Open" does to the document: read and check the file, build the figures and load their
// meshes and skins.
void BM_SceneOpen(benchmark::State &state) {
    if (!Saved().Have(state))
        return;
    for (auto _ : state) {
        std::unique_ptr<CVorpelanDoc> document = NewDocument();
        if (document->OnOpenDocument(Saved().Path()) != 1 || document->objects.GetCount() != kBenchFigureCount) {
            state.SkipWithError("the saved scene was refused");
            break;
        }
        benchmark::DoNotOptimize(document->objects.GetHead());
    }
    Saved().NoteSize(state);
}

// The loads of "&Objects", "&Add", "&Figure" for each of the same 20 figures: model, bones, skin.
void BM_AddFigures(benchmark::State &state) {
    if (!Saved().Have(state))
        return;
    CEditorView &view = CBenchScene::Get()->View();
    const std::string modelPath = SamplePath("figure.md2");
    const std::string bonesPath = SamplePath("figure.bon");
    const std::string skinPath = SamplePath("figure.pcx");
    for (auto _ : state) {
        std::unique_ptr<CVorpelanDoc> document = NewDocument();
        for (std::int32_t n = 0; n < kBenchFigureCount; ++n) {
            auto *figure = new CFigure;
            if (figure->LoadModel(modelPath) != 1) {
                delete figure;
                state.SkipWithError("the sample figure was refused");
                return;
            }
            document->objects.AddTail(figure);
            figure->skeleton.LoadBones(bonesPath, figure->GetVertexCount());
            view.MakeCurrent();
            figure->LoadSkin(skinPath, kBenchMaxTextureSize);
        }
        benchmark::DoNotOptimize(document->objects.GetHead());
    }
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
    for (auto *bench : {benchmark::RegisterBenchmark(benchname::kSceneOpen, BM_SceneOpen),
                        benchmark::RegisterBenchmark(benchname::kAddFigures, BM_AddFigures),
                        benchmark::RegisterBenchmark(benchname::kSceneSave, BM_SceneSave)})
        bench->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

} // namespace
