// Models of one file share its mesh, skin and textures; a changed file is read anew; the last model frees them.
#include "Md2Builder.h"
#include "SkinPcx.h"

#include "OffscreenGL.h"
#include "TextureLimit.h"
#include "mesh/LoadedFiles.h"
#include "mesh/Model.h"
#include "mesh/SkinTextures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Three vertices; every coordinate of frame k is k + 1 more than the one before it.
Md2Description Mesh(int frames, std::uint8_t base) {
    Md2Description d;
    d.texCoords = {{1, 1}};
    d.triangles = {{0, 1, 2, 0, 0, 0}};
    for (int k = 0; k < frames; ++k) {
        Md2Frame f;
        const auto v = static_cast<std::uint8_t>(base + k);
        f.vertices = {{v, 0, 0}, {0, v, 0}, {0, 0, v}};
        d.frames.push_back(f);
    }
    return d;
}

void WriteFile(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

class LoadedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        ASSERT_EQ(mesh::LoadedFileCount(), 0u) << "an earlier test left files loaded";
        folder = fs::temp_directory_path() / ("marovex-loaded-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        meshPath = (folder / "crowd.md2").string();
        skinPath = (folder / "crowd.pcx").string();
        WriteFile(meshPath, Mesh(2, 10).Build());
        WriteFile(skinPath, SolidSkinPcx(8, 4, 77).Build());
    }
    void TearDown() override { fs::remove_all(folder); }

    std::unique_ptr<CModel> Loaded() {
        auto model = std::make_unique<CModel>();
        EXPECT_EQ(model->LoadModel(meshPath), 1);
        EXPECT_EQ(model->LoadSkin(skinPath, testsupport::kTestMaxTextureSize), 1);
        return model;
    }

    testsupport::OffscreenGL gl;
    fs::path folder;
    std::string meshPath, skinPath;
};

TEST_F(LoadedFilesTest, ModelsOfOneFileShareItsMeshAndSkin) {
    const std::unique_ptr<CModel> first = Loaded();
    const std::unique_ptr<CModel> second = Loaded();
    ASSERT_NE(first->mesh.Data(), nullptr);
    EXPECT_EQ(first->mesh.Data(), second->mesh.Data());
    EXPECT_EQ(first->mesh.frames, second->mesh.frames);
    EXPECT_EQ(first->mesh.triangles, second->mesh.triangles);
    ASSERT_NE(first->texturePixels, nullptr);
    EXPECT_EQ(first->texturePixels, second->texturePixels);
    EXPECT_EQ(mesh::LoadedFileCount(), 2u) << "one mesh and one skin";
    // Both show the file's frames and sizes as a lone model would.
    EXPECT_EQ(second->GetFrameCount(), 2);
    EXPECT_EQ(second->GetVertexCount(), 3);
    EXPECT_EQ(second->mesh.frames[1][0].x, 11.0f);
    EXPECT_EQ(second->skinWidth, 8);
    EXPECT_EQ(second->textureHeight, 4);
    EXPECT_EQ(second->modelPath, meshPath);
    EXPECT_EQ(second->skinPath, skinPath);
}

TEST_F(LoadedFilesTest, OneTextureServesEveryModelOfTheSkinInAContext) {
    const std::size_t before = mesh::LiveSkinTextureCount();
    const std::unique_ptr<CModel> first = Loaded();
    const std::unique_ptr<CModel> second = Loaded();
    const std::uint32_t texture = first->SkinTexture();
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(second->SkinTexture(), texture);
    EXPECT_EQ(mesh::LiveSkinTextureCount(), before + 1);
    EXPECT_EQ(second->SkinTextureContextCount(), 1u);
}

TEST_F(LoadedFilesTest, TheLastModelOfAFileFreesItsDataAndTexture) {
    const std::size_t texturesBefore = mesh::LiveSkinTextureCount();
    std::unique_ptr<CModel> first = Loaded();
    std::unique_ptr<CModel> second = Loaded();
    const GLuint texture = first->SkinTexture();
    const std::weak_ptr<const mesh::MeshData> data = first->mesh.Data();
    first.reset();
    EXPECT_FALSE(data.expired()) << "the second model still shows it";
    EXPECT_EQ(mesh::LoadedFileCount(), 2u);
    EXPECT_TRUE(glIsTexture(texture));
    second.reset();
    EXPECT_TRUE(data.expired());
    EXPECT_EQ(mesh::LoadedFileCount(), 0u);
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(mesh::LiveSkinTextureCount(), texturesBefore);
}

TEST_F(LoadedFilesTest, AModelThatReadsAnotherFileLetsGoOfTheOld) {
    std::unique_ptr<CModel> model = Loaded();
    const std::string otherPath = (folder / "other.md2").string();
    WriteFile(otherPath, Mesh(1, 50).Build());
    ASSERT_EQ(model->LoadModel(otherPath), 1);
    EXPECT_EQ(model->mesh.frames[0][0].x, 50.0f);
    EXPECT_EQ(mesh::LoadedFileCount(), 2u) << "the other mesh and the skin";
}

TEST_F(LoadedFilesTest, ARefusedFileIsNotKept) {
    const std::string badPath = (folder / "bad.md2").string();
    WriteFile(badPath, {1, 2, 3});
    CModel model;
    EXPECT_EQ(model.LoadModel(badPath), 0);
    EXPECT_EQ(model.LoadSkin(badPath, testsupport::kTestMaxTextureSize), 0);
    EXPECT_EQ(mesh::LoadedFileCount(), 0u);
}

// How a file can change under a model that keeps showing it.
struct FileChange {
    const char *name;
    std::function<void(const std::string &path)> change;
};

void SetTimeFrom(const std::string &path, const std::string &from, std::chrono::seconds later) {
    fs::last_write_time(path, fs::last_write_time(from) + later);
}

const FileChange kFileChanges[] = {
    {"OtherSize", [](const std::string &path) { WriteFile(path, Mesh(3, 30).Build()); }},
    {"SameSizeLater",
     [](const std::string &path) {
         const std::string kept = path + ".time";
         fs::copy_file(path, kept);
         WriteFile(path, Mesh(2, 30).Build());
         SetTimeFrom(path, kept, std::chrono::seconds(5));
         fs::remove(kept);
     }},
    {"AnotherFileInItsPlace",
     [](const std::string &path) {
         // Same size and same time: only the inode tells it apart.
         const std::string replacement = path + ".new";
         WriteFile(replacement, Mesh(2, 30).Build());
         fs::last_write_time(replacement, fs::last_write_time(path));
         fs::rename(replacement, path);
     }},
};

class ChangedFile : public LoadedFilesTest, public ::testing::WithParamInterface<FileChange> {};

TEST_P(ChangedFile, IsReadAgainWhileTheOldModelKeepsWhatItRead) {
    const std::unique_ptr<CModel> before = Loaded();
    GetParam().change(meshPath);
    CModel after;
    ASSERT_EQ(after.LoadModel(meshPath), 1);
    EXPECT_NE(after.mesh.Data(), before->mesh.Data());
    EXPECT_EQ(after.mesh.frames[0][0].x, 30.0f);
    EXPECT_EQ(before->mesh.frames[0][0].x, 10.0f);
    EXPECT_EQ(mesh::LoadedFileCount(), 3u) << "both states of the mesh, one skin";
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedFile, ::testing::ValuesIn(kFileChanges),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoadedFilesTest, AKeptSkinServesEveryLimitThatHoldsItAndNoOther) {
    CModel unlimited, holding, tooSmall;
    ASSERT_EQ(unlimited.LoadSkin(skinPath, CModel::kNoTextureLimit), 1);
    ASSERT_EQ(holding.LoadSkin(skinPath, 8), 1);
    EXPECT_EQ(holding.texturePixels, unlimited.texturePixels);
    EXPECT_EQ(tooSmall.ReadSkin(skinPath, 4).text, "its 8 x 4 pixels are more than a texture can hold here");
    EXPECT_EQ(tooSmall.texturePixels, nullptr);
    EXPECT_EQ(mesh::LoadedFileCount(), 1u);
}

} // namespace
