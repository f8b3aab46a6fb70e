// The editor's import of a large OBJ and of a rigged glTF (child process, reply, objects) against assimp's own
// ReadFile.
#include "BenchNames.h"
#include "GeneratedFile.h"
#include "doc/importer/ImportedObjects.h"
#include "import/AssimpImport.h"
#include "import/ImportRunner.h"
#include "mesh/Model.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A grid of this many vertices a side: 62,500 vertices (an object holds 65,536) and 124,000 triangles, 4 MB.
constexpr int kObjSide = 250;
// The rigged grid: 200 x 200 vertices hung on a chain of joints, each row weighted to two of them.
constexpr int kGltfSide = 200;
constexpr int kJoints = 16;

bool WriteGridObj(const std::string &path) {
    std::FILE *file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    for (int y = 0; y < kObjSide; ++y)
        for (int x = 0; x < kObjSide; ++x)
            std::fprintf(file, "v %d %d %.3f\n", x, y, 0.01 * ((x * 7 + y * 13) % 100));
    for (int y = 0; y < kObjSide; ++y)
        for (int x = 0; x < kObjSide; ++x)
            std::fprintf(file, "vt %.5f %.5f\n", double(x) / (kObjSide - 1), double(y) / (kObjSide - 1));
    for (int y = 0; y + 1 < kObjSide; ++y)
        for (int x = 0; x + 1 < kObjSide; ++x) {
            const int a = y * kObjSide + x + 1, b = a + 1, c = a + kObjSide, d = c + 1;
            std::fprintf(file, "f %d/%d %d/%d %d/%d\nf %d/%d %d/%d %d/%d\n", a, a, b, b, d, d, a, a, d, d, c, c);
        }
    return std::fclose(file) == 0;
}

template <typename T> void Append(std::vector<char> &bytes, const T &value) {
    const char *raw = reinterpret_cast<const char *>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

// A skinned grid: positions, joints, weights and indices in one buffer beside the file, the joints
// a chain of nodes one unit apart, with one animation turning each of them over two seconds.
bool WriteRiggedGltf(const std::string &path) {
    const int vertices = kGltfSide * kGltfSide;
    std::vector<char> bin;
    for (int y = 0; y < kGltfSide; ++y)
        for (int x = 0; x < kGltfSide; ++x) {
            Append(bin, float(x) * 0.05f);
            Append(bin, float(y) * float(kJoints) / kGltfSide);
            Append(bin, 0.0f);
        }
    const std::size_t jointsAt = bin.size();
    for (int y = 0; y < kGltfSide; ++y)
        for (int x = 0; x < kGltfSide; ++x) {
            const std::uint8_t joint = static_cast<std::uint8_t>(y * kJoints / kGltfSide);
            const std::uint8_t next = static_cast<std::uint8_t>(joint + 1 < kJoints ? joint + 1 : joint);
            for (std::uint8_t j : {joint, next, std::uint8_t(0), std::uint8_t(0)})
                Append(bin, j);
        }
    const std::size_t weightsAt = bin.size();
    for (int i = 0; i < vertices; ++i)
        for (float w : {0.75f, 0.25f, 0.0f, 0.0f})
            Append(bin, w);
    const std::size_t indicesAt = bin.size();
    std::size_t indexCount = 0;
    for (int y = 0; y + 1 < kGltfSide; ++y)
        for (int x = 0; x + 1 < kGltfSide; ++x) {
            const std::uint32_t a = y * kGltfSide + x, b = a + 1, c = a + kGltfSide, d = c + 1;
            for (std::uint32_t i : {a, b, d, a, d, c})
                Append(bin, i);
            indexCount += 6;
        }
    const std::size_t inverseAt = bin.size();
    for (int j = 0; j < kJoints; ++j)
        for (int k = 0; k < 16; ++k)
            Append(bin, k % 5 == 0 ? 1.0f : (k == 13 ? -float(j) : 0.0f));
    const std::size_t timesAt = bin.size();
    for (float t : {0.0f, 1.0f, 2.0f})
        Append(bin, t);
    const std::size_t turnsAt = bin.size();
    for (float turn : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.3827f, 0.9239f, 0.0f, 0.0f, 0.0f, 1.0f})
        Append(bin, turn);
    const std::string binName = path.substr(path.find_last_of('/') + 1) + ".bin";
    std::ofstream(path + ".bin", std::ios::binary).write(bin.data(), static_cast<std::streamsize>(bin.size()));

    std::string nodes = R"({"name": "grid", "mesh": 0, "skin": 0})";
    std::string jointList, channels, samplers;
    for (int j = 0; j < kJoints; ++j) {
        const int node = j + 1;
        nodes += ", {\"name\": \"joint" + std::to_string(j) + "\", \"translation\": [0, " +
                 std::string(j == 0 ? "0" : "1") + ", 0]" +
                 (j + 1 < kJoints ? ", \"children\": [" + std::to_string(node + 1) + "]" : std::string()) + "}";
        jointList += (j ? ", " : "") + std::to_string(node);
        channels += std::string(j ? ", " : "") + "{\"sampler\": " + std::to_string(j) +
                    ", \"target\": {\"node\": " + std::to_string(node) + ", \"path\": \"rotation\"}}";
        samplers += std::string(j ? ", " : "") + "{\"input\": 5, \"output\": 6}";
    }
    auto view = [](std::size_t offset, std::size_t length) {
        return "{\"buffer\": 0, \"byteOffset\": " + std::to_string(offset) +
               ", \"byteLength\": " + std::to_string(length) + "}";
    };
    const std::string json =
        "{\"asset\": {\"version\": \"2.0\"}, \"scene\": 0, \"scenes\": [{\"nodes\": [0, 1]}],\n\"nodes\": [" + nodes +
        "],\n\"skins\": [{\"joints\": [" + jointList + "], \"inverseBindMatrices\": 4, \"skeleton\": 1}]," +
        "\n\"meshes\": [{\"primitives\": [{\"attributes\": {\"POSITION\": 0, \"JOINTS_0\": 1, \"WEIGHTS_0\": 2}, "
        "\"indices\": 3}]}],\n\"animations\": [{\"name\": \"bend\", \"channels\": [" +
        channels + "], \"samplers\": [" + samplers + "]}],\n\"buffers\": [{\"uri\": \"" + binName +
        "\", \"byteLength\": " + std::to_string(bin.size()) + "}],\n\"bufferViews\": [" + view(0, jointsAt) + ", " +
        view(jointsAt, weightsAt - jointsAt) + ", " + view(weightsAt, indicesAt - weightsAt) + ", " +
        view(indicesAt, inverseAt - indicesAt) + ", " + view(inverseAt, timesAt - inverseAt) + ", " +
        view(timesAt, turnsAt - timesAt) + ", " + view(turnsAt, bin.size() - turnsAt) + "],\n\"accessors\": [" +
        "{\"bufferView\": 0, \"componentType\": 5126, \"count\": " + std::to_string(vertices) +
        ", \"type\": \"VEC3\", \"min\": [0, 0, 0], \"max\": [10, 16, 0]}, " +
        "{\"bufferView\": 1, \"componentType\": 5121, \"count\": " + std::to_string(vertices) +
        ", \"type\": \"VEC4\"}, " +
        "{\"bufferView\": 2, \"componentType\": 5126, \"count\": " + std::to_string(vertices) +
        ", \"type\": \"VEC4\"}, " +
        "{\"bufferView\": 3, \"componentType\": 5125, \"count\": " + std::to_string(indexCount) +
        ", \"type\": \"SCALAR\"}, " +
        "{\"bufferView\": 4, \"componentType\": 5126, \"count\": " + std::to_string(kJoints) +
        ", \"type\": \"MAT4\"}, " +
        "{\"bufferView\": 5, \"componentType\": 5126, \"count\": 3, \"type\": \"SCALAR\", \"min\": [0], \"max\": "
        "[2]}, " +
        "{\"bufferView\": 6, \"componentType\": 5126, \"count\": 3, \"type\": \"VEC4\"}]}\n";
    std::ofstream out(path, std::ios::binary);
    out << json;
    return static_cast<bool>(out);
}

const CGeneratedFile &LargeObj() {
    static const CGeneratedFile file("grid.obj", WriteGridObj);
    return file;
}

const CGeneratedFile &RiggedGltf() {
    static const CGeneratedFile file("rigged.gltf", WriteRiggedGltf);
    return file;
}

// The editor's whole import: the child started, its reply read and checked, the objects made.
void MeasureImport(benchmark::State &state, const CGeneratedFile &file) {
    if (!file.Have(state))
        return;
    const import::ImportChildCommand child = import::OwnImportChild(MAROVEX_PROGRAM);
    for (auto _ : state) {
        import::ImportOutcome outcome = import::RunImport(child, file.Path(), import::ImportLimits(), nullptr);
        if (!outcome.Imported()) {
            state.SkipWithError(import::ImportFailureText(outcome, import::ImportLimits()).c_str());
            break;
        }
        doc::ImportedObjects objects =
            doc::BuildImportedObjects(outcome.scene, file.Path(), doc::ImportedKind::Model, false);
        if (!objects.fault.empty()) {
            state.SkipWithError(objects.fault.c_str());
            break;
        }
        benchmark::DoNotOptimize(objects.objects.data());
    }
    file.NoteSize(state);
}

// assimp's own read of the same file with the same steps, in this process, nothing more.
void MeasureAssimpRead(benchmark::State &state, const CGeneratedFile &file) {
    if (!file.Have(state))
        return;
    for (auto _ : state) {
        Assimp::Importer importer;
        importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
        const aiScene *scene = importer.ReadFile(file.Path(), import::AssimpImportSteps());
        if (!scene) {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        benchmark::DoNotOptimize(scene);
        state.counters["vertices"] = scene->mNumMeshes ? scene->mMeshes[0]->mNumVertices : 0;
        state.counters["bones"] = scene->mNumMeshes ? scene->mMeshes[0]->mNumBones : 0;
    }
    file.NoteSize(state);
}

const bool registered = [] {
    benchmark::RegisterBenchmark(benchname::kImportLargeObj, [](benchmark::State &s) { MeasureImport(s, LargeObj()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kAssimpReadLargeObj,
                                 [](benchmark::State &s) { MeasureAssimpRead(s, LargeObj()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kImportRiggedGltf,
                                 [](benchmark::State &s) { MeasureImport(s, RiggedGltf()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kAssimpReadRiggedGltf,
                                 [](benchmark::State &s) { MeasureAssimpRead(s, RiggedGltf()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

} // namespace
