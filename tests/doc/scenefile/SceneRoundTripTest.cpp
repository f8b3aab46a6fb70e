// Saving a scene and opening it again gives the same objects, skeletons, weights, vertices, items and
// views, field by field and pixel by pixel in every render mode.
#include "DocTestDoubles.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"
#include "SceneFileFixtures.h"
#include "SceneTestScene.h"

#include "doc/scenefile/SceneJson.h"
#include "mesh/Model.h"
#include "skeleton/Figure.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using docfixtures::ScratchFolder;
using scenetest::StackDoc;

// The offscreen context and the rendered pictures share this size. The blank-picture check needs
// more than 240 * 160 / 100 = 384 drawn pixels, so changing the size moves that threshold too.
constexpr int kWidth = 240;
constexpr int kHeight = 160;

// The comparison is exact, with no tolerance: a float such as -170.64f that lost digits on its way
// through the file fails here.
void ExpectSameVector(const Vector3 &a, const Vector3 &b, const char *what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

// Index of bone's parent in the array, -1 for the root, -2 for none: the tree's shape by index.
int ParentIndex(const CSkeleton &skeleton, const CBone &bone) {
    if (!bone.parent)
        return -2;
    // The root is a member of its own, outside the bones array, so it has to be caught before the
    // subtraction below.
    if (bone.parent == &skeleton.root)
        return -1;
    // Pointer subtraction gives the index only while parent points into this same skeleton's
    // array: a parent at &bones[2] gives 2.
    return static_cast<int>(bone.parent - skeleton.bones.get());
}

// Each bone comes with its own skeleton because parent pointers differ between two documents; only
// their indices can be compared. The matrices must have been computed on both sides first.
void ExpectSameBone(const CSkeleton &a, const CBone &x, const CSkeleton &b, const CBone &y) {
    SCOPED_TRACE(x.name);
    EXPECT_EQ(x.id, y.id);
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(ParentIndex(a, x), ParentIndex(b, y));
    ExpectSameVector(x.trans, y.trans, "trans");
    ExpectSameVector(x.rot, y.rot, "rot");
    ExpectSameVector(x.scale, y.scale, "scale");
    ExpectSameVector(x.rotMin, y.rotMin, "rotMin");
    ExpectSameVector(x.rotMax, y.rotMax, "rotMax");
    EXPECT_EQ(x.weights, y.weights);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(x.matrix.m[i], y.matrix.m[i]) << "matrix element " << i;
}

// The skeletons are taken by non-const reference because their matrices are recomputed here before
// anything is compared.
void ExpectSameSkeleton(CSkeleton &a, CSkeleton &b) {
    // Matrices follow from the rest; a skeleton never read has none computed until it draws.
    a.ComputeMatrices();
    b.ComputeMatrices();
    EXPECT_EQ(a.boneCount, b.boneCount);
    EXPECT_EQ(a.vertexCount, b.vertexCount);
    EXPECT_EQ(a.bonesPath, b.bonesPath);
    ExpectSameBone(a, a.root, b, b.root);
    // A differing bone count is only an EXPECT failure and does not stop the function, so the
    // smaller count keeps both index accesses in range.
    for (std::int32_t i = 0; i < std::min(a.boneCount, b.boneCount); ++i)
        ExpectSameBone(a, a.bones[i], b, b.bones[i]);
    // The same tree walked the same way: children and siblings in the same order.
    CStringArray namesA, namesB;
    a.CollectBoneNames(namesA, &a.root);
    b.CollectBoneNames(namesB, &b.root);
    // This one is an ASSERT because the loop below indexes both lists by the first one's size.
    ASSERT_EQ(namesA.GetSize(), namesB.GetSize());
    for (int i = 0; i < namesA.GetSize(); ++i)
        EXPECT_EQ(namesA[i], namesB[i]);
}

// A failed ASSERT returns from this function only, so the caller's loop still goes on to the next
// pair of objects.
void ExpectSameObject(CSceneObject *a, CSceneObject *b) {
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->kind, b->kind);
    EXPECT_EQ(a->name, b->name);
    // The casts give null for anything that is not a CModel, which the two ASSERTs below turn into
    // a failure before any model field is read.
    auto *x = dynamic_cast<CModel *>(a);
    auto *y = dynamic_cast<CModel *>(b);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    SCOPED_TRACE(x->modelPath);
    EXPECT_EQ(x->modelPath, y->modelPath);
    EXPECT_EQ(x->skinPath, y->skinPath);
    ExpectSameVector(x->position, y->position, "position");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(x->angles[i], y->angles[i]);
        EXPECT_EQ(x->color[i], y->color[i]);
    }
    EXPECT_EQ(x->followMd2Frames, y->followMd2Frames);
    EXPECT_EQ(x->GetVertexCount(), y->GetVertexCount());
    EXPECT_EQ(x->skinWidth, y->skinWidth);
    EXPECT_EQ(x->skinHeight, y->skinHeight);
    // Either both have pixels or neither has; this must hold before memcmp reads through both
    // pointers.
    ASSERT_EQ(x->texturePixels == nullptr, y->texturePixels == nullptr);
    if (x->texturePixels) {
        // Four bytes are compared for each pixel. The cast comes first so that the whole product
        // is computed as size_t: a 64 by 64 texture gives 16384 bytes.
        EXPECT_EQ(std::memcmp(x->texturePixels, y->texturePixels,
                              static_cast<std::size_t>(x->textureWidth) * x->textureHeight * 4),
                  0);
    }
    // Kind Model is compared by its working vertices; anything else is treated as a CFigure and
    // compared by its skeleton.
    if (x->kind == scene::ObjectKind::Model) {
        ASSERT_EQ(x->vertices == nullptr, y->vertices == nullptr);
        // The null test sits in the loop condition, so two models without working vertices pass
        // with no iterations.
        for (std::int32_t i = 0; x->vertices && i < x->GetVertexCount(); ++i)
            ExpectSameVector(x->vertices[i], y->vertices[i], "working vertex");
    } else {
        ExpectSameSkeleton(static_cast<CFigure *>(x)->skeleton, static_cast<CFigure *>(y)->skeleton);
    }
}

// Each test starts with the finished round trip: SetUp builds the edited scene in saved, attaches
// two views, writes it to path and reads that file into opened. The tests then compare the two
// documents or look into the file itself.
class SceneRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a
        // working context.
        ASSERT_TRUE(gl.ok());
        scenetest::CopySamples(folder);
        scenetest::BuildEditedScene(saved, folder);
        // Two views with cameras of their own.
        for (docdoubles::FakeEditorView *view : {&leftView, &customView}) {
            // Each view starts from a default context, so only the values set below differ from
            // the defaults.
            view->editContext = EditContext{};
            saved.AddView(view);
        }
        leftView.editContext.renderMode = scene::RenderMode::Textured;
        leftView.editContext.orientation = scene::ViewOrientation::Left;
        leftView.editContext.cameraPosition = {0.0f, 0.0f, -50.0f};
        customView.editContext.renderMode = scene::RenderMode::WireframeNoBack;
        customView.editContext.orientation = scene::ViewOrientation::Custom;
        customView.editContext.cameraPosition = {1.5f, -2.25f, -80.0f};
        customView.editContext.cameraAngles = {12.0f, -170.64f, 0.36f};
        leftView.showGrid = true;
        customView.showAxes = true;
        // The flag is raised just before saving, so that finding it clear afterwards shows that
        // the save cleared it.
        saved.SetModifiedFlag(true);
        path = folder.PathOf("scene.ani");
        // The save must succeed before the open, which reads the same path; both return 1 on
        // success.
        ASSERT_EQ(saved.OnSaveDocument(path), 1);
        ASSERT_EQ(opened.OnOpenDocument(path), 1);
    }
    void TearDown() override {
        // The views are declared after saved and so are destroyed before it; they are detached
        // here while both still exist.
        saved.RemoveView(&leftView);
        saved.RemoveView(&customView);
    }

    // Members are destroyed in reverse order, so the context declared first outlives both
    // documents, and the folder outlives them as well.
    testsupport::OffscreenGL gl{kWidth, kHeight};
    testsupport::MessageRecorder recorder;
    ScratchFolder folder;
    StackDoc saved;
    StackDoc opened;
    docdoubles::FakeEditorView leftView;
    docdoubles::FakeEditorView customView;
    std::string path;
};

TEST_F(SceneRoundTrip, ObjectsItemsAndViewsComeBackFieldByField) {
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_FALSE(saved.IsModified());
    EXPECT_FALSE(opened.IsModified());
    // The loop below tests only opened's end while it advances both iterators, so the counts must
    // match first.
    ASSERT_EQ(opened.objects.GetCount(), saved.objects.GetCount());
    auto a = saved.objects.begin();
    for (auto b = opened.objects.begin(); b != opened.objects.end(); ++a, ++b)
        ExpectSameObject(*a, *b);

    std::vector<std::string> names;
    for (CNamedItem *item : opened.items)
        names.push_back(item->name);
    // The order counts as well as the names, and the second name checks that a space inside it
    // survives.
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second item"}));

    // No view is attached to opened; what the file held about views is read from savedViews, in
    // the order SetUp added them: left first, then custom.
    ASSERT_EQ(opened.savedViews.size(), 2u);
    const docdoubles::FakeEditorView *views[] = {&leftView, &customView};
    for (std::size_t i = 0; i < 2; ++i) {
        const EditContext &ctx = views[i]->editContext;
        EXPECT_EQ(opened.savedViews[i].renderMode, ctx.renderMode);
        EXPECT_EQ(opened.savedViews[i].orientation, ctx.orientation);
        ExpectSameVector(opened.savedViews[i].cameraPosition, ctx.cameraPosition, "camera position");
        ExpectSameVector(opened.savedViews[i].cameraAngles, ctx.cameraAngles, "camera angles");
        EXPECT_EQ(opened.savedViews[i].showGrid, views[i]->showGrid) << i;
        EXPECT_EQ(opened.savedViews[i].showAxes, views[i]->showAxes) << i;
    }
}

// Opening reuses what is loaded: each object shows the copy of its files the saved scene's object
// shows, while its working vertices, edits included, are its own.
TEST_F(SceneRoundTrip, TheOpenedSceneSharesTheFilesTheSavedSceneLoaded) {
    ASSERT_EQ(opened.objects.GetCount(), saved.objects.GetCount());
    auto a = saved.objects.begin();
    int meshes = 0;
    for (auto b = opened.objects.begin(); b != opened.objects.end(); ++a, ++b) {
        // Objects without a mesh are skipped, but the loop header still moves both iterators on,
        // so the pairs stay aligned.
        if (!(*a)->HasMesh())
            continue;
        const auto *was = static_cast<const CModel *>(*a);
        const auto *now = static_cast<const CModel *>(*b);
        // Two null pointers would compare equal below and pass as sharing.
        ASSERT_NE(was->mesh.Data(), nullptr);
        EXPECT_EQ(now->mesh.Data(), was->mesh.Data()) << now->modelPath;
        EXPECT_EQ(now->texturePixels, was->texturePixels) << now->skinPath;
        if (was->vertices)
            EXPECT_NE(now->vertices.get(), was->vertices.get());
        ++meshes;
    }
    // The count shows that the loop really compared three pairs and did not skip its way to a
    // pass.
    EXPECT_EQ(meshes, 3);
}

// The file is parsed here without the document classes, so the test sees what was written and not
// what opening makes of it.
TEST_F(SceneRoundTrip, PathsInsideTheScenesFolderAreWrittenRelative) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject top = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(top.value("format").toString(), "marovex-scene");
    EXPECT_EQ(top.value("version").toString().toStdString(), doc::CurrentSceneVersion());
    const QJsonArray objects = top.value("objects").toArray();
    // The indexes 0 to 2 used below rely on this size.
    ASSERT_EQ(objects.size(), 3);
    EXPECT_EQ(objects[0].toObject().value("name").toString(), "crate");
    EXPECT_EQ(objects[0].toObject().value("model").toString(), "model.md2");
    EXPECT_EQ(objects[0].toObject().value("skin").toString(), "model.pcx");
    EXPECT_EQ(objects[1].toObject().value("bones").toString(), "figure.bon");
    // The key itself must be absent: reading a missing key with toString would give an empty
    // string, just like a key written empty.
    EXPECT_FALSE(objects[2].toObject().contains("skin"));
}

// One way of drawing the scene, applied to both documents alike.
struct PictureCase {
    scene::RenderMode renderMode;
    scene::SelectionMode selectionMode;
};

// Through the base fixture, each picture case saves and opens the scene anew.
class SceneRoundTripPictures : public SceneRoundTrip, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(SceneRoundTripPictures, TheOpenedSceneDrawsTheSavedScenesPixels) {
    const PictureCase c = GetParam();
    const std::vector<std::uint8_t> before =
        scenetest::RenderScene(saved, c.renderMode, c.selectionMode, kWidth, kHeight);
    const std::vector<std::uint8_t> after =
        scenetest::RenderScene(opened, c.renderMode, c.selectionMode, kWidth, kHeight);
    // A blank picture would pass for the wrong reason.
    EXPECT_GT(scenetest::CountDrawnPixels(before), kWidth * kHeight / 100);
    // No pixel may differ; rendering both scenes in the same run and at the same size makes that
    // strict comparison possible.
    EXPECT_EQ(scenetest::CountDifferentPixels(before, after), 0);
}

// The four render modes run with the View selection; the fifth case repeats Wireframe with Bones
// selected.
INSTANTIATE_TEST_SUITE_P(EveryRenderMode, SceneRoundTripPictures,
                         ::testing::Values(PictureCase{scene::RenderMode::Wireframe, scene::SelectionMode::View},
                                           PictureCase{scene::RenderMode::WireframeNoBack, scene::SelectionMode::View},
                                           PictureCase{scene::RenderMode::Shaded, scene::SelectionMode::View},
                                           PictureCase{scene::RenderMode::Textured, scene::SelectionMode::View},
                                           PictureCase{scene::RenderMode::Wireframe, scene::SelectionMode::Bones}));

TEST_F(SceneRoundTrip, SavingTheOpenedSceneWritesTheSameBytes) {
    // The views are the saved document's; the opened one has none, so compare without them.
    saved.RemoveView(&leftView);
    saved.RemoveView(&customView);
    // Both files go into the same folder, since paths inside a scene's folder are written relative
    // to it; separate folders could make the bytes differ for that reason alone.
    const std::string first = folder.PathOf("first.ani");
    const std::string again = folder.PathOf("again.ani");
    ASSERT_EQ(saved.OnSaveDocument(first), 1);
    ASSERT_EQ(opened.OnSaveDocument(again), 1);
    QFile a(QString::fromStdString(first));
    QFile b(QString::fromStdString(again));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    // The files are opened without the Text flag, so line endings are not translated and the
    // comparison covers the raw bytes.
    EXPECT_EQ(a.readAll(), b.readAll());
}

} // namespace
