// Object names: defaults from kind and file, numbering apart from taken names, and the add step's naming.
#include "DocTestDoubles.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"
#include "SceneFileFixtures.h"

#include "doc/AddObjectCommands.h"
#include "doc/ObjectNames.h"
#include "doc/VorpelanDoc.h"
#include "mesh/Model.h"
#include "skeleton/Figure.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct DefaultCase {
    const char *path;
    const char *expected;
};

TEST(ObjectNames, AModelIsNamedAfterItsFileWithoutFolderOrExtension) {
    const DefaultCase cases[] = {
        {"/games/baseq2/models/crate.md2", "crate"},
        {"relative/tris.MD2", "tris"},
        {"C:\\models\\knight.md2", "knight"},
        {"/models/with.two.dots.obj", "with.two.dots"},
        {"noextension", "noextension"},
        {"/models/.hidden", ".hidden"},
        {"", "model"},
        {"/models/", "model"},
    };
    for (const DefaultCase &c : cases) {
        CModel model;
        model.modelPath = c.path;
        EXPECT_EQ(doc::DefaultObjectName(model), c.expected) << c.path;
    }
    CFigure figure;
    figure.modelPath = "/games/hero.md2";
    EXPECT_EQ(doc::DefaultObjectName(figure), "figure");
}

struct FreeCase {
    const char *wanted;
    std::set<std::string> taken;
    const char *expected;
};

TEST(ObjectNames, ATakenNameGetsTheFirstFreeNumber) {
    const FreeCase cases[] = {
        {"figure", {}, "figure"},
        {"figure", {"crate"}, "figure"},
        {"figure", {"figure"}, "figure 2"},
        {"figure", {"figure", "figure 2", "figure 4"}, "figure 3"},
        // A copy of a numbered name counts on from its stem, not "crate 2 2".
        {"crate 2", {"crate", "crate 2"}, "crate 3"},
        {"crate 2", {"crate 2"}, "crate 3"},
        // Digits without a space before them are part of the name.
        {"tank2", {"tank2"}, "tank2 2"},
        {"42", {"42"}, "42 2"},
    };
    for (const FreeCase &c : cases)
        EXPECT_EQ(doc::FreeName(c.wanted, c.taken), c.expected) << c.wanted;
}

TEST(ObjectNames, JoiningObjectsAreToldApartFromEachOtherAndTheRest) {
    CModel crate, crateCopy, other;
    CFigure first, second;
    crate.name = "crate";
    crateCopy.name = "crate";
    other.modelPath = "/m/crate.md2";
    doc::NameJoiningObjects({&crateCopy, &first, &second, &other}, {&crate});
    EXPECT_EQ(crate.name, "crate");
    EXPECT_EQ(crateCopy.name, "crate 2");
    EXPECT_EQ(first.name, "figure");
    EXPECT_EQ(second.name, "figure 2");
    EXPECT_EQ(other.name, "crate 3");
}

TEST(ObjectNames, AFilesNamesStayEvenTwiceAndOnlyTheUnnamedTakeDefaults) {
    CModel a, b, unnamed;
    CFigure figure, bareFigure;
    a.name = "figure";
    b.name = "figure";
    doc::NameUnnamedObjects({&a, &figure, &b, &unnamed, &bareFigure});
    EXPECT_EQ(a.name, "figure");
    EXPECT_EQ(b.name, "figure");
    EXPECT_EQ(figure.name, "figure 2");
    EXPECT_EQ(unnamed.name, "model");
    EXPECT_EQ(bareFigure.name, "figure 3");
}

TEST(ObjectNames, ACrowdOfUnnamedFiguresTakesEveryFreeNumberInTurn) {
    // Names the file gave leave gaps the numbering steps over; every figure's name is the one
    // the figures before it left free.
    std::vector<std::unique_ptr<CFigure>> crowd;
    std::vector<CSceneObject *> objects;
    std::set<std::string> taken;
    for (const char *given : {"figure 3", "figure 700", "figure", "figure 2 2"}) {
        crowd.push_back(std::make_unique<CFigure>());
        crowd.back()->name = given;
        taken.insert(given);
    }
    for (int i = 0; i < 1000; ++i)
        crowd.push_back(std::make_unique<CFigure>());
    for (const std::unique_ptr<CFigure> &figure : crowd)
        objects.push_back(figure.get());
    doc::NameUnnamedObjects(objects);
    for (std::size_t i = 4; i < crowd.size(); ++i) {
        const std::string expected = doc::FreeName("figure", taken);
        ASSERT_EQ(crowd[i]->name, expected) << "figure " << i;
        taken.insert(expected);
    }
    EXPECT_EQ(crowd[4]->name, "figure 2");
    EXPECT_EQ(crowd[5]->name, "figure 4");
    EXPECT_EQ(crowd.back()->name, "figure 1003");
}

class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

// Every object the add step takes in gets a name, whichever way it came.
TEST(ObjectNames, TheAddStepNamesWhatJoinsAndUndoRedoKeepsIt) {
    testsupport::OffscreenGL gl;
    ASSERT_TRUE(gl.ok());
    testsupport::MessageRecorder recorder;
    docfixtures::ScratchFolder folder;
    const std::string path = folder.Write("barrel.md2", docfixtures::TinyMd2(4));
    StackDoc document;
    document.OnNewDocument();
    for (int i = 0; i < 2; ++i) {
        auto *model = new CModel;
        ASSERT_EQ(model->LoadModel(path), 1);
        doc::AddLoadedModel(document, model);
    }
    std::vector<std::string> names;
    for (CSceneObject *object : document.objects)
        names.push_back(object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"barrel", "barrel 2"}));
    document.OnEditUndo();
    document.OnEditRedo();
    EXPECT_EQ(document.objects.GetTail()->name, "barrel 2");
}

} // namespace
