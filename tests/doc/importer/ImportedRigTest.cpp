// Rigged files become figures: the file's bone tree and weights, the bind pose drawing the file's mesh, bones that pose
// it.
#include "doc/importer/ImportedRig.h"
#include "doc/importer/ImportedObjects.h"
#include "import/AssimpImport.h"
#include "skeleton/BoneWeights.h"
#include "skeleton/Figure.h"
#include "skeleton/Matrix4Math.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

const std::string kModels = "/usr/share/assimp/models/";

// The bone names assimp gives the file's meshes, each once.
std::set<std::string> AssimpBoneNames(const std::string &path) {
    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFile(path, import::AssimpImportSteps());
    std::set<std::string> names;
    for (unsigned m = 0; scene && m < scene->mNumMeshes; ++m)
        for (unsigned b = 0; b < scene->mMeshes[m]->mNumBones; ++b)
            names.insert(scene->mMeshes[m]->mBones[b]->mName.C_Str());
    return names;
}

// The figure's vertices as its draw deforms them, its root where the import left it.
std::vector<Vector3> Drawn(CFigure &figure) {
    figure.skeleton.ComputeMatrices();
    const Vector3 *frame = figure.FrameVertices(0);
    std::vector<Vector3> base(frame, frame + figure.GetVertexCount());
    std::vector<Vector3> out(base);
    figure.Deform(figure.skeleton.root.child, base.data(), out.data());
    return out;
}

double Distance(const Vector3 &a, const Vector3 &b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The largest distance between the two, over the size of the mesh (at least 1 unit).
double RelativeGap(const std::vector<Vector3> &a, const std::vector<Vector3> &b) {
    double gap = 0.0, size = 1.0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        gap = std::max(gap, Distance(a[i], b[i]));
        size = std::max({size, std::fabs(double(b[i].x)), std::fabs(double(b[i].y)), std::fabs(double(b[i].z))});
    }
    return gap / size;
}

struct RiggedModel {
    const char *path;
    std::size_t meshes; // assimp's meshes, each a figure
};

class RiggedFileTest : public ::testing::TestWithParam<RiggedModel> {};

TEST_P(RiggedFileTest, BecomesFiguresWithTheFilesBonesWeightsAndMesh) {
    const std::string path = kModels + GetParam().path;
    import::ImportedScene scene;
    ASSERT_EQ(import::ImportFile(path, scene), "");
    ASSERT_EQ(scene.meshes.size(), GetParam().meshes);
    const std::set<std::string> names = AssimpBoneNames(path);
    ASSERT_FALSE(names.empty());
    // The model asked for; the bones make them figures all the same.
    doc::ImportedObjects built = doc::BuildImportedObjects(scene, path, doc::ImportedKind::Model, false);
    ASSERT_EQ(built.fault, "");
    ASSERT_EQ(built.objects.size(), scene.meshes.size());
    for (std::size_t m = 0; m < built.objects.size(); ++m) {
        SCOPED_TRACE(m);
        auto *figure = dynamic_cast<CFigure *>(built.objects[m].get());
        ASSERT_NE(figure, nullptr);
        const CSkeleton &skeleton = figure->skeleton;
        ASSERT_EQ(static_cast<std::size_t>(skeleton.boneCount), names.size());
        std::set<std::string> taken;
        for (std::int32_t b = 0; b < skeleton.boneCount; ++b) {
            taken.insert(skeleton.bones[b].name);
            EXPECT_TRUE(skeleton.bones[b].bound) << skeleton.bones[b].name;
        }
        EXPECT_EQ(taken, names);
        // Every vertex's weights add up to 1.
        const std::int32_t count = figure->GetVertexCount();
        for (std::int32_t v = 0; v < count; ++v) {
            double sum = 0.0;
            for (std::int32_t b = 0; b < skeleton.boneCount; ++b)
                sum += skeleton.bones[b].weights[static_cast<std::size_t>(v)];
            ASSERT_NEAR(sum, 1.0, 1e-5) << "vertex " << v;
        }
        // The bind pose is the rest pose: drawn, it is the file's mesh.
        EXPECT_LT(RelativeGap(Drawn(*figure), scene.meshes[m].positions), 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(DebianModels, RiggedFileTest,
                         ::testing::Values(RiggedModel{"glTF2/simple_skin/simple_skin.gltf", 1},
                                           RiggedModel{"MD5/SimpleCube.md5mesh", 1}, RiggedModel{"SMD/triangle.smd", 1},
                                           RiggedModel{"SMD/WusonSMD.smd", 1}, RiggedModel{"SMD/holy_grailref.smd", 1},
                                           RiggedModel{"FBX/animation_with_skeleton.fbx", 1},
                                           RiggedModel{"X/anim_test.x", 1},
                                           RiggedModel{"Collada/box_nested_animation.dae", 1},
                                           RiggedModel{"Collada/lights.dae", 1}));

// A small rig made here: two bones, the second turned a quarter about z and scaled, its
// vertices shared between them.
import::ImportedScene TwoBoneScene(){import::ImportedScene scene;
import::ImportedMesh mesh;
mesh.name = "arm";
mesh.positions = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {8, 2, 0}};
mesh.triangles = {0, 1, 3, 1, 2, 3};
// Vertex 3 has no weight in the file; vertex 1 is shared, with weights adding up to 1.5.
mesh.weights = {{0, 0, 1.0f}, {1, 0, 0.75f}, {1, 1, 0.75f}, {2, 1, 1.0f}};
scene.meshes.push_back(mesh);
import::ImportedBone upper;
upper.name = "upper";
upper.bind = TranslationMatrix({1, 2, 3});
import::ImportedBone lower;
lower.name = "lower";
lower.parent = 0;
lower.bind =
    MultiplyMatrices(MultiplyMatrices(TranslationMatrix({4, 0, 0}), RotationAboutZ(90.0f)), ScaleMatrix({2, 2, 2}));
scene.bones = {upper, lower};
return scene;
} // namespace

TEST(ImportedRigTest, BonesKeepTheTreeAndTheBindPoseRelativeToTheirParent) {
    const import::ImportedScene scene = TwoBoneScene();
    doc::ImportedObjects built = doc::BuildImportedObjects(scene, "/x/arm.gltf", doc::ImportedKind::Model, false);
    ASSERT_EQ(built.fault, "");
    auto &figure = dynamic_cast<CFigure &>(*built.objects[0]);
    CSkeleton &skeleton = figure.skeleton;
    ASSERT_EQ(skeleton.boneCount, 2);
    EXPECT_EQ(skeleton.bones[1].parent, &skeleton.bones[0]);
    EXPECT_EQ(skeleton.bones[0].parent, &skeleton.root);
    // The lower bone's values are its bind relative to the upper's: moved (3, -2, -3), a quarter
    // turn about z, scale 2.
    const CBone &lower = skeleton.bones[1];
    EXPECT_NEAR(lower.trans.x, 3.0f, 1e-5f);
    EXPECT_NEAR(lower.trans.y, -2.0f, 1e-5f);
    EXPECT_NEAR(lower.trans.z, -3.0f, 1e-5f);
    EXPECT_NEAR(lower.rot.x, 0.0f, 1e-3f);
    EXPECT_NEAR(lower.rot.y, 0.0f, 1e-3f);
    EXPECT_NEAR(lower.rot.z, 90.0f, 1e-3f);
    EXPECT_NEAR(lower.scale.x, 2.0f, 1e-5f);
    // Shared weights scaled to 1; the vertex no bone held goes to the first bone.
    EXPECT_FLOAT_EQ(skeleton.bones[0].weights[1], 0.5f);
    EXPECT_FLOAT_EQ(skeleton.bones[1].weights[1], 0.5f);
    EXPECT_FLOAT_EQ(skeleton.bones[0].weights[3], 1.0f);
    EXPECT_FLOAT_EQ(skeleton.bones[1].weights[3], 0.0f);
    EXPECT_LT(RelativeGap(Drawn(figure), scene.meshes[0].positions), 1e-6);

    // Turning the lower bone moves its own vertex about its joint, the upper bone's not at all.
    skeleton.bones[1].rot.z += 90.0f;
    const std::vector<Vector3> posed = Drawn(figure);
    EXPECT_LT(Distance(posed[0], scene.meshes[0].positions[0]), 1e-5);
    EXPECT_LT(Distance(posed[3], scene.meshes[0].positions[3]), 1e-5);
    // Vertex 2 lies 4 units along x from the lower bone's joint at (4, 0, 0); a further quarter turn
    // about z takes it to 4 units along y.
    EXPECT_LT(Distance(posed[2], {4, 4, 0}), 1e-4);
    // Vertex 1 at the joint, half on each bone, stays.
    EXPECT_LT(Distance(posed[1], scene.meshes[0].positions[1]), 1e-4);
}

TEST(ImportedRigTest, RigsPastTheFiguresLimitsAreRefusedSayingWhy) {
    import::ImportedScene scene = TwoBoneScene();
    scene.bones.resize(doc::kMaxImportedBones + 1, scene.bones[0]);
    doc::ImportedObjects built = doc::BuildImportedObjects(scene, "/x/arm.gltf", doc::ImportedKind::Model, false);
    EXPECT_EQ(built.fault, "it has 4097 bones, more than the 4,096 a figure may hold");
    EXPECT_TRUE(built.objects.empty());

    scene = TwoBoneScene();
    scene.meshes[0].positions.resize(65536, {0, 0, 0});
    scene.bones.resize(200, scene.bones[0]);
    built = doc::BuildImportedObjects(scene, "/x/arm.gltf", doc::ImportedKind::Model, false);
    EXPECT_EQ(built.fault, "its 200 bones and 65536 vertices make weight lists longer than the 8,388,608 entries a "
                           "figure may hold");
    // A mesh without weights in the same file stays a model.
    scene = TwoBoneScene();
    scene.meshes.push_back(scene.meshes[0]);
    scene.meshes[1].weights.clear();
    built = doc::BuildImportedObjects(scene, "/x/arm.gltf", doc::ImportedKind::Model, false);
    ASSERT_EQ(built.objects.size(), 2u);
    EXPECT_NE(dynamic_cast<CFigure *>(built.objects[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<CFigure *>(built.objects[1].get()), nullptr);
}

} // namespace
