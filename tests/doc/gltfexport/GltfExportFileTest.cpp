// glTF export files of the test scenes: judged by the Khronos validator, read back by assimp, and refusals.
#include "RiggedLegFixture.h"
#include "SampleFigure.h"
#include "SceneFileFixtures.h"

#include "anim/PlayerTemplate.h"
#include "doc/gltfexport/GltfExportFile.h"
#include "export/GltfWriter.h"
#include "mesh/Model.h"
#include "skeleton/Figure.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sys/wait.h>
#include <tuple>

using docfixtures::ScratchFolder;
using exporttest::SamplePath;

namespace {

// The validator's script says so when its npm package is missing.
constexpr int kValidatorMissing = 77;
// The shell's answer when node itself is missing.
constexpr int kNoSuchCommand = 127;

// The exit code stays at -1 when the command could not be started or its shell did not exit
// normally. That value matches neither skip code, so the caller's check for 0 fails instead of
// passing the run over.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};

// Runs the command through the shell and gathers standard output and standard error in one string,
// so that a skip or failure message can show whatever the command printed.
CommandResult RunCommand(const std::string &command) {
    CommandResult result;
    std::FILE *pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    // Reads until the pipe is closed, before pclose waits for the command. A command with much to
    // say would otherwise block on a full pipe or be cut off. Appending by count keeps a short
    // last chunk exact.
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        result.output.append(chunk.data(), got);
    const int status = ::pclose(pipe);
    // The exit status has a meaning only for a process that exited by itself; one ended by a
    // signal counts as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Single quotes keep the shell from splitting the text at spaces or expanding it. The text must
// not hold a single quote itself, as that would end the quoting.
std::string Quoted(const std::string &text) { return "'" + text + "'"; }

// The expected animation names are taken from the run table, in its order, so a run added there is
// expected in the export without a change here.
std::vector<std::string> PlayerRunNames() {
    std::vector<std::string> names;
    for (const anim::PlayerRun &run : anim::PlayerRuns())
        names.emplace_back(run.name);
    return names;
}

// The crate with its skin; placed away from the origin and turned, so that its node has a transform.
std::unique_ptr<CModel> Crate(const Vector3 &position, float turn) {
    auto crate = std::make_unique<CModel>();
    // LoadModel answers 1 for success. Any other answer gives a null pointer, which the callers
    // must check before using the crate.
    if (crate->LoadModel(SamplePath("model.md2")) != 1)
        return nullptr;
    crate->skinPath = SamplePath("model.pcx");
    crate->position = position;
    crate->angles[1] = turn;
    return crate;
}

// Null when the sample figure cannot be loaded; the scenes turn that into a failed make.
std::unique_ptr<CFigure> Figure() {
    auto figure = std::make_unique<CFigure>();
    return exporttest::LoadSampleFigure(*figure) ? std::move(figure) : nullptr;
}

// A model's file name without its folder and extension.
std::string RootNodeName(const CModel &model) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // kept. For example "samples/figure.md2" becomes "figure.md2" here and "figure" on the next
    // line.
    const std::string name = model.modelPath.substr(model.modelPath.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

// Vertices glTF needs for the model: one per MD2 vertex and texel pair, counted here apart from the exporter.
std::size_t CornerVertices(const CModel &model) {
    // A glTF vertex has one texture coordinate, so an MD2 vertex on a skin seam must be split. A
    // vertex used by three corners with texels (4,8), (4,8) and (90,8) gives two entries: the set
    // drops the repeated pair and keeps the seam's second one.
    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> pairs;
    for (std::int32_t n = 0; n < model.mesh.triangleCount; ++n)
        for (int c = 0; c < MeshTriangle::kCorners; ++c)
            pairs.emplace(model.mesh.triangles[n].vertex[c], model.mesh.triangles[n].texel[c].s,
                          model.mesh.triangles[n].texel[c].t);
    return pairs.size();
}

// A test scene: its objects, and the animation they are exported with.
struct ExportScene {
    // Declared first and so destroyed last: the objects are gone before the folder is.
    ScratchFolder folder; // for the files the objects are imported from
    // The order matters: the test compares the mesh at index i of the file read back with the
    // object at index i here.
    std::vector<std::unique_ptr<CModel>> owned;
    anim::CAnimation animation;
    // The pointers are borrowed from the owned objects and hold only as long as the scene does.
    std::vector<CModel *> Objects() const {
        std::vector<CModel *> out;
        for (const auto &object : owned)
            out.push_back(object.get());
        return out;
    }
};

// One row of the scene table. The make function fills an empty scene and answers false when a
// sample cannot be loaded or imported, which fails the test before anything is exported. An empty
// animations list means the file must hold no animation.
struct SceneCase {
    const char *name;
    std::function<bool(ExportScene &)> make;
    // Both switches the export setting on and tells the test to expect one morph target per MD2
    // frame after the first.
    bool morphTargets = false;
    // The glTF animations, in order: one per run, or one named after the first keyframe.
    std::vector<std::string> animations;
};

const SceneCase kScenes[] = {
    {"figure_still",
     [](ExportScene &scene) {
         scene.owned.push_back(Figure());
         return scene.owned.back() != nullptr;
     }},
    {"figure_animated",
     [](ExportScene &scene) {
         auto figure = Figure();
         if (!figure)
             return false;
         // The animation is made before the figure is moved into the scene, as the local pointer
         // is null afterwards.
         exporttest::MakeSampleAnimation(*figure, scene.animation);
         scene.owned.push_back(std::move(figure));
         return true;
     },
     false,
     {"idle1"}},
    // Frames before the first run, then two runs: an animation each.
    {"figure_runs",
     [](ExportScene &scene) {
         auto figure = Figure();
         if (!figure)
             return false;
         exporttest::MakeSampleAnimation(*figure, scene.animation);
         // These raw pointers stay good after the move below, since moving a unique_ptr leaves the
         // figure itself where it is.
         const std::vector<CSceneObject *> objects = {figure.get()};
         // Turning the head makes the pose captured into keyframe 2 differ from the one copied
         // from keyframe 0. The sample skeleton must have a bone of this name, as the result is
         // used unchecked.
         figure->skeleton.FindBoneByName("Head", &figure->skeleton.root)->rot.x += 20.0f;
         scene.animation.InsertKeyframe(1, scene.animation.KeyframeAt(0, objects));
         scene.animation.CaptureInto(2, objects);
         // Keyframe 0 gets no run, so it becomes an animation of its own, named after the keyframe
         // ("idle1"). The runs starting at keyframes 1 and 2 give "wave" and "nod".
         scene.animation.keyframes[1].run = "wave";
         scene.animation.keyframes[1].hold = 2;
         scene.animation.keyframes[2].run = "nod";
         scene.owned.push_back(std::move(figure));
         return true;
     },
     false,
     {"idle1", "wave", "nod"}},
    {"figure_player_template",
     [](ExportScene &scene) {
         auto figure = Figure();
         if (!figure)
             return false;
         const std::vector<CSceneObject *> objects = {figure.get()};
         // The figure is made known to the animation first, so that the keyframe the template is
         // built from holds its pose.
         scene.animation.AddMissingObjects(objects);
         scene.animation.keyframes = anim::PlayerTemplateKeyframes(scene.animation.KeyframeAt(0, objects));
         scene.owned.push_back(std::move(figure));
         return true;
     },
     false, PlayerRunNames()},
    {"crate",
     [](ExportScene &scene) {
         scene.owned.push_back(Crate({0.0f, 0.0f, 0.0f}, 0.0f));
         return scene.owned.back() != nullptr;
     }},
    {"three_objects",
     [](ExportScene &scene) {
         auto figure = Figure();
         if (!figure)
             return false;
         exporttest::MakeSampleAnimation(*figure, scene.animation);
         scene.owned.push_back(std::move(figure));
         // With the figure first and two crates after it, each animation must key the figure's
         // bones, its root node and two crate nodes: the bone count plus 3.
         scene.owned.push_back(Crate({20.0f, 0.0f, 8.0f}, 30.0f));
         scene.owned.push_back(Crate({-20.0f, 4.0f, 0.0f}, -45.0f));
         // The animation knows the crates as they stand.
         std::vector<CSceneObject *> all;
         for (const auto &object : scene.owned)
             all.push_back(object.get());
         scene.animation.AddMissingObjects(all);
         return std::all_of(scene.owned.begin(), scene.owned.end(), [](const auto &o) { return o != nullptr; });
     },
     false,
     {"idle1"}},
    // A figure imported from a rigged file, its bones bound to the file's bind pose, one bone
    // added in the editor, posed.
    {"imported_rig_posed",
     [](ExportScene &scene) {
         std::string why;
         std::unique_ptr<CFigure> figure = gltffixture::ImportRiggedLeg(scene.folder, why);
         if (!figure || !gltffixture::AddToeBone(*figure))
             return false;
         // Posed after the toe bone is added, so the added bone is there when the animation is
         // made.
         gltffixture::PoseRiggedLeg(*figure, scene.animation);
         scene.owned.push_back(std::move(figure));
         return true;
     },
     false,
     {"rest"}},
    // The figure's MD2 as a plain model, its 200 frames as morph targets, stepping on from each keyframe's.
    {"model_frames_as_morph_targets",
     [](ExportScene &scene) {
         auto model = std::make_unique<CModel>();
         if (model->LoadModel(SamplePath("figure.md2")) != 1)
             return false;
         model->skinPath = SamplePath("figure.pcx");
         model->followMd2Frames = true;
         const std::vector<CSceneObject *> objects = {model.get()};
         scene.animation.loop = true;
         scene.animation.AddMissingObjects(objects);
         scene.animation.SetMd2Frame(0, *model, 0);
         // The second keyframe is what makes the scene animated. It starts as a copy, and then
         // keyframe 1 is set to MD2 frame 100 while keyframe 0 stays at frame 0.
         scene.animation.InsertKeyframe(0, scene.animation.KeyframeAt(0, objects));
         scene.animation.SetMd2Frame(1, *model, 100);
         scene.animation.SetStepsEverywhere(9);
         scene.owned.push_back(std::move(model));
         return true;
     },
     true,
     {"frame1"}},
};

// Each scene and extension pair is a test of its own with its own scratch folder, so the exported
// files cannot meet.
class GltfExportFiles : public ::testing::TestWithParam<std::tuple<SceneCase, const char *>> {
protected:
    ScratchFolder folder;
};

TEST_P(GltfExportFiles, PassTheValidatorWithoutErrorOrWarningAndAssimpReadsTheCounts) {
    const SceneCase &sceneCase = std::get<0>(GetParam());
    const std::string extension = std::get<1>(GetParam());
    ExportScene scene;
    ASSERT_TRUE(sceneCase.make(scene)) << "the scene's files could not be read or imported";
    const std::string path = folder.PathOf(std::string(sceneCase.name) + extension);
    doc::GltfExportSummary summary;
    GltfExportSettings settings;
    settings.md2FramesAsMorphTargets = sceneCase.morphTargets;
    const GltfExportCheck check = doc::ExportGltfFile(scene.Objects(), scene.animation, 0, settings, path, &summary);
    ASSERT_TRUE(check.Ok()) << check.message;
    EXPECT_EQ(summary.objects, static_cast<std::int32_t>(scene.owned.size()));
    // The message after << is evaluated only when the check fails, and then there is a first note
    // to show.
    EXPECT_TRUE(summary.notes.empty()) << summary.notes.front();

    // The importer owns the scene it returns, so it must live as long as the pointer is used. The
    // flags are 0 because post-processing, such as joining equal vertices, would change the counts
    // compared below.
    Assimp::Importer importer;
    const aiScene *read = importer.ReadFile(path, 0);
    ASSERT_NE(read, nullptr) << importer.GetErrorString();
    ASSERT_EQ(read->mNumMeshes, scene.owned.size());
    std::size_t animatedNodes = 0;
    for (std::size_t i = 0; i < scene.owned.size(); ++i) {
        const CModel &object = *scene.owned[i];
        const aiMesh *mesh = read->mMeshes[i];
        EXPECT_EQ(mesh->mNumVertices, CornerVertices(object)) << "object " << i;
        EXPECT_EQ(mesh->mNumFaces, static_cast<unsigned>(object.mesh.triangleCount)) << "object " << i;
        EXPECT_TRUE(mesh->HasNormals() && mesh->HasTextureCoords(0)) << "object " << i;
        // The first frame is the mesh itself and the others are its targets: 200 frames give 199.
        EXPECT_EQ(mesh->mNumAnimMeshes, sceneCase.morphTargets ? static_cast<unsigned>(object.mesh.frameCount) - 1 : 0u)
            << "object " << i;
        const auto *figure = dynamic_cast<const CFigure *>(&object);
        // A figure's joints: its root node (named after its MD2 file), then each bone.
        std::set<std::string> boneNames;
        for (unsigned b = 0; b < mesh->mNumBones; ++b)
            boneNames.insert(mesh->mBones[b]->mName.C_Str());
        if (figure) {
            // The root node is named after the file the figure was read from.
            std::set<std::string> joints = {RootNodeName(object)};
            for (std::int32_t b = 0; b < figure->skeleton.boneCount; ++b)
                joints.insert(figure->skeleton.bones[b].name);
            // The set of names hides duplicates, so the number of joints is checked separately
            // from the names.
            EXPECT_EQ(mesh->mNumBones, static_cast<unsigned>(figure->skeleton.boneCount) + 1) << "object " << i;
            EXPECT_EQ(boneNames, joints) << "object " << i;
            animatedNodes += static_cast<std::size_t>(figure->skeleton.boneCount) + 1;
        } else {
            // A plain model has no joints; its own node is the only one that can be keyed.
            EXPECT_EQ(mesh->mNumBones, 0u);
            ++animatedNodes;
        }
    }
    // A single keyframe is a still pose, for which no animation is written.
    const bool animated = scene.animation.KeyframeCount() > 1;
    EXPECT_EQ(summary.animated, animated);
    // This has to stop the test on a mismatch, as the loop below indexes the expected names by the
    // file's animation number.
    ASSERT_EQ(read->mNumAnimations, sceneCase.animations.size());
    // Every animated node is keyed in every run.
    for (unsigned a = 0; a < read->mNumAnimations; ++a) {
        EXPECT_EQ(read->mAnimations[a]->mName.C_Str(), sceneCase.animations[a]) << "animation " << a;
        EXPECT_EQ(read->mAnimations[a]->mNumChannels, animatedNodes) << "animation " << a;
    }

    // The validator runs last, so the assimp checks above are made even where node or the npm
    // package is missing and the test ends as skipped.
    const CommandResult validated =
        RunCommand(std::string(MAROVEX_NODE) + " " + Quoted(MAROVEX_GLTF_VALIDATE_SCRIPT) + " " + Quoted(path));
    if (validated.exitCode == kValidatorMissing)
        GTEST_SKIP() << validated.output;
    if (validated.exitCode == kNoSuchCommand)
        GTEST_SKIP() << "node is not installed (scripts/install-deps.sh installs it): " << validated.output;
    EXPECT_EQ(validated.exitCode, 0) << validated.output;
}

// gtest allows only letters, digits and underscores in a test name, so the extension's dot cannot
// be used: "crate" with ".glb" becomes "crate_glb".
std::string CaseName(const ::testing::TestParamInfo<GltfExportFiles::ParamType> &info) {
    return std::string(std::get<0>(info.param).name) +
           (std::string(std::get<1>(info.param)) == ".glb" ? "_glb" : "_gltf");
}

INSTANTIATE_TEST_SUITE_P(TestScenes, GltfExportFiles,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::Values(".glb", ".gltf")),
                         CaseName);

// The letter case of the extension does not matter, and whatever does not end in the extension is
// binary, including the bare name "gltf" without a dot.
TEST(GltfExportFile, JsonForAGltfNameAndBinaryOtherwise) {
    EXPECT_EQ(GltfKindForPath("walk.gltf"), GltfFileKind::Json);
    EXPECT_EQ(GltfKindForPath("WALK.GLTF"), GltfFileKind::Json);
    EXPECT_EQ(GltfKindForPath("walk.glb"), GltfFileKind::Binary);
    EXPECT_EQ(GltfKindForPath("walk"), GltfFileKind::Binary);
    EXPECT_EQ(GltfKindForPath("gltf"), GltfFileKind::Binary);
}

TEST(GltfExportFile, RefusesWithoutObjectsOrMeshAndLeavesTheOldFileWhole) {
    ScratchFolder folder;
    // The target already exists with three known bytes, so a refusal that came only after the file
    // was opened for writing would show as lost content.
    const std::string path = folder.Write("old.glb", std::vector<std::uint8_t>{1, 2, 3});
    const anim::CAnimation animation;
    GltfExportCheck check = doc::ExportGltfFile({}, animation, 0, GltfExportSettings(), path);
    EXPECT_EQ(check.error, GltfExportError::NoObject);
    // A model that never loaded a file: there is an object this time, but no mesh in it.
    CModel empty;
    check = doc::ExportGltfFile({&empty}, animation, 0, GltfExportSettings(), path);
    EXPECT_EQ(check.error, GltfExportError::NoMesh);
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
              std::string("\x01\x02\x03"));
}

TEST(GltfExportFile, AnUnwritableFolderIsSaidAndNothingIsLeft) {
    auto crate = Crate({0.0f, 0.0f, 0.0f}, 0.0f);
    ASSERT_NE(crate, nullptr);
    const anim::CAnimation animation;
    // The crate is a valid object, so the error can come only from the writing, and the message
    // must name the path.
    const GltfExportCheck check =
        doc::ExportGltfFile({crate.get()}, animation, 0, GltfExportSettings(), "/nonexistent-folder/crate.glb");
    EXPECT_EQ(check.error, GltfExportError::WriteFailed);
    EXPECT_NE(check.message.find("/nonexistent-folder/crate.glb"), std::string::npos) << check.message;
}

TEST(GltfExportFile, TheFilesItReadsAreNeverWhatItWrites) {
    ScratchFolder folder;
    const std::string skin = folder.Write("skin.pcx", std::vector<std::uint8_t>{7, 7, 7});
    // The scene file is not reachable from the crate. It is passed as the last argument of the
    // export, whereas the skin and model paths are known from the object itself.
    const std::string scene = folder.Write("scene.ani", std::string("{}"));
    // A copy of the crate's model, so that a fault here costs no sample file.
    std::ifstream sample(SamplePath("model.md2"), std::ios::binary);
    const std::string model = folder.Write(
        "model.md2", std::string(std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>()));
    CModel copy;
    ASSERT_EQ(copy.LoadModel(model), 1);
    auto *crate = &copy;
    crate->skinPath = skin;
    const anim::CAnimation animation;
    for (const std::string &path : {skin, scene, crate->modelPath}) {
        // The bytes are read before the export and compared afterwards, since the error code alone
        // would not show that the file was left as it was.
        const std::string before = [&path] {
            std::ifstream file(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }();
        const GltfExportCheck check =
            doc::ExportGltfFile({crate}, animation, 0, GltfExportSettings(), path, nullptr, {scene});
        EXPECT_EQ(check.error, GltfExportError::WriteFailed) << path;
        std::ifstream file(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), before) << path;
    }
}

TEST(GltfExportFile, AMissingSkinIsNotedAndTheModelHasNoTexture) {
    auto crate = Crate({0.0f, 0.0f, 0.0f}, 0.0f);
    ASSERT_NE(crate, nullptr);
    // Replaces the good skin path set by Crate, so the model still loads and only the texture is
    // missing.
    crate->skinPath = "/nonexistent-folder/skin.pcx";
    EXPECT_TRUE(doc::SkinAsPng(*crate).empty());
    ScratchFolder folder;
    doc::GltfExportSummary summary;
    const anim::CAnimation animation;
    ASSERT_TRUE(
        doc::ExportGltfFile({crate.get()}, animation, 0, GltfExportSettings(), folder.PathOf("c.glb"), &summary).Ok());
    // Exactly one note is expected, and the test must stop otherwise, as the next line indexes it.
    // A missing skin is no error: the export above still has to succeed.
    ASSERT_EQ(summary.notes.size(), 1u);
    EXPECT_NE(summary.notes[0].find("/nonexistent-folder/skin.pcx"), std::string::npos) << summary.notes[0];
}

} // namespace
