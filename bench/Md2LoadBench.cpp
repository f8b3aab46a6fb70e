// MD2 load of a generated model against a plain read of the same file and, when present, assimp's import.
#include "BenchNames.h"
#include "mesh/Mesh.h"
#include "samplegen/BenchmarkMd2.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifdef MAROVEX_HAVE_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/cimport.h>
#include <assimp/config.h>
#include <assimp/scene.h>
#endif

namespace {

// About 300 KB: the size of a detailed character model.
constexpr std::int32_t kLoadFrames = 200;
constexpr std::int32_t kLoadVertices = 350;

// The generated model in a folder of its own, removed at exit.
class GeneratedModel {
public:
    GeneratedModel() {
        std::string pattern = (std::filesystem::temp_directory_path() / "marovex-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        folder = pattern;
        const std::string file = folder + "/bench.md2";
        if (WriteBenchmarkMd2(file, kLoadFrames, kLoadVertices) == 1)
            path = file;
    }
    ~GeneratedModel() {
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    GeneratedModel(const GeneratedModel &) = delete;
    GeneratedModel &operator=(const GeneratedModel &) = delete;

    // Empty when the model could not be written.
    const std::string &Path() const { return path; }

private:
    std::string folder;
    std::string path;
};

const std::string &ModelPath() {
    static GeneratedModel model;
    return model.Path();
}

// False, with the figure skipped, when the model could not be written.
bool HaveModel(benchmark::State &state) {
    if (!ModelPath().empty())
        return true;
    state.SkipWithError("the benchmark model could not be written");
    return false;
}

// Counters that let the summary show what was read.
void NoteFileSize(benchmark::State &state) {
    std::error_code ignored;
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(ModelPath(), ignored)) / 1024.0;
}

void BM_Md2Load(benchmark::State &state) {
    if (!HaveModel(state))
        return;
    for (auto _ : state) {
        CMesh mesh;
        if (mesh.Load(ModelPath()) != 1) {
            state.SkipWithError("the benchmark model was refused");
            break;
        }
        benchmark::DoNotOptimize(mesh.frames);
    }
    NoteFileSize(state);
    CMesh mesh;
    mesh.Load(ModelPath());
    state.counters["frames"] = mesh.frameCount;
    state.counters["vertices"] = mesh.vertexCount;
}

// Open, size, allocate and read: what any loader pays before it parses a byte.
void BM_PlainRead(benchmark::State &state) {
    if (!HaveModel(state))
        return;
    for (auto _ : state) {
        std::FILE *file = std::fopen(ModelPath().c_str(), "rb");
        if (!file) {
            state.SkipWithError("the benchmark model cannot be opened");
            break;
        }
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size > 0 ? size : 0));
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.data());
        if (got != bytes.size()) {
            state.SkipWithError("the benchmark model was read short");
            break;
        }
    }
    NoteFileSize(state);
}

#ifdef MAROVEX_HAVE_ASSIMP
// The library's one-call import, as CMesh::Load is one call: importer set up, file read, scene built.
void BM_AssimpImport(benchmark::State &state) {
    if (!HaveModel(state))
        return;
    for (auto _ : state) {
        const aiScene *scene = aiImportFile(ModelPath().c_str(), 0);
        if (!scene) {
            state.SkipWithError(aiGetErrorString());
            break;
        }
        benchmark::DoNotOptimize(scene);
        aiReleaseImport(scene);
    }
    NoteFileSize(state);
}

// One importer for the run, as an application may keep it; each read replaces the last scene.
void BM_AssimpReuse(benchmark::State &state) {
    if (!HaveModel(state))
        return;
    Assimp::Importer importer;
    for (auto _ : state) {
        const aiScene *scene = importer.ReadFile(ModelPath(), 0);
        if (!scene) {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        benchmark::DoNotOptimize(scene);
    }
    NoteFileSize(state);
}

// assimp's MD2 import decodes one keyframe; this imports each of them once, the work CMesh::Load does.
void BM_AssimpEveryFrame(benchmark::State &state) {
    if (!HaveModel(state))
        return;
    Assimp::Importer importer;
    for (auto _ : state) {
        for (std::int32_t frame = 0; frame < kLoadFrames; ++frame) {
            importer.SetPropertyInteger(AI_CONFIG_IMPORT_MD2_KEYFRAME, frame);
            const aiScene *scene = importer.ReadFile(ModelPath(), 0);
            if (!scene) {
                state.SkipWithError(importer.GetErrorString());
                return;
            }
            benchmark::DoNotOptimize(scene);
        }
    }
    NoteFileSize(state);
}
#endif

const bool registered = [] {
    benchmark::RegisterBenchmark(benchname::kMd2Load, BM_Md2Load)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kPlainRead, BM_PlainRead)->Unit(benchmark::kMicrosecond)->UseRealTime();
#ifdef MAROVEX_HAVE_ASSIMP
    benchmark::RegisterBenchmark(benchname::kAssimpImport, BM_AssimpImport)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kAssimpReuse, BM_AssimpReuse)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kAssimpEveryFrame, BM_AssimpEveryFrame)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
#endif
    return true;
}();

} // namespace
