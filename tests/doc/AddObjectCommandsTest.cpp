// The add commands: dialog order and filters, what joins the document, messages and the wait cursor.
#include "DocTestDoubles.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"
#include "SceneFileFixtures.h"
#include "ScriptedFileChooser.h"

#include "doc/AddObjectCommands.h"
#include "doc/VorpelanDoc.h"
#include "fw/dialogs/WaitCursor.h"
#include "fw/docview/CmdTarget.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using docdoubles::ActiveViewRig;
using docdoubles::FakeEditorView;
using docdoubles::PlainView;
using docdoubles::ScriptedFileChooser;

namespace {

constexpr int kTinyVertexCount = 4;
const char *const kBadModelText = "Error while loading model file.\nNot a valid model.";

// Each dialog's filter, by its default extension.
const std::map<std::string, std::string> kFilterByExtension = {
    {"md2", doc::ModelFileFilter()},
    {"pcx", "PCX Image (*.pcx)|*.pcx|All Files (*.*)|*.*||"},
    {"bon", "Bones (*.bon)|*.bon|All Files (*.*)|*.*||"},
};

class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

// A document with one plain view, the tiny files on disk and a GL context for the skins.
class AddCommandFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        paths["model"] = folder.Write("tiny.md2", docfixtures::TinyMd2(kTinyVertexCount));
        paths["bare-model"] = folder.PathOf("tiny"); // the dialog appends ".md2"
        paths["second-model"] = folder.Write("second.md2", docfixtures::TinyMd2(kTinyVertexCount + 1));
        paths["missing"] = folder.PathOf("missing.md2");
        paths["not-md2"] = folder.Write("text.md2", std::string("no model here"));
        paths["skin"] = folder.Write("tiny.pcx", docfixtures::TinyPcx());
        paths["bones"] = folder.Write("tiny.bon", docfixtures::TinyBones());
        paths["bad-bones"] = folder.Write("bad.bon", docfixtures::RejectedBones());
        paths[""] = "";
        document.AddView(&view);
    }
    void TearDown() override { document.RemoveView(&view); }

    std::vector<std::string> Answers(const std::vector<std::string> &tokens) {
        std::vector<std::string> answers;
        for (const std::string &token : tokens)
            answers.push_back(paths.at(token));
        return answers;
    }

    testsupport::OffscreenGL gl;
    docfixtures::ScratchFolder folder;
    std::map<std::string, std::string> paths;
    testsupport::MessageRecorder recorder;
    StackDoc document;
    PlainView view;
};

enum class Command { Model, Figure };

struct AddCase {
    const char *name;
    Command command;
    std::vector<std::string> answers; // fixture files by token, "" for cancel
    std::vector<std::string> dialogs; // default extensions of the dialogs shown, in order
    bool added;
    bool notified; // views updated and the document marked modified: every object that joins is a step
    std::vector<std::string> messages;
    bool bonesLoaded;
};

class AddCommandPaths : public AddCommandFixture, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddCommandPaths, FollowTheDialogsInOrder) {
    const AddCase &row = GetParam();
    ScriptedFileChooser chooser(Answers(row.answers));
    if (row.command == Command::Model)
        document.OnObjectsAddModel();
    else
        document.OnObjectsAddFigure();

    std::vector<std::string> shown;
    for (const auto &call : chooser.calls) {
        shown.push_back(call.defaultExtension);
        EXPECT_EQ(call.filter, kFilterByExtension.at(call.defaultExtension));
        EXPECT_EQ(call.waitCursorDepth, 1) << "dialog " << call.defaultExtension;
    }
    EXPECT_EQ(shown, row.dialogs);
    EXPECT_EQ(fw::WaitCursorDepth(), 0);

    std::vector<std::string> messages;
    for (const auto &message : recorder.messages)
        messages.push_back(message.text);
    EXPECT_EQ(messages, row.messages);

    ASSERT_EQ(document.objects.GetCount(), row.added ? 1 : 0);
    EXPECT_EQ(document.IsModified(), row.notified);
    EXPECT_EQ(view.updateCount, row.notified ? 1 : 0);
    if (row.notified) {
        EXPECT_EQ(view.lastSender, nullptr);
        EXPECT_EQ(view.lastHint, 0);
        EXPECT_EQ(view.lastHintObject, nullptr);
    }
    if (!row.added)
        return;

    auto *model = static_cast<CModel *>(document.objects.GetHead());
    EXPECT_EQ(model->kind, row.command == Command::Model ? scene::ObjectKind::Model : scene::ObjectKind::Figure);
    EXPECT_EQ(model->modelPath, paths.at("model"));
    EXPECT_EQ(model->GetVertexCount(), kTinyVertexCount);
    const bool skinChosen = row.answers.back() == "skin";
    EXPECT_EQ(model->skinPath, skinChosen ? paths.at("skin") : std::string());
    if (row.command == Command::Figure) {
        auto *figure = static_cast<CFigure *>(model);
        EXPECT_EQ(figure->skeleton.boneCount, row.bonesLoaded ? 1 : 0);
        // Whatever the bones dialog brought, the skeleton knows the mesh's vertices.
        EXPECT_EQ(figure->skeleton.vertexCount, kTinyVertexCount);
        if (row.answers[1].empty()) {
            // No bones file: a root and a default bone that owns every vertex.
            EXPECT_EQ(figure->skeleton.bones[0].weights, std::vector<float>(kTinyVertexCount, 1.0f));
            EXPECT_EQ(figure->skeleton.root.child, &figure->skeleton.bones[0]);
            EXPECT_TRUE(figure->skeleton.bonesPath.empty());
        }
    }
}

// A root bone that turns and shifts the figure: the object's own placement is the root's from the add on.
TEST_F(AddCommandFixture, AnAddedFigureStandsWhereItsRootBonePutsIt) {
    const std::string bones = folder.Write("turned.bon", std::string("BONES\n# root\nNAME Figure\nID 0\nNUMBER 1\n"
                                                                     "ROT 90 0 -90\nTRANS 1 2 3\n"
                                                                     "# body\nNAME Body\nID 1\nPARENT 0\n"));
    ScriptedFileChooser chooser({paths.at("model"), bones, ""});
    document.OnObjectsAddFigure();
    ASSERT_EQ(document.objects.GetCount(), 1);
    auto *figure = static_cast<CFigure *>(document.objects.GetHead());
    ASSERT_EQ(figure->skeleton.root.rot.x, 90.0f);
    EXPECT_EQ(figure->angles[0], 90.0f);
    EXPECT_EQ(figure->angles[1], 0.0f);
    EXPECT_EQ(figure->angles[2], -90.0f);
    EXPECT_EQ(figure->position.x, 1.0f);
    EXPECT_EQ(figure->position.y, 2.0f);
    EXPECT_EQ(figure->position.z, 3.0f);
}

const std::string kBadBonesText = "Not a correctly formatted bones definition file.";

INSTANTIATE_TEST_SUITE_P(
    Cases, AddCommandPaths,
    ::testing::Values(
        AddCase{"ModelCancelFirst", Command::Model, {""}, {"md2"}, false, false, {}, false},
        AddCase{"ModelMissingFile", Command::Model, {"missing"}, {"md2"}, false, false, {kBadModelText}, false},
        AddCase{"ModelNotAModel", Command::Model, {"not-md2"}, {"md2"}, false, false, {kBadModelText}, false},
        AddCase{"ModelCancelSkin", Command::Model, {"model", ""}, {"md2", "pcx"}, true, true, {}, false},
        AddCase{"ModelComplete", Command::Model, {"model", "skin"}, {"md2", "pcx"}, true, true, {}, false},
        AddCase{"ModelBareName", Command::Model, {"bare-model", "skin"}, {"md2", "pcx"}, true, true, {}, false},
        AddCase{"FigureCancelFirst", Command::Figure, {""}, {"md2"}, false, false, {}, false},
        AddCase{"FigureMissingFile", Command::Figure, {"missing"}, {"md2"}, false, false, {kBadModelText}, false},
        AddCase{"FigureCancelBones", Command::Figure, {"model", "", ""}, {"md2", "bon", "pcx"}, true, true, {}, true},
        AddCase{"FigureCancelBonesWithSkin",
                Command::Figure,
                {"model", "", "skin"},
                {"md2", "bon", "pcx"},
                true,
                true,
                {},
                true},
        AddCase{"FigureRejectedBones",
                Command::Figure,
                {"model", "bad-bones", "skin"},
                {"md2", "bon", "pcx"},
                true,
                true,
                {kBadBonesText},
                false},
        AddCase{
            "FigureCancelSkin", Command::Figure, {"model", "bones", ""}, {"md2", "bon", "pcx"}, true, true, {}, true},
        AddCase{"FigureComplete",
                Command::Figure,
                {"model", "bones", "skin"},
                {"md2", "bon", "pcx"},
                true,
                true,
                {},
                true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AddCommandFixture, TwoModelsInARowAppendInThatOrder) {
    {
        ScriptedFileChooser chooser({paths.at("model"), paths.at("skin")});
        document.OnObjectsAddModel();
    }
    {
        ScriptedFileChooser chooser({paths.at("second-model"), paths.at("skin")});
        document.OnObjectsAddModel();
    }
    std::vector<std::string> order;
    for (CSceneObject *object : document.objects)
        order.push_back(static_cast<CModel *>(object)->modelPath);
    EXPECT_EQ(order, (std::vector<std::string>{paths.at("model"), paths.at("second-model")}));
}

TEST_F(AddCommandFixture, CommandsRunByTheirNumbersAndAreAlwaysEnabled) {
    for (unsigned id : {ID_OBJECTS_ADD_MODEL, ID_OBJECTS_ADD_FIGURE}) {
        CCmdUI ui(id);
        EXPECT_TRUE(fw::UpdateCommand(document, ui)) << id;
        ScriptedFileChooser chooser({});
        EXPECT_TRUE(fw::ExecuteCommand(document, id)) << id;
        ASSERT_EQ(chooser.calls.size(), 1u) << id;
        EXPECT_EQ(chooser.calls[0].defaultExtension, "md2");
    }
}

// The skin is held to the largest texture every view of the document takes, as their contexts
// told them; no context needs to be current for the read.
TEST_F(AddCommandFixture, SkinIsHeldToTheSmallestTextureLimitOfTheDocumentsViews) {
    FakeEditorView wide, small; // small's context takes textures of one texel: the 2 x 2 skin is too large
    wide.maxTextureSize = 4096;
    small.maxTextureSize = 1;
    document.AddView(&wide);
    document.AddView(&small);
    {
        ScriptedFileChooser chooser({paths.at("model"), paths.at("skin")});
        document.OnObjectsAddModel();
    }
    document.RemoveView(&small);
    ASSERT_EQ(document.objects.GetCount(), 1);
    EXPECT_EQ(static_cast<CModel *>(document.objects.GetHead())->skinPath, std::string());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].text.find("more than a texture can hold here"), std::string::npos)
        << recorder.messages[0].text;

    {
        ScriptedFileChooser chooser({paths.at("model"), paths.at("skin")});
        document.OnObjectsAddModel();
    }
    ASSERT_EQ(document.objects.GetCount(), 2);
    auto *model = static_cast<CModel *>(document.objects.GetTail());
    EXPECT_EQ(model->skinPath, paths.at("skin"));
    EXPECT_EQ(model->textureWidth, 2);
    EXPECT_EQ(wide.makeCurrentCalls + small.makeCurrentCalls, 0);
    document.RemoveView(&wide);
}

} // namespace
