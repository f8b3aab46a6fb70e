// Adding an exchange-format file: its meshes become objects in one step; a failed import adds nothing.
#include "DocTestDoubles.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"
#include "SceneFileFixtures.h"
#include "ScriptedFileChooser.h"

#include "doc/VorpelanDoc.h"
#include "doc/importer/FileImport.h"
#include "doc/importer/ImportedObjects.h"
#include "doc/scenefile/SceneFile.h"
#include "mesh/Model.h"
#include "scene/EditContext.h"
#include "skeleton/Figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using docdoubles::PlainView;
using docdoubles::ScriptedFileChooser;

namespace {

// Tests importing at two levels. The ImportedObjectsTest cases hand meshes built in memory to
// BuildImportedObjects and look at the objects, image indices and refusals that come back. The
// ImportCommandTest cases run the menu commands on a document, with a scripted chooser supplying
// the paths and a recorder catching and answering the messages; several save a scene and open it
// in a second document to compare. The chooser, and any answer to a question, must be set up
// before the command runs. The model files are read from assimp's installed samples in this
// folder.
const std::string kModels = "/usr/share/assimp/models/";

// The documents here are members and locals that end with their scope, so they must not also be
// deleted by the framework, which autoDelete would allow.
class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

using import::ImportedMesh;

// A unit square in the plane z = 0 with its first corner at x, cut along the diagonal from vertex
// 0 to vertex 2. The image is an index into the scene's images, or kNoImage.
ImportedMesh Square(const char *name, float x, std::int32_t image) {
    ImportedMesh mesh;
    mesh.name = name;
    mesh.positions = {{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}};
    // One s, t pair per vertex. The last, (0.25, -3), lies outside the 0 to 1 range on purpose, to
    // show that it is neither clamped nor wrapped.
    mesh.texCoords = {0, 0, 1, 0, 1, 1, 0.25f, -3};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.image = image;
    return mesh;
}

TEST(ImportedObjectsTest, EachMeshBecomesAnObjectWithItsTexels) {
    import::ImportedScene scene;
    scene.images.resize(1);
    scene.meshes = {Square("a", 0, 0), Square("b", 5, import::ImportedMesh::kNoImage)};
    // The final false keeps the meshes apart, one object each.
    const doc::ImportedObjects built = doc::BuildImportedObjects(scene, "/x/two.obj", doc::ImportedKind::Model, false);
    ASSERT_EQ(built.fault, "");
    ASSERT_EQ(built.objects.size(), 2u);
    // Runs parallel to the objects: entry i is the image for object i.
    EXPECT_EQ(built.images, (std::vector<std::int32_t>{0, import::ImportedMesh::kNoImage}));
    const CMesh &a = built.objects[0]->mesh;
    EXPECT_EQ(a.vertexCount, 4);
    EXPECT_EQ(a.triangleCount, 2);
    EXPECT_EQ(a.frameCount, 1);
    EXPECT_EQ(a.texelScale, doc::kImportedTexelScale);
    // Corner k is the file's corner k; texels are fractions of the texture times the scale.
    EXPECT_EQ(a.triangles[1].vertex[2], 3);
    // Corner 2 of the second triangle is vertex 3, whose s of 0.25 becomes a quarter of the scale.
    EXPECT_EQ(a.triangles[1].texel[2].s, doc::kImportedTexelScale / 4);
    EXPECT_EQ(a.triangles[1].texel[2].t, -3 * doc::kImportedTexelScale);
    EXPECT_EQ(built.objects[1]->mesh.frames[0][0].x, 5.0f);
    EXPECT_EQ(built.objects[1]->modelPath, "/x/two.obj");
}

TEST(ImportedObjectsTest, OneObjectJoinsTheMeshesVerticesAfterEachOther) {
    import::ImportedScene scene;
    scene.images.resize(1);
    scene.meshes = {Square("a", 0, import::ImportedMesh::kNoImage), Square("b", 5, 0)};
    // With true the meshes become one object. The first has no image here, so the check on images
    // below shows that the search goes on to the second.
    const doc::ImportedObjects built = doc::BuildImportedObjects(scene, "two.obj", doc::ImportedKind::Figure, true);
    ASSERT_EQ(built.objects.size(), 1u);
    EXPECT_EQ(built.objects[0]->kind, scene::ObjectKind::Figure);
    const CMesh &mesh = built.objects[0]->mesh;
    EXPECT_EQ(mesh.vertexCount, 8);
    EXPECT_EQ(mesh.triangleCount, 4);
    EXPECT_EQ(mesh.triangles[2].vertex[0], 4); // the second mesh's first corner, moved past the first's vertices
    EXPECT_EQ(mesh.frames[0][4].x, 5.0f);
    EXPECT_EQ(built.images, (std::vector<std::int32_t>{0})); // the first image any of them has
}

TEST(ImportedObjectsTest, ObjectPastTheVertexLimitIsRefusedByName) {
    import::ImportedMesh big;
    big.name = "hull";
    // One vertex past the limit. The single triangle uses three of them, so it is the vertices
    // held that count, not those drawn.
    big.positions.resize(doc::kMaxImportedObjectVertices + 1, Vector3{0, 0, 0});
    big.triangles = {0, 1, 2};
    import::ImportedScene scene;
    scene.meshes = {big, Square("a", 0, import::ImportedMesh::kNoImage)};
    doc::ImportedObjects built = doc::BuildImportedObjects(scene, "big.obj", doc::ImportedKind::Model, false);
    EXPECT_EQ(built.fault, "its mesh \"hull\" has 65537 vertices, more than the 65,536 an object may hold");
    // The small square is within the limit, yet it is not returned either: one refused mesh
    // refuses the file.
    EXPECT_TRUE(built.objects.empty());
    // Two meshes within the limit each can be too many as one object.
    scene.meshes[0].positions.resize(doc::kMaxImportedObjectVertices);
    // Exactly 65,536 vertices pass; the limit itself is allowed.
    EXPECT_EQ(doc::BuildImportedObjects(scene, "big.obj", doc::ImportedKind::Model, false).fault, "");
    built = doc::BuildImportedObjects(scene, "big.obj", doc::ImportedKind::Model, true);
    // 65,536 and the square's 4 make 65,540. No single mesh is at fault, so the text names none.
    EXPECT_EQ(built.fault, "its meshes together have 65540 vertices, more than the 65,536 an object may hold");
}

// A document with one view and a GL context for the skins, importing through the real child.
class ImportCommandTest : public ::testing::Test {
protected:
    // The context is checked first because skins are uploaded to it; if the check fails, the test
    // body does not run.
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        document.AddView(&view);
        doc::SetImportChildProgram(MAROVEX_PROGRAM);
    }
    // The child program is set through a free function and not held by the fixture, so it is put
    // back here, also after a test that swapped in the fake one. The view is detached while it and
    // the document both still exist.
    void TearDown() override {
        doc::SetImportChildProgram(std::string());
        document.RemoveView(&view);
    }

    // Declared first and so destroyed last: the document's textures go while the context is still
    // there.
    testsupport::OffscreenGL gl;
    testsupport::MessageRecorder recorder;
    StackDoc document;
    PlainView view;
};

TEST_F(ImportCommandTest, TexturedGltfBecomesATexturedModelInOneStep) {
    const std::string path = kModels + "glTF2/BoxTextured-glTF/BoxTextured.gltf";
    ScriptedFileChooser chooser({path});
    document.OnObjectsAddModel();
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_EQ(document.objects.GetCount(), 1);
    auto *model = static_cast<CModel *>(document.objects.GetHead());
    EXPECT_EQ(model->kind, scene::ObjectKind::Model);
    EXPECT_EQ(model->modelPath, path);
    // Six faces with four corners each, as corners are not shared between faces, and two triangles
    // per face.
    EXPECT_EQ(model->GetVertexCount(), 24);
    EXPECT_EQ(model->GetTriangleCount(), 12);
    // The glTF names its image relative to itself; the skin path is that name joined to the file's
    // folder.
    EXPECT_EQ(model->skinPath, kModels + "glTF2/BoxTextured-glTF/CesiumLogoFlat.png");
    EXPECT_TRUE(model->texturePixels);
    EXPECT_TRUE(document.IsModified());
    // A single undo must take away everything the import did.
    document.OnEditUndo();
    EXPECT_EQ(document.objects.GetCount(), 0);
}

TEST_F(ImportCommandTest, EmbeddedImageIsTheSkinWithoutAFile) {
    ScriptedFileChooser chooser({kModels + "glTF2/BoxTextured-glTF-Binary/BoxTextured.glb"});
    document.OnObjectsAddFigure();
    ASSERT_EQ(document.objects.GetCount(), 1);
    auto *figure = static_cast<CFigure *>(document.objects.GetHead());
    EXPECT_EQ(figure->kind, scene::ObjectKind::Figure);
    EXPECT_TRUE(figure->texturePixels);
    // The pixels came from inside the file, so there is no path to record even though the figure
    // is textured.
    EXPECT_EQ(figure->skinPath, "");
    EXPECT_EQ(figure->skeleton.boneCount, 1); // the bare skeleton: every vertex on one bone
    // The bare skeleton must cover each vertex of the mesh, or some would have no bone to move
    // them.
    EXPECT_EQ(figure->skeleton.vertexCount, figure->GetVertexCount());
}

TEST_F(ImportCommandTest, SeveralMeshesAskAndNoMakesOneObject) {
    const std::string path = kModels + "OBJ/spider.obj";
    // Stands for the user's click on No, so it has to be set before the command asks.
    recorder.answer = fw::kIdNo;
    ScriptedFileChooser chooser({path});
    document.OnObjectsAddModel();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].style, unsigned(fw::kMbYesNo));
    EXPECT_NE(recorder.messages[0].text.find(path + " holds "), std::string::npos);
    EXPECT_EQ(document.objects.GetCount(), 1);

    recorder.answer = fw::kIdYes;
    ScriptedFileChooser again({path});
    document.OnObjectsAddModel();
    // One object is left from the first import, so more than two means the file gave at least two
    // this time.
    EXPECT_GT(document.objects.GetCount(), 2);
    document.OnEditUndo(); // the meshes came in one step
    // What remains is the joined object of the first import, which was a step of its own.
    EXPECT_EQ(document.objects.GetCount(), 1);
}

TEST_F(ImportCommandTest, MissingTextureIsNamedAndTheModelStaysUntextured) {
    docfixtures::ScratchFolder folder;
    // A single textured triangle whose material names gone.png, an image that is not written to
    // the folder.
    const std::string obj = folder.Write("lost.obj", std::string("mtllib lost.mtl\nusemtl skin\nv 0 0 0\nv 1 0 0\n"
                                                                 "v 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n"));
    folder.Write("lost.mtl", std::string("newmtl skin\nmap_Kd gone.png\n"));
    ScriptedFileChooser chooser({obj});
    document.OnObjectsAddModel();
    ASSERT_EQ(document.objects.GetCount(), 1);
    EXPECT_FALSE(static_cast<CModel *>(document.objects.GetHead())->texturePixels);
    ASSERT_FALSE(recorder.statusTexts.empty());
    // A missing texture does not stop the import: the model is in the document and the status line
    // tells of the loss.
    EXPECT_EQ(recorder.statusTexts.back(), "Texture gone.png not found: the object is drawn untextured.");
}

TEST_F(ImportCommandTest, ImporterThatStopsIsNamedAndTheDocumentKeepsWhatItHad) {
    // A real import goes first, so that the document has something that the failing one could
    // damage.
    ScriptedFileChooser first({kModels + "OBJ/box.obj"});
    document.OnObjectsAddModel();
    ASSERT_EQ(document.objects.GetCount(), 1);
    doc::SetImportChildProgram(MAROVEX_FAKE_IMPORT_CHILD); // it does what the file's name says
    // No such file is made here; the name alone tells the fake child how to behave.
    ScriptedFileChooser second({"/tmp/crash.obj"});
    document.OnObjectsAddModel();
    // The recorder was not cleared, so a count of one also shows that the first import went
    // through without a message.
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "/tmp/crash.obj could not be imported: the importer stopped.");
    EXPECT_EQ(document.objects.GetCount(), 1);
}

TEST_F(ImportCommandTest, SceneFileImportsItsObjectsAgainFromTheirFiles) {
    docfixtures::ScratchFolder folder;
    // The box is copied next to where the scene will be saved, which is what lets the scene name
    // it by a relative path. The spider stays in assimp's folder.
    for (const char *name : {"BoxTextured.gltf", "BoxTextured0.bin", "CesiumLogoFlat.png"}) {
        std::ifstream in(kModels + "glTF2/BoxTextured-glTF/" + name, std::ios::binary);
        folder.Write(name, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    // Yes splits the spider into one object per mesh, which gives the reopened scene mesh indices
    // other than 0 to find again.
    recorder.answer = fw::kIdYes;
    // Two paths for the two commands below, handed out in this order.
    ScriptedFileChooser chooser({folder.PathOf("BoxTextured.gltf"), kModels + "OBJ/spider.obj"});
    document.OnObjectsAddModel();
    document.OnObjectsAddModel();
    const int count = document.objects.GetCount();
    ASSERT_GT(count, 3);
    // A vertex dragged on the box stays where it was dragged.
    auto *first = static_cast<CModel *>(document.objects.GetHead());
    EditContext ctx{};
    // Gives the model its own editable vertices; the edit below needs them to exist.
    ASSERT_EQ(first->PrepareVertices(&ctx), 1);
    first->vertices[3].z = 7.5f;
    const std::string scenePath = folder.PathOf("scene.ani");
    ASSERT_EQ(doc::SaveScene(document, scenePath), 1);
    std::ifstream saved(scenePath);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"model\": \"BoxTextured.gltf\""), std::string::npos); // relative, as for MD2
    EXPECT_NE(text.find("\"importedMesh\": 0"), std::string::npos);

    StackDoc reopened;
    PlainView reopenedView;
    reopened.AddView(&reopenedView);
    // The question about the spider's meshes is still recorded and would otherwise be taken for a
    // complaint from opening the scene.
    recorder.messages.clear();
    ASSERT_EQ(doc::OpenScene(reopened, scenePath), 1);
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages[0].text;
    ASSERT_EQ(reopened.objects.GetCount(), count);
    for (int i = 0; i < count; ++i) {
        // The objects are compared by position in the list, so their order has to survive the
        // round trip as well.
        auto *was = static_cast<CModel *>(*std::next(document.objects.begin(), i));
        auto *now = static_cast<CModel *>(*std::next(reopened.objects.begin(), i));
        EXPECT_EQ(now->importedMesh, was->importedMesh) << i;
        EXPECT_EQ(now->GetVertexCount(), was->GetVertexCount()) << i;
        EXPECT_EQ(now->GetTriangleCount(), was->GetTriangleCount()) << i;
        EXPECT_EQ(now->mesh.texelScale, doc::kImportedTexelScale) << i;
    }
    auto *boxNow = static_cast<CModel *>(reopened.objects.GetHead());
    EXPECT_TRUE(boxNow->texturePixels);
    // The edited vertices are stored apart from the mesh read from the file; if they are missing,
    // the next line would follow a null pointer, hence the ASSERT.
    ASSERT_TRUE(boxNow->vertices);
    EXPECT_EQ(boxNow->vertices[3].z, 7.5f);
    // The view is a later local than its document and is destroyed first, so it is detached before
    // that.
    reopened.RemoveView(&reopenedView);
}

TEST_F(ImportCommandTest, SceneWhoseImportedFileIsGoneKeepsTheObjectAndSaysSo) {
    docfixtures::ScratchFolder folder;
    // Written by hand, as the scene must name a model that was never in the folder.
    const std::string scenePath = folder.Write(
        "gone.ani", std::string(R"({"format": "marovex-scene", "version": "1.3", "objects": [)"
                                R"({"kind": "model", "model": "gone.obj", "importedMesh": 2, "color": [0, 1, 0],)"
                                R"( "position": [0, 0, 0], "angles": [0, 0, 0]}]})"));
    StackDoc reopened;
    // Opening still succeeds: a model that cannot be found costs its mesh, not the scene.
    ASSERT_EQ(doc::OpenScene(reopened, scenePath), 1);
    ASSERT_EQ(reopened.objects.GetCount(), 1);
    auto *model = static_cast<CModel *>(reopened.objects.GetHead());
    // Path and mesh index are kept on an object with no vertices, so saving the scene does not
    // lose the reference.
    EXPECT_EQ(model->importedMesh, 2);
    EXPECT_EQ(model->GetVertexCount(), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].text.find("gone.obj: not found"), std::string::npos);
    // Saved again, it is the same entry.
    ASSERT_EQ(doc::SaveScene(reopened, scenePath), 1);
    std::ifstream saved(scenePath);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"importedMesh\": 2"), std::string::npos);
    EXPECT_NE(text.find("\"model\": \"gone.obj\""), std::string::npos);
}

TEST_F(ImportCommandTest, SceneWhoseFileLostTheMeshSaysWhich) {
    docfixtures::ScratchFolder folder;
    std::ifstream in(kModels + "OBJ/box.obj", std::ios::binary);
    folder.Write("box.obj", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    // The index 4 counts from 0 and the box holds a single mesh, so the message speaks of mesh 5.
    const std::string scenePath = folder.Write(
        "lost.ani", std::string(R"({"format": "marovex-scene", "version": "1.3", "objects": [)"
                                R"({"kind": "model", "model": "box.obj", "importedMesh": 4, "color": [0, 1, 0],)"
                                R"( "position": [0, 0, 0], "angles": [0, 0, 0]}]})"));
    StackDoc reopened;
    ASSERT_EQ(doc::OpenScene(reopened, scenePath), 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].text.find("box.obj: could not be imported: it now holds 1 meshes, and no mesh 5"),
              std::string::npos)
        << recorder.messages[0].text;
}

} // namespace

namespace {

// The figure's vertices as its draw deforms them.
std::vector<Vector3> DrawnVertices(CFigure &figure) {
    // Deform works from the bones' matrices, which must first be brought up to date with the pose
    // that GoToFrame set.
    figure.skeleton.ComputeMatrices();
    const Vector3 *frame = figure.FrameVertices(0);
    std::vector<Vector3> base(frame, frame + figure.GetVertexCount());
    // Starts as a copy of the base, so a vertex that no bone moves keeps its place rather than
    // coming out as zero.
    std::vector<Vector3> out(base);
    figure.Deform(figure.skeleton.root.child, base.data(), out.data());
    return out;
}

TEST_F(ImportCommandTest, RiggedFileReopensAsTheFigureItWasSaved) {
    docfixtures::ScratchFolder folder;
    std::ifstream in(kModels + "FBX/animation_with_skeleton.fbx", std::ios::binary);
    folder.Write("rig.fbx", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    ScriptedFileChooser chooser({folder.PathOf("rig.fbx")});
    document.OnObjectsAddModel();
    ASSERT_EQ(document.objects.GetCount(), 1);
    // The plain model command was used, yet the rig makes the object a figure; the checked cast
    // proves it.
    auto *figure = dynamic_cast<CFigure *>(document.objects.GetHead());
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(figure->skeleton.boneCount, 14);
    // A key of the file's animation poses it away from the bind pose.
    const std::int32_t frame = document.timeline.animation.FirstFrameOf(5);
    document.timeline.GoToFrame(frame);
    // Taken before saving, while the document stands at the chosen frame, as the measure for the
    // reopened figure.
    const std::vector<Vector3> posed = DrawnVertices(*figure);
    const std::string scenePath = folder.PathOf("rig.ani");
    ASSERT_EQ(doc::SaveScene(document, scenePath), 1);

    StackDoc reopened;
    PlainView reopenedView;
    reopened.AddView(&reopenedView);
    recorder.messages.clear();
    ASSERT_EQ(doc::OpenScene(reopened, scenePath), 1);
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages[0].text;
    auto *again = dynamic_cast<CFigure *>(reopened.objects.GetHead());
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->skeleton.boneCount, 14);
    for (std::int32_t b = 0; b < 14; ++b) {
        // Bones are paired by place, so a changed order fails on the names.
        const CBone &was = figure->skeleton.bones[b], &now = again->skeleton.bones[b];
        EXPECT_EQ(now.name, was.name);
        EXPECT_TRUE(now.bound) << now.name;
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(now.bindInverse.m[i], was.bindInverse.m[i]) << now.name << " " << i;
    }
    // The keyframes must match before the same frame number can mean the same pose in both
    // documents.
    ASSERT_EQ(reopened.timeline.animation.KeyframeCount(), document.timeline.animation.KeyframeCount());
    reopened.timeline.GoToFrame(frame);
    const std::vector<Vector3> drawn = DrawnVertices(*again);
    ASSERT_EQ(drawn.size(), posed.size());
    for (std::size_t v = 0; v < drawn.size(); ++v) {
        // Looser than the matrix comparison above, because each drawn position adds up several
        // rounded float products.
        EXPECT_NEAR(drawn[v].x, posed[v].x, 1e-3f) << v;
        EXPECT_NEAR(drawn[v].y, posed[v].y, 1e-3f) << v;
        EXPECT_NEAR(drawn[v].z, posed[v].z, 1e-3f) << v;
    }
    reopened.RemoveView(&reopenedView);
}

} // namespace

namespace {

TEST_F(ImportCommandTest, AnimatedFileBringsItsKeyframesInTheSameStep) {
    const std::string path = kModels + "glTF2/simple_skin/simple_skin.gltf";
    ScriptedFileChooser chooser({path});
    // A reference into the document, so the counts read after undo and redo are the current ones.
    anim::CAnimation &animation = document.timeline.animation;
    // A new document starts with one keyframe; the import's twelve go behind it.
    ASSERT_EQ(animation.KeyframeCount(), 1);
    document.OnObjectsAddModel();
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages[0].text;
    ASSERT_EQ(document.objects.GetCount(), 1);
    auto *figure = dynamic_cast<CFigure *>(document.objects.GetHead());
    ASSERT_NE(figure, nullptr);
    // The file's one unnamed animation has twelve keys: a run of twelve after the first keyframe.
    ASSERT_EQ(animation.KeyframeCount(), 13);
    // The names count from 1 while the document's own keyframe holds index 0, so keyframes[1] is
    // anim1 and keyframes[12] is anim12.
    EXPECT_EQ(animation.keyframes[1].name, "anim1");
    EXPECT_EQ(animation.keyframes[1].run, "anim");
    EXPECT_EQ(animation.keyframes[12].name, "anim12");
    // Poses are looked up by the object's serial: each imported keyframe must hold exactly one for
    // this figure.
    for (std::int32_t k = 1; k < 13; ++k)
        EXPECT_EQ(animation.keyframes[static_cast<std::size_t>(k)].poses.count(figure->serial), 1u) << k;
    // Object and keyframes share one undo entry, so an undo cannot leave keyframes behind for a
    // figure that is gone.
    EXPECT_EQ(document.undoStack.count(), 1);
    document.undoStack.undo();
    EXPECT_EQ(document.objects.GetCount(), 0);
    EXPECT_EQ(animation.KeyframeCount(), 1);
    // Redo has to bring back both halves of the step, the figure and its twelve keyframes.
    document.undoStack.redo();
    EXPECT_EQ(document.objects.GetCount(), 1);
    EXPECT_EQ(animation.KeyframeCount(), 13);
}

} // namespace
