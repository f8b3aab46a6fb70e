// Debian's assimp test models: the import keeps every triangle and vertex assimp itself reads.
#include "import/AssimpImport.h"
#include "import/ImportRunner.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The models have to be installed here; a missing one fails its test and is not skipped.
const std::string kModels = "/usr/share/assimp/models/";

// The models no one here wrote, of the formats the editor lists first (Debian ships no MD3).
const char *const kChosenModels[] = {
    "OBJ/box.obj",
    "OBJ/box_longline.obj",
    "OBJ/box_mat_with_spaces.obj",
    "OBJ/box_without_lineending.obj",
    "OBJ/concave_polygon.obj",
    "OBJ/cube_mtllib_after_g.obj",
    "OBJ/cube_usemtl.obj",
    "OBJ/cube_with_vertexcolors.obj",
    "OBJ/cube_with_vertexcolors_uni.obj",
    "OBJ/empty_mat.obj",
    "OBJ/multiple_spaces.obj",
    "OBJ/number_formats.obj",
    "OBJ/regr01.obj",
    "OBJ/regr_3429812.obj",
    "OBJ/space_in_material_name.obj",
    "OBJ/spider.obj",
    "OBJ/testmixed.obj",
    "OBJ/WusonOBJ.obj",
    "glTF2/BoxTextured-glTF/BoxTextured.gltf",
    "glTF2/BoxTextured-glTF-Binary/BoxTextured.glb",
    "glTF2/BoxTextured-glTF-Embedded/BoxTextured.gltf",
    "glTF2/BoxTextured-glTF-pbrSpecularGlossiness/BoxTextured.gltf",
    "glTF2/BoxTexcoords-glTF/boxTexcoords.gltf",
    "glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb",
    "glTF2/BoxBadNormals-glTF-Binary/BoxBadNormals.glb",
    "glTF2/ClearCoat-glTF/ClearCoatTest.gltf",
    "glTF2/IncorrectVertexArrays/Cube.gltf",
    "glTF2/IndexOutOfRange/IndexOutOfRange.gltf",
    "glTF2/cameras/Cameras.gltf",
    "glTF2/simple_skin/simple_skin.gltf",
    "glTF2/textureTransform/TextureTransformTest.gltf",
    "glTF2/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_04.gltf",
    "glTF2/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_06.gltf",
    "glTF2/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_13.gltf",
    "glTF2/glTF-Sample-Models/AnimatedMorphCube-glTF/AnimatedMorphCube.gltf",
    "MD5/SimpleCube.md5mesh",
    "IQM/mrfixit.iqm",
    "SMD/WusonSMD.smd",
    "SMD/holy_grailref.smd",
    "SMD/triangle.smd",
};

// Totals for a whole scene. Both sides of the comparison are brought to this form, so meshes may
// be ordered or split differently without failing the test.
struct Counts {
    std::size_t vertices = 0;
    std::size_t triangles = 0;
};

// What assimp reads with the editor's steps: every triangle mesh once per node that shows it.
void CountNode(const aiScene &scene, const aiNode &node, Counts &counts) {
    // Nodes refer to meshes by index, so a mesh shown by two nodes is counted twice, as the import
    // is expected to place it twice.
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        const aiMesh &mesh = *scene.mMeshes[node.mMeshes[i]];
        // The type field is a set of bits; a mesh with no triangle in it contributes neither
        // vertices nor triangles.
        if (!(mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
            continue;
        counts.vertices += mesh.mNumVertices;
        for (unsigned f = 0; f < mesh.mNumFaces; ++f)
            counts.triangles += mesh.mFaces[f].mNumIndices == 3 ? 1 : 0;
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i)
        CountNode(scene, *node.mChildren[i], counts);
}

Counts AssimpCounts(const std::string &path) {
    Assimp::Importer importer;
    // Tells assimp's step that sorts meshes by primitive type to drop points and lines altogether,
    // leaving only triangles to count.
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    const aiScene *scene = importer.ReadFile(path, import::AssimpImportSteps());
    Counts counts;
    // A failed read gives a null scene and so zero counts, which the caller treats as an error.
    // The scene belongs to the importer and is freed on return, so the counting has to happen
    // here.
    if (scene && scene->mRootNode)
        CountNode(*scene, *scene->mRootNode, counts);
    return counts;
}

Counts ImportedCounts(const import::ImportedScene &scene) {
    Counts counts;
    for (const import::ImportedMesh &mesh : scene.meshes) {
        counts.vertices += mesh.positions.size();
        counts.triangles += mesh.TriangleCount();
    }
    return counts;
}

class ChosenModelTest : public testing::TestWithParam<const char *> {};

TEST_P(ChosenModelTest, KeepsTheCountsAssimpReports) {
    const std::string path = kModels + GetParam();
    const Counts expected = AssimpCounts(path);
    // Without this, a model assimp cannot read would compare zero with zero and pass.
    ASSERT_GT(expected.triangles, 0u) << path << " is not read by assimp here";
    import::ImportedScene scene;
    // ImportFile returns the reason for a refusal, so an empty string means success.
    ASSERT_EQ(import::ImportFile(path, scene), "");
    const Counts imported = ImportedCounts(scene);
    EXPECT_EQ(imported.vertices, expected.vertices);
    EXPECT_EQ(imported.triangles, expected.triangles);
    for (const import::ImportedMesh &mesh : scene.meshes) {
        // Texture coordinates are stored flat, two numbers per vertex, or not at all: 24 positions
        // need 48 numbers.
        EXPECT_TRUE(mesh.texCoords.empty() || mesh.texCoords.size() == mesh.positions.size() * 2);
        // A mesh either has no image or a valid index into the scene's list. The sign is tested
        // first because the cast would turn a negative index into a huge one.
        EXPECT_TRUE(mesh.image == import::ImportedMesh::kNoImage ||
                    (mesh.image >= 0 && static_cast<std::size_t>(mesh.image) < scene.images.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(DebianTestModels, ChosenModelTest, testing::ValuesIn(kChosenModels));

TEST(AssimpImportTest, GltfBoxStandsUpInTheMd2Axes) {
    // The glTF box spans -0.5 to 0.5 m on each axis; its top (glTF y = 0.5) must be the MD2's z, in
    // the 32 units to the metre the glTF export writes.
    import::ImportedScene scene;
    ASSERT_EQ(import::ImportFile(kModels + "glTF2/BoxTextured-glTF/BoxTextured.gltf", scene), "");
    ASSERT_EQ(scene.meshes.size(), 1u);
    const import::ImportedMesh &box = scene.meshes[0];
    // Four vertices for each of the six faces instead of 8 shared corners, because every face
    // needs its own normals and texture coordinates. Two triangles per face make 12.
    EXPECT_EQ(box.positions.size(), 24u);
    EXPECT_EQ(box.TriangleCount(), 12u);
    float top = -1e9f;
    for (const Vector3 &p : box.positions)
        top = std::max(top, p.z);
    // 0.5 m times 32 units per metre.
    EXPECT_FLOAT_EQ(top, 16.0f);
    ASSERT_EQ(box.image, 0);
    // The image is referred to by the name the file gives, without the model's folder. Its bytes
    // are not loaded, which is why it is not embedded.
    EXPECT_EQ(scene.images[0].path, "CesiumLogoFlat.png");
    EXPECT_FALSE(scene.images[0].Embedded());
}

TEST(AssimpImportTest, OnlyGltfIsScaledFromMetres) {
    // box.obj spans -0.5 to 0.5 too, in no unit: it stays as the file has it.
    import::ImportedScene scene;
    ASSERT_EQ(import::ImportFile(kModels + "OBJ/box.obj", scene), "");
    float top = -1e9f;
    for (const import::ImportedMesh &mesh : scene.meshes)
        for (const Vector3 &p : mesh.positions)
            top = std::max(top, p.z);
    // With the glTF scale applied by mistake this would be 16.
    EXPECT_FLOAT_EQ(top, 0.5f);
}

TEST(AssimpImportTest, EmbeddedImageTravelsWithItsBytes) {
    import::ImportedScene scene;
    ASSERT_EQ(import::ImportFile(kModels + "glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", scene), "");
    ASSERT_EQ(scene.images.size(), 1u);
    const import::ImportedImage &image = scene.images[0];
    EXPECT_TRUE(image.Embedded());
    // Makes sure that the bytes indexed below exist. The first byte of the signature is not a
    // letter, so the check starts at the second.
    ASSERT_GT(image.data.size(), 8u);
    EXPECT_EQ(image.data[1], 'P'); // a PNG file's signature
    EXPECT_EQ(image.data[2], 'N');
}

TEST(AssimpImportTest, NodePlacementsAreApplied) {
    // The engine's parts hang from nested, moved nodes: they spread out once placed.
    import::ImportedScene scene;
    ASSERT_EQ(import::ImportFile(kModels + "glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb", scene), "");
    ASSERT_GT(scene.meshes.size(), 1u);
    float minX = 1e9f, maxX = -1e9f;
    for (const import::ImportedMesh &mesh : scene.meshes)
        for (const Vector3 &p : mesh.positions) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
    // The span is taken over all meshes together, so it measures how far the parts lie from each
    // other as well as their own size.
    EXPECT_GT(maxX - minX, 10.0f);
}

// The reason is only the start of the expected message, since the import may add details after it.
struct RefusedFile {
    const char *path;
    const char *reason;
};

class RefusedModelTest : public testing::TestWithParam<RefusedFile> {};

TEST_P(RefusedModelTest, IsRefusedWithItsReason) {
    import::ImportedScene scene;
    const std::string why = import::ImportFile(kModels + GetParam().path, scene);
    // Compares as many characters as the expected reason has. An import that succeeds gives an
    // empty string and fails here, and the full message is printed on a mismatch.
    EXPECT_EQ(why.substr(0, std::string(GetParam().reason).size()), GetParam().reason) << why;
    // A refused file must leave no partly filled scene behind, even when the fault is found after
    // assimp has read it.
    EXPECT_TRUE(scene.meshes.empty());
}

// Only the model with infinite positions gets past assimp and is turned down by the import's own
// check. Some files have near twins among the chosen models: IndexOutOfRange.gltf is accepted,
// while the one with all indices out of range is refused.
const RefusedFile kRefusedFiles[] = {
    {"invalid/empty.obj", "assimp could not read it"},
    {"invalid/empty.md5mesh", "assimp could not read it"},
    {"OBJ/testpoints.obj", "assimp could not read it"},
    {"glTF2/BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb", "a vertex position in it is not a finite number"},
    {"glTF2/IndexOutOfRange/AllIndicesOutOfRange.gltf", "assimp could not read it"},
    {"glTF2/RecursiveNodes/RecursiveNodes.gltf", "assimp could not read it"},
    {"glTF2/issue_3269/texcoord_crash.gltf", "assimp could not read it"},
    {"glTF2/wrongTypes/badArray.gltf", "assimp could not read it"},
    {"invalid/malformed.obj", "assimp could not read it"},
    {"glTF2/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_00.gltf", "assimp could not read it"},
    {"glTF2/MissingBin/BoxTextured.gltf", "assimp could not read it"},
};

INSTANTIATE_TEST_SUITE_P(DebianTestModels, RefusedModelTest, testing::ValuesIn(kRefusedFiles));

TEST(AssimpImportTest, OwnChildGivesWhatTheImportGivesInProcess) {
    const std::string path = kModels + "OBJ/spider.obj";
    import::ImportedScene direct;
    ASSERT_EQ(import::ImportFile(path, direct), "");
    // Runs the same import in a separate process. The scene has to survive the trip back, so its
    // counts and number of images are compared with the direct result.
    const import::ImportOutcome outcome =
        import::RunImport(import::OwnImportChild(MAROVEX_PROGRAM), path, import::ImportLimits(), nullptr);
    // Stops before the scene is used and prints the failure in words, so a child that could not
    // start is not reported as a mere difference in counts.
    ASSERT_TRUE(outcome.Imported()) << import::ImportFailureText(outcome, import::ImportLimits());
    const Counts a = ImportedCounts(direct), b = ImportedCounts(outcome.scene);
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.triangles, b.triangles);
    EXPECT_EQ(outcome.scene.images.size(), direct.images.size());
}

TEST(AssimpImportTest, OwnChildRefusesWithAssimpsReason) {
    const import::ImportOutcome outcome = import::RunImport(
        import::OwnImportChild(MAROVEX_PROGRAM), kModels + "invalid/empty.obj", import::ImportLimits(), nullptr);
    // A file the child turned down is kept apart from other failures of the run, and its reason
    // still arrives in the parent.
    EXPECT_EQ(outcome.failure, import::ImportFailure::Refused);
    // rfind with position 0 can match only at the very start, so this tests for a prefix and
    // allows assimp's own words after it.
    EXPECT_EQ(outcome.reason.rfind("assimp could not read it", 0), 0u) << outcome.reason;
}

} // namespace
