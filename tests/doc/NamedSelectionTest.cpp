// Select by Name's document side: the names listed in each mode, and the selection a choice makes.
#include "DocTestDoubles.h"
#include "MessageRecorder.h"
#include "SceneFileFixtures.h"

#include "doc/NamedSelection.h"
#include "doc/VorpelanDoc.h"
#include "doc/undo/PlacementCommand.h"
#include "doc/undo/UndoNames.h"
#include "mesh/Model.h"
#include "skeleton/Figure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

// "crate", "box" and "walker", a figure with one bone, Body (id 1), in a document with one view.
class NamedSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        document.OnNewDocument();
        document.AddView(&view);
        const std::string md2 = folder.Write("tiny.md2", docfixtures::TinyMd2(4));
        const std::string bones = folder.Write("tiny.bon", docfixtures::TinyBones());
        crate = new CModel;
        crate->name = "crate";
        box = new CModel;
        box->name = "box";
        walker = new CFigure;
        walker->name = "walker";
        ASSERT_EQ(walker->LoadModel(md2), 1);
        ASSERT_TRUE(walker->skeleton.ReadBones(bones, walker->GetVertexCount()).messageIds.empty());
        for (CSceneObject *object : {static_cast<CSceneObject *>(crate), static_cast<CSceneObject *>(box),
                                     static_cast<CSceneObject *>(walker)})
            document.objects.AddTail(object);
    }
    void TearDown() override { document.RemoveView(&view); }

    static std::vector<std::string> NamesOf(const std::vector<doc::NamedEntry> &entries) {
        std::vector<std::string> names;
        for (const doc::NamedEntry &entry : entries)
            names.push_back(entry.isBone ? "bone " + entry.name : entry.name);
        return names;
    }
    std::vector<int> Selected() {
        std::vector<int> flags;
        for (CSceneObject *object : document.objects)
            flags.push_back(object->IsSelected());
        return flags;
    }

    testsupport::MessageRecorder recorder;
    docfixtures::ScratchFolder folder;
    StackDoc document;
    docdoubles::PlainView view;
    CModel *crate = nullptr;
    CModel *box = nullptr;
    CFigure *walker = nullptr;
};

TEST_F(NamedSelectionTest, ObjectsAreListedAndInBonesModeTheSelectedFiguresBones) {
    EXPECT_EQ(NamesOf(doc::NamedEntries(document, false)), (std::vector<std::string>{"crate", "box", "walker"}));
    // No figure selected: no bones, even in Bones mode.
    EXPECT_EQ(NamesOf(doc::NamedEntries(document, true)), (std::vector<std::string>{"crate", "box", "walker"}));
    walker->SetSelected(1);
    const std::vector<doc::NamedEntry> entries = doc::NamedEntries(document, true);
    EXPECT_EQ(NamesOf(entries), (std::vector<std::string>{"crate", "box", "walker", "bone Body"}));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].object, walker);
    EXPECT_EQ(entries[3].boneId, 1);
}

struct ChoiceCase {
    const char *name;
    std::vector<int> selectedBefore; // crate, box, walker
    std::vector<int> chosen;         // indices of NamedEntries(document, false)
    bool add;
    std::vector<int> selectedAfter;
};

class NamedChoiceTest : public NamedSelectionTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(NamedChoiceTest, SelectsAsTheRectangleWould) {
    const ChoiceCase &c = GetParam();
    int i = 0;
    for (CSceneObject *object : document.objects)
        object->SetSelected(c.selectedBefore[static_cast<std::size_t>(i++)]);
    const std::vector<doc::NamedEntry> entries = doc::NamedEntries(document, false);
    std::vector<doc::NamedEntry> chosen;
    for (int index : c.chosen)
        chosen.push_back(entries[static_cast<std::size_t>(index)]);
    const int updatesBefore = view.updateCount;
    doc::SelectNamed(document, chosen, c.add);
    EXPECT_EQ(Selected(), c.selectedAfter);
    EXPECT_GT(view.updateCount, updatesBefore);
    // A selection is no edit.
    EXPECT_EQ(document.undoStack.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Choices, NamedChoiceTest,
                         ::testing::Values(ChoiceCase{"OneReplacesTheSelection", {1, 0, 1}, {1}, false, {0, 1, 0}},
                                           ChoiceCase{"SeveralReplaceIt", {1, 0, 0}, {1, 2}, false, {0, 1, 1}},
                                           ChoiceCase{"ShiftAddsToIt", {1, 0, 0}, {2}, true, {1, 0, 1}},
                                           ChoiceCase{
                                               "ShiftWithTheSelectedOnesKeepsThem", {1, 1, 0}, {0}, true, {1, 1, 0}},
                                           ChoiceCase{"NothingChosenClearsIt", {1, 1, 1}, {}, false, {0, 0, 0}},
                                           ChoiceCase{"NothingChosenWithShiftKeepsIt", {0, 1, 0}, {}, true, {0, 1, 0}}),
                         [](const ::testing::TestParamInfo<ChoiceCase> &info) { return std::string(info.param.name); });

TEST_F(NamedSelectionTest, ABoneChosenBecomesItsFiguresSelectedBone) {
    walker->SetSelected(1);
    crate->SetSelected(1);
    std::vector<doc::NamedEntry> entries = doc::NamedEntries(document, true);
    ASSERT_EQ(entries.size(), 4u);
    doc::SelectNamed(document, {entries[3]}, false);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 1}));
    ASSERT_NE(walker->skeleton.GetSelectedBone(), nullptr);
    EXPECT_EQ(walker->skeleton.GetSelectedBone()->name, "Body");
    // With Shift the others stay; a bone of a figure no longer in the scene selects nothing.
    document.objects.Remove(walker);
    doc::SelectNamed(document, {entries[0], entries[3]}, true);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 0}));
    document.objects.AddTail(walker);
}

// A rename in Properties is one step, which undo and redo take back and give again.
TEST_F(NamedSelectionTest, ARenameIsOneStep) {
    doc::ObjectPlacement before = doc::ReadPlacement(*crate);
    doc::ObjectPlacement after = before;
    after.name = "barrel";
    ASSERT_NE(before, after);
    document.PushStep(
        new doc::CPlacementCommand(document, doc::StepText(doc::StepName::Properties), {{crate, before, after}}));
    EXPECT_EQ(crate->name, "barrel");
    EXPECT_EQ(document.undoStack.count(), 1);
    document.OnEditUndo();
    EXPECT_EQ(crate->name, "crate");
    document.OnEditRedo();
    EXPECT_EQ(crate->name, "barrel");
}

} // namespace
