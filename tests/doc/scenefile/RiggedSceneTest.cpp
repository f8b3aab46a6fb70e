// A skeleton rigged in the editor keeps in scene files and on the clipboard: tree, names, joints and fractional
// weights.
#include "MessageRecorder.h"
#include "SceneFileFixtures.h"
#include "SceneTestScene.h"

#include "doc/clipboard/ObjectClipboard.h"
#include "doc/undo/RigCommands.h"
#include "skeleton/BareSkeleton.h"
#include "skeleton/Figure.h"
#include "skeleton/SkeletonRecord.h"

#include <gtest/gtest.h>

#include <QMimeData>

namespace {

using scenetest::StackDoc;

// The size check leaves this helper before the loop can index past the shorter list, but the
// calling test goes on. Translations and weights are compared exactly, so a value that comes back
// rounded fails.
void ExpectSameRecord(const skel::SkeletonRecord &a, const skel::SkeletonRecord &b) {
    ASSERT_EQ(a.bones.size(), b.bones.size());
    EXPECT_EQ(a.vertexCount, b.vertexCount);
    for (std::size_t i = 0; i < a.bones.size(); ++i) {
        SCOPED_TRACE(a.bones[i].name);
        EXPECT_EQ(a.bones[i].id, b.bones[i].id);
        EXPECT_EQ(a.bones[i].name, b.bones[i].name);
        EXPECT_EQ(a.bones[i].parent, b.bones[i].parent);
        EXPECT_EQ(a.bones[i].trans.x, b.bones[i].trans.x);
        EXPECT_EQ(a.bones[i].trans.y, b.bones[i].trans.y);
        EXPECT_EQ(a.bones[i].trans.z, b.bones[i].trans.z);
        EXPECT_EQ(a.bones[i].weights, b.bones[i].weights);
    }
}

// The crate as a bare figure, rigged with the editor's steps: a hinge and a stand under the root,
// a lid under the stand moved under the hinge, the stand deleted, the lid named, and every second
// vertex shared between the lid and the body.
class RiggedScene : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::CopySamples(folder);
        saved.OnNewDocument();
        figure = new CFigure;
        ASSERT_EQ(figure->LoadModel(folder.PathOf("model.md2")), 1);
        skel::MakeBareSkeleton(figure->skeleton, figure->GetVertexCount());
        figure->TakePlacementFromRoot();
        figure->SetSelected(1);
        saved.objects.AddTail(figure);
        // Bones are named by their index in the list, and deleting one shifts those after it. The
        // bare skeleton brings bone 0, so the hinge becomes 1, the stand 2 and the lid 3. Deleting
        // 2 moves the lid down to 2, the number the later steps use. In another order the same
        // numbers would mean other bones.
        ASSERT_EQ(doc::AddBone(saved, *figure, skel::kRootPlace, {0, -4, 2.5f}), skel::EditRefusal::None);
        ASSERT_EQ(doc::AddBone(saved, *figure, skel::kRootPlace, {1, 2, 3}), skel::EditRefusal::None);
        ASSERT_EQ(doc::AddBone(saved, *figure, 2, {0, 6, 0}), skel::EditRefusal::None);
        ASSERT_EQ(doc::ReparentBone(saved, *figure, 3, 1), skel::EditRefusal::None);
        ASSERT_EQ(doc::DeleteBone(saved, *figure, 2), skel::EditRefusal::None);
        ASSERT_EQ(doc::RenameBone(saved, *figure, 2, "Lid"), skel::EditRefusal::None);
        const std::int32_t count = figure->GetVertexCount();
        // The trailing parentheses zero the array, so the odd vertices stay unselected while the
        // loop marks 0, 2, 4 and so on.
        figure->vertexSelected.reset(new std::int32_t[static_cast<std::size_t>(count)]());
        for (std::int32_t i = 0; i < count; i += 2)
            figure->vertexSelected[i] = 1;
        // 0.375 is three eighths, which a float holds exactly, yet it is neither 0 nor 1, so a
        // format that kept whole weights alone would fail the comparison.
        ASSERT_EQ(doc::AssignWeight(saved, *figure, 2, 0.375f, true), skel::EditRefusal::None);
        // Taken after the last edit, since both tests compare against it. One bare bone, three
        // added and one deleted leave three, with the lid at 2 under the hinge at 1.
        skel::RecordSkeleton(figure->skeleton, rigged);
        ASSERT_EQ(rigged.bones.size(), 3u);
        ASSERT_EQ(rigged.bones[2].parent, 1);
    }

    // In place before SetUp runs, so a message from the rigging steps would also fail a test that
    // expects none.
    testsupport::MessageRecorder recorder;
    docfixtures::ScratchFolder folder;
    StackDoc saved;
    CFigure *figure = nullptr;
    skel::SkeletonRecord rigged;
};

TEST_F(RiggedScene, SavedAndOpenedTheSkeletonIsTheSame) {
    const std::string path = folder.PathOf("rigged.ani");
    ASSERT_EQ(saved.OnSaveDocument(path), 1);
    StackDoc opened;
    ASSERT_EQ(opened.OnOpenDocument(path), 1);
    ASSERT_EQ(opened.objects.GetCount(), 1);
    auto *again = dynamic_cast<CFigure *>(opened.objects.GetHead());
    ASSERT_NE(again, nullptr);
    skel::SkeletonRecord read;
    skel::RecordSkeleton(again->skeleton, read);
    ExpectSameRecord(rigged, read);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(RiggedScene, CopiedAndPastedTheSkeletonIsTheSame) {
    // No document is opened on this path: the copy is built straight from the clipboard data and
    // belongs to the returned list.
    const std::unique_ptr<QMimeData> data = doc::ObjectsToMimeData({figure});
    ASSERT_NE(data, nullptr);
    doc::SceneOpenNotes notes;
    doc::SceneReadResult result;
    const std::vector<std::unique_ptr<CSceneObject>> pasted = doc::ObjectsFromMimeData(data.get(), notes, result);
    ASSERT_EQ(pasted.size(), 1u);
    auto *copy = dynamic_cast<CFigure *>(pasted[0].get());
    ASSERT_NE(copy, nullptr);
    skel::SkeletonRecord read;
    skel::RecordSkeleton(copy->skeleton, read);
    ExpectSameRecord(rigged, read);
}

} // namespace
