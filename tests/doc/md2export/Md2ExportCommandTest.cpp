// "Export MD2...": which object, the save dialog, warnings asked about, atomic replacement, refusals.
#include "FailingWrites.h"
#include "FilePermissionsEnforced.h"
#include "MessageRecorder.h"
#include "OwnSettingsFolder.h"
#include "SamplePath.h"
#include "SceneFileFixtures.h"

#include "doc/VorpelanDoc.h"
#include "doc/md2export/Md2ExportCommand.h"
#include "doc/md2export/Md2ExportFile.h"
#include "doc/md2export/Md2ExportSettingsStore.h"
#include "fw/core/FileIO.h"
#include "fw/docview/FilePrompt.h"
#include "fw/docview/TextPrompt.h"
#include "mesh/Mesh.h"
#include "skeleton/Figure.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::SamplePath;
namespace fs = std::filesystem;

namespace {

// Runs the MD2 export against scratch folders and checks the files, questions and messages that
// come of it. Most tests go through ExportMd2, as the menu does: an object is selected, hooks
// answer the save dialog and then the skin name's question, and a MessageRecorder collects message
// boxes and status texts. Others call ExportMd2File directly to look at its error codes.
// ExportFixture holds the document and the answers, and installs and removes the hooks around each
// test; settings go through the store, so a test saves them before exporting. Contents reads whole
// files, so old and new can be compared byte for byte.
std::string Contents(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The document is a plain member of the fixture, which ends its life, so autoDelete is switched
// off.
class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

// A document holding the sample figure (its skin named, not uploaded) and the crate model.
class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::UseOwnSettingsFolder();
        // Some tests store settings of their own; saving the defaults here keeps them from
        // reaching the next test.
        doc::SaveMd2ExportSettings(Md2ExportSettings());
        // Lives only until SetUp returns, so what loading reports is kept apart from what a test
        // counts.
        testsupport::MessageRecorder quiet;
        figure = new CFigure;
        ASSERT_EQ(figure->LoadModel(SamplePath("figure.md2")), 1);
        // The bones file is loaded against the mesh's vertex count, so the model has to be loaded
        // first.
        ASSERT_EQ(figure->skeleton.LoadBones(SamplePath("figure.bon"), figure->GetVertexCount()), 1);
        figure->skinPath = SamplePath("figure.pcx");
        model = new CModel;
        ASSERT_EQ(model->LoadModel(SamplePath("model.md2")), 1);
        // The fixture never deletes the two objects after handing them over. The model goes in
        // first, so a figure that is preferred over it cannot owe that to its place in the list.
        document.objects.AddTail(model);
        document.objects.AddTail(figure);
        target = folder.PathOf("tris.md2");
        // The skin name's question takes what it proposes, unless a test answers otherwise.
        fw::SetTextPromptHook([this](const fw::TextPromptRequest &request) -> std::optional<std::string> {
            textPrompts.push_back(request);
            return textAnswer ? textAnswer : std::optional<std::string>(request.text);
        });
    }
    void TearDown() override {
        fw::SetFilePromptHook(nullptr);
        fw::SetTextPromptHook(nullptr);
    }

    // The save dialog answers path; the request it got is kept.
    void AnswerPrompt(const std::string &path) {
        // The path is captured by value because the hook runs after AnswerPrompt has returned. An
        // empty path stands for a cancelled dialog.
        fw::SetFilePromptHook([this, path](const fw::FilePromptRequest &request) {
            prompts.push_back(request);
            return path;
        });
    }

    StackDoc document;
    // Both pointers refer to objects in document's list.
    CFigure *figure = nullptr;
    CModel *model = nullptr;
    docfixtures::ScratchFolder folder;
    // Only a path: no file stands there until a test or an export writes one.
    std::string target;
    std::vector<fw::FilePromptRequest> prompts;
    std::vector<fw::TextPromptRequest> textPrompts;
    std::optional<std::string> textAnswer; // set: the skin name typed
};

TEST_F(ExportFixture, WithNothingSelectedItSaysSoAndAsksNoFile) {
    testsupport::MessageRecorder recorder;
    AnswerPrompt(target);
    EXPECT_EQ(doc::FindObjectToExport(document), nullptr);
    doc::ExportMd2(document);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Select the figure or model to export first.");
    // The missing selection has to be noticed before the save dialog, or the user would pick a
    // file for nothing.
    EXPECT_TRUE(prompts.empty());
}

TEST_F(ExportFixture, TheSelectedFigureComesBeforeASelectedModel) {
    model->SetSelected(1);
    EXPECT_EQ(doc::FindObjectToExport(document), model);
    // Both are selected now, and the figure wins although the model stands earlier in the list.
    figure->SetSelected(1);
    EXPECT_EQ(doc::FindObjectToExport(document), figure);
}

TEST_F(ExportFixture, TheCommandAsksWhereThenWritesTheFileAndSaysSo) {
    testsupport::MessageRecorder recorder;
    figure->SetSelected(1);
    AnswerPrompt(target);
    doc::ExportMd2(document);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_FALSE(prompts[0].openDialog);
    EXPECT_EQ(prompts[0].title, "Export MD2");
    EXPECT_EQ(prompts[0].filter, "Quake2 models (*.md2)|*.md2|All Files (*.*)|*.*||");
    EXPECT_EQ(prompts[0].defaultExt, "md2");
    EXPECT_TRUE(recorder.messages.empty());
    // Success is told in the status line alone; a message box would need an answer after every
    // export.
    ASSERT_EQ(recorder.statusTexts.size(), 1u);
    EXPECT_EQ(recorder.statusTexts[0], "Exported " + target + ": 1 frame, skin 256 x 256.");
    CMesh back;
    // Loading the result with the editor's own reader shows that it is a whole model and not just
    // a file of the right name.
    ASSERT_EQ(back.Load(target), 1);
    EXPECT_EQ(back.vertexCount, figure->GetVertexCount());
    EXPECT_EQ(back.frameCount, 1);
    // The skin was never uploaded: its size comes from its file. Outside any game folder the name
    // proposed, and taken, is the skin's file name.
    const std::string bytes = Contents(target);
    // The header takes 68 bytes and the first skin name the 64 after it, so the reads below stay
    // within the file.
    ASSERT_GT(bytes.size(), 68u + 64u);
    // The header's numbers are little-endian, with the skin's width at byte 8 and its height at
    // byte 12. The low two bytes suffice: 256 is stored as 0, 1 and read back as 0 | 1 << 8. The
    // casts keep bytes above 127 from turning negative.
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8, 256);
    EXPECT_EQ(static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8, 256);
    ASSERT_EQ(textPrompts.size(), 1u);
    EXPECT_EQ(textPrompts[0].title, "Export MD2");
    EXPECT_EQ(textPrompts[0].label, "The skin's name inside the game folder, as the game looks it up:");
    EXPECT_EQ(textPrompts[0].text, "figure.pcx");
    // The name ends at its zero byte, so building the string from the pointer leaves out the rest
    // of the 64 bytes.
    EXPECT_EQ(std::string(bytes.c_str() + 68), "figure.pcx");
}

// Saved into a game folder, the name proposed is the MD2's place in it; the name typed is written,
// and the skin file beside the MD2 under that name when the settings ask for it.
TEST_F(ExportFixture, TheSkinNameIsProposedFromTheGameFolderAndTheTypedOneWritten) {
    fs::create_directories(folder.PathOf("baseq2/models/monsters/figure"));
    const std::string inGame = folder.PathOf("baseq2/models/monsters/figure/tris.md2");
    Md2ExportSettings settings;
    settings.writeSkin = true;
    // ExportMd2 is given no settings, so they have to be in the store before it runs.
    doc::SaveMd2ExportSettings(settings);
    figure->SetSelected(1);
    testsupport::MessageRecorder recorder;
    AnswerPrompt(inGame);
    textAnswer = "models/monsters/figure/skin.pcx";
    doc::ExportMd2(document);
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_EQ(textPrompts.size(), 1u);
    // The proposal is the MD2's folder below baseq2 with the skin's own file name:
    // models/monsters/figure/ and figure.pcx.
    EXPECT_EQ(textPrompts[0].text, "models/monsters/figure/figure.pcx");
    EXPECT_EQ(std::string(Contents(inGame).c_str() + 68), "models/monsters/figure/skin.pcx");
    // The copy takes the typed name, skin.pcx, while its bytes are those of figure.pcx.
    EXPECT_EQ(Contents(folder.PathOf("baseq2/models/monsters/figure/skin.pcx")), Contents(SamplePath("figure.pcx")));
}

struct SkinNameAnswer {
    const char *name;
    std::optional<std::string> typed; // nothing: the question was cancelled
    const char *message;              // empty: none
};

// GoogleTest finds this by the argument's type and prints the case's name in place of the struct's
// raw bytes.
void PrintTo(const SkinNameAnswer &c, std::ostream *os) { *os << c.name; }

// ExportFixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RefusedSkinNames : public ExportFixture, public ::testing::WithParamInterface<SkinNameAnswer> {};

// A cancel, or a name no game folder holds, writes nothing; the bad name is said.
TEST_P(RefusedSkinNames, WriteNothing) {
    const SkinNameAnswer &c = GetParam();
    figure->SetSelected(1);
    testsupport::MessageRecorder recorder;
    AnswerPrompt(target);
    // Replaces the hook from SetUp, which cannot cancel. The parameter outlives the test body, and
    // TearDown removes the hook.
    fw::SetTextPromptHook([&c](const fw::TextPromptRequest &) { return c.typed; });
    doc::ExportMd2(document);
    EXPECT_FALSE(fw::IsRegularFile(target));
    EXPECT_TRUE(recorder.statusTexts.empty());
    // Looks at the first character: an empty message means the user cancelled and nothing should
    // be said.
    if (*c.message) {
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, c.message);
    } else {
        EXPECT_TRUE(recorder.messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RefusedSkinNames,
    ::testing::Values(SkinNameAnswer{"Cancelled", std::nullopt, ""},
                      SkinNameAnswer{"ClimbsOut", std::string("../skin.pcx"),
                                     "'../skin.pcx' is no name inside a game folder: it takes a relative path with "
                                     "'/' between folders (models/monsters/soldier/skin.pcx), no '..', of at most 63 "
                                     "bytes."},
                      SkinNameAnswer{"Absolute", std::string("/q2/baseq2/skin.pcx"),
                                     "'/q2/baseq2/skin.pcx' is no name inside a game folder: it takes a relative path "
                                     "with '/' between folders (models/monsters/soldier/skin.pcx), no '..', of at most "
                                     "63 bytes."}),
    [](const ::testing::TestParamInfo<SkinNameAnswer> &info) { return std::string(info.param.name); });

TEST_F(ExportFixture, ACancelledDialogWritesNothing) {
    testsupport::MessageRecorder recorder;
    figure->SetSelected(1);
    AnswerPrompt("");
    doc::ExportMd2(document);
    // The dialog is shown once and not brought back after the cancel.
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_FALSE(fw::IsRegularFile(target));
}

// The button pressed in the warning box, and whether the file should be replaced after it.
struct WarningCase {
    int answer;
    bool written;
};

class ExportWarnings : public ExportFixture, public ::testing::WithParamInterface<WarningCase> {};

// One frame named "frame1" is not the player list: the user is asked, and the old file stays
// unless the answer is yes.
TEST_P(ExportWarnings, AreAskedAboutAndNoLeavesTheOldFile) {
    Md2ExportSettings settings;
    // Asks for the player frame list, which the sample's single frame cannot match, so a warning
    // is certain.
    settings.playerTemplate = true;
    doc::SaveMd2ExportSettings(settings);
    const std::string old = "the old file";
    folder.Write("tris.md2", old);
    testsupport::MessageRecorder recorder;
    // The recorder presses this button when the message box comes up.
    recorder.answer = GetParam().answer;
    figure->SetSelected(1);
    AnswerPrompt(target);
    doc::ExportMd2(document);
    ASSERT_EQ(recorder.messages.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix. The long list of missing frames after stand01 is left unchecked.
    EXPECT_EQ(recorder.messages[0].text.rfind("Missing from the player frames: stand01", 0), 0u);
    EXPECT_NE(recorder.messages[0].text.find("Not player frames: frame1.\n\nExport anyway?"), std::string::npos);
    EXPECT_EQ(recorder.messages[0].style, unsigned(fw::kMbYesNo | fw::kMbIconWarning));
    // Compares two truths: after No the contents must equal the old ones, after Yes they must
    // differ.
    EXPECT_EQ(Contents(target) != old, GetParam().written);
    EXPECT_EQ(recorder.statusTexts.size(), GetParam().written ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExportWarnings,
                         ::testing::Values(WarningCase{fw::kIdYes, true}, WarningCase{fw::kIdNo, false}));

TEST_F(ExportFixture, ARefusedObjectLeavesTheOldFileAndTheMessageSaysWhy) {
    const std::string old = "the old file";
    folder.Write("tris.md2", old);
    CModel empty;
    const anim::CAnimation animation;
    // The refusal comes back as an error code here, without a message box; the second half of the
    // test takes the same case through the menu.
    const Md2ExportCheck check = doc::ExportMd2File(empty, animation, {}, target, nullptr);
    EXPECT_EQ(check.error, Md2ExportError::NoMesh);
    EXPECT_EQ(Contents(target), old);

    document.objects.AddTail(new CModel);
    // Nothing else in the document is selected, so the empty model just added is the one exported.
    document.objects.GetTail()->SetSelected(1);
    testsupport::MessageRecorder recorder;
    AnswerPrompt(target);
    doc::ExportMd2(document);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "The object has no mesh to export.");
    EXPECT_EQ(Contents(target), old);
}

TEST_F(ExportFixture, AFileThatCannotBeWrittenIsNamedWithTheReason) {
    const std::string inMissingFolder = folder.PathOf("no/such/folder/tris.md2");
    const anim::CAnimation animation;
    const Md2ExportCheck check = doc::ExportMd2File(*model, animation, {}, inMissingFolder, nullptr);
    EXPECT_EQ(check.error, Md2ExportError::WriteFailed);
    EXPECT_EQ(check.message.rfind("Could not write " + inMissingFolder + ": ", 0), 0u) << check.message;
    // The compared text is the message with an empty reason, so a longer message proves that a
    // reason was given.
    EXPECT_GT(check.message.size(), ("Could not write " + inMissingFolder + ": .").size());
}

// An output path that is no file to write, and what must still stand there afterwards.
struct OutputObstacle {
    const char *name;
    std::function<std::string(const docfixtures::ScratchFolder &)> make;
    const char *reason;
    std::function<bool(const std::string &)> untouched;
};

void PrintTo(const OutputObstacle &obstacle, std::ostream *os) { *os << obstacle.name; }

class ExportOutputObstacles : public ExportFixture, public ::testing::WithParamInterface<OutputObstacle> {};

// From the menu: the message names the file and the reason, and nothing at the path changes.
TEST_P(ExportOutputObstacles, AreRefusedWithTheirReasonAndLeftAsTheyWere) {
    const OutputObstacle &obstacle = GetParam();
    const std::string path = obstacle.make(folder);
    // An empty path would act as a cancelled dialog, and the test would fail for the wrong reason.
    ASSERT_FALSE(path.empty());
    figure->SetSelected(1);
    testsupport::MessageRecorder recorder;
    AnswerPrompt(path);
    doc::ExportMd2(document);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Could not write " + path + ": " + obstacle.reason + ".");
    EXPECT_TRUE(recorder.statusTexts.empty());
    EXPECT_TRUE(obstacle.untouched(path));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExportOutputObstacles,
    ::testing::Values(
        OutputObstacle{"Device", [](const docfixtures::ScratchFolder &) { return std::string("/dev/null"); },
                       "it is a device, not a file", [](const std::string &p) { return fs::is_character_file(p); }},
        OutputObstacle{"Fifo",
                       [](const docfixtures::ScratchFolder &f) {
                           // Opening a pipe for writing normally waits for a reader, so the export
                           // has to find out what the path is before it opens it; otherwise this
                           // case would hang.
                           return ::mkfifo(f.PathOf("pipe.md2").c_str(), 0600) == 0 ? f.PathOf("pipe.md2")
                                                                                    : std::string();
                       },
                       "it is a named pipe, not a file", [](const std::string &p) { return fs::is_fifo(p); }},
        OutputObstacle{"Folder",
                       [](const docfixtures::ScratchFolder &f) {
                           fs::create_directory(f.PathOf("out.md2"));
                           return f.PathOf("out.md2");
                       },
                       "it is a folder, not a file", [](const std::string &p) { return fs::is_directory(p); }},
        OutputObstacle{"DanglingLink",
                       [](const docfixtures::ScratchFolder &f) {
                           // gone.md2 is never created, so the link exists while its target does
                           // not. The check afterwards would also notice an export that wrote
                           // through the link and created the target.
                           fs::create_symlink(f.PathOf("gone.md2"), f.PathOf("link.md2"));
                           return f.PathOf("link.md2");
                       },
                       "it is a link to a file that does not exist",
                       [](const std::string &p) { return fs::is_symlink(p) && !fs::exists(p); }}),
    [](const ::testing::TestParamInfo<OutputObstacle> &info) { return std::string(info.param.name); });

// The export's own inputs, from copies: the figure's mesh, skin and bones file, each named as output.
TEST(ExportOwnInputs, AreRefusedAndKeepTheirBytes) {
    docfixtures::ScratchFolder folder;
    // Copies, so that an export that did overwrite its input would not spoil the samples for other
    // tests.
    for (const char *name : {"figure.md2", "figure.pcx", "figure.bon"})
        fs::copy_file(SamplePath(name), folder.PathOf(name));
    testsupport::MessageRecorder recorder;
    CFigure figure;
    ASSERT_EQ(figure.LoadModel(folder.PathOf("figure.md2")), 1);
    ASSERT_EQ(figure.skeleton.LoadBones(folder.PathOf("figure.bon"), figure.GetVertexCount()), 1);
    figure.skinPath = folder.PathOf("figure.pcx");
    const anim::CAnimation animation;
    // The scene file is no part of the figure; the export learns of it only through the list of
    // further inputs passed last.
    const std::string scene = folder.Write("scene.ani", std::string("{}"));
    for (const char *name : {"figure.md2", "figure.pcx", "figure.bon", "scene.ani"}) {
        const std::string path = folder.PathOf(name);
        // Read anew for each name, just before the export, so the comparison covers that one
        // attempt.
        const std::string before = Contents(path);
        const Md2ExportCheck check = doc::ExportMd2File(figure, animation, {}, path, nullptr, nullptr, {scene});
        EXPECT_EQ(check.error, Md2ExportError::WriteFailed) << name;
        EXPECT_EQ(check.message, "Could not write " + path + ": it is " + path + ", which this command reads.");
        EXPECT_EQ(Contents(path), before) << name;
    }
}

// A write that fails after the export's work: the old file's bytes, the message, no status line.
class ExportWriteFailure : public ExportFixture {
protected:
    // Checks only and runs no export: Export(), or the same steps written out, must have come
    // before.
    void ExportAndExpectTheOldFile(const std::string &reason) {
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, "Could not write " + target + ": " + reason + ".");
        EXPECT_TRUE(recorder.statusTexts.empty());
        EXPECT_EQ(Contents(target), "the old export");
    }
    // The old file is written first, so there is something to lose when the export fails.
    void Export() {
        folder.Write("tris.md2", std::string("the old export"));
        figure->SetSelected(1);
        AnswerPrompt(target);
        doc::ExportMd2(document);
    }
    // A member rather than a local, so the messages are still there for the check after the inner
    // block has ended.
    testsupport::MessageRecorder recorder;
};

TEST_F(ExportWriteFailure, AWriteTheSystemRefusesKeepsTheOldFile) {
    {
        // The limit holds for this block only. The old file's 14 bytes fit under 512, so it can
        // still be written; the exported model does not fit.
        testsupport::FileSizeLimit limit(512);
        ASSERT_TRUE(limit.Set());
        Export();
    }
    ExportAndExpectTheOldFile("the file would be larger than the file system or the size limit allows");
}

TEST_F(ExportWriteFailure, ADiskFullAtTheSyncKeepsTheOldFile) {
    {
        // Makes the sync step report a full disk, a failure that comes after the data has been
        // written and just before the new file could be trusted to replace the old.
        testsupport::FileWriteFault full(fw::FileWriteStep::Sync, ENOSPC);
        Export();
    }
    ExportAndExpectTheOldFile("there is no space left on the device");
}

TEST_F(ExportWriteFailure, AReadOnlyFolderKeepsTheOldFile) {
    {
        testsupport::FilePermissionsEnforced enforced;
        // Folder modes do not stop a superuser's writes, so the test goes on only when permissions
        // really count.
        ASSERT_TRUE(enforced.Enforced());
        // The steps of Export() are written out here because the old file must be in place before
        // the folder is closed to new files.
        folder.Write("tris.md2", std::string("the old export"));
        // Mode 0500 allows listing and opening but no creating, renaming or deleting inside the
        // folder.
        chmod(folder.PathOf("").c_str(), 0500);
        figure->SetSelected(1);
        AnswerPrompt(target);
        doc::ExportMd2(document);
        // Opened again so that the scratch folder's contents can be removed at the end.
        chmod(folder.PathOf("").c_str(), 0700);
    }
    ExportAndExpectTheOldFile("there is no permission to write there");
}

// The player name becomes the folder "players/NAME/": a given one or the MD2 file's folder's name.
TEST_F(ExportFixture, APlayerNameThatIsNoSingleNameIsRefused) {
    const anim::CAnimation animation;
    Md2ExportSettings settings;
    settings.skinName = Md2SkinNameStyle::PlayerFolder;
    // The names cover climbing out, a nested path, a space, and ".." alone, each of which would
    // break the single folder level in "players/NAME/".
    for (const char *name : {"../../etc", "a/b", "my crate", ".."}) {
        settings.playerName = name;
        const Md2ExportCheck check = doc::ExportMd2File(*figure, animation, settings, target, nullptr);
        EXPECT_EQ(check.error, Md2ExportError::BadPlayerName) << name;
        EXPECT_EQ(check.message,
                  std::string("The player name '") + name + "' is not one name of letters, digits, '_' and '-'.");
    }
    // With no name given, the MD2's folder supplies it. "My Models" has a space, so it meets the
    // same refusal as a typed name.
    settings.playerName.clear();
    fs::create_directory(folder.PathOf("My Models"));
    const Md2ExportCheck fromFolder =
        doc::ExportMd2File(*figure, animation, settings, folder.PathOf("My Models/tris.md2"), nullptr);
    EXPECT_EQ(fromFolder.error, Md2ExportError::BadPlayerName);
    EXPECT_FALSE(fs::exists(folder.PathOf("My Models/tris.md2")));
    settings.playerName = "crate_2-b";
    // The name uses '_' and '-' along with letters and a digit. The callback says yes to warnings,
    // so only a real error could fail this export.
    EXPECT_TRUE(doc::ExportMd2File(*figure, animation, settings, target, [](const auto &) { return true; }).Ok());
}

TEST_F(ExportFixture, AnExistingFileIsReplacedWhole) {
    // One MiB of 'x', far more than the exported model takes, so leftovers of the old file would
    // show in the size.
    folder.Write("tris.md2", std::string(1 << 20, 'x'));
    const anim::CAnimation animation;
    doc::Md2ExportDone done;
    ASSERT_TRUE(doc::ExportMd2File(*model, animation, {}, target, nullptr, &done).Ok());
    EXPECT_EQ(done.frames, 1);
    CMesh back;
    ASSERT_EQ(back.Load(target), 1);
    EXPECT_EQ(back.vertexCount, model->GetVertexCount());
    // Loading alone would not prove this, since a reader may ignore bytes after the model's end.
    EXPECT_LT(Contents(target).size(), std::size_t(1 << 20));
}

} // namespace

int main(int argc, char **argv) {
    // Created before the tests run, as Qt expects the application object to exist first. It keeps
    // a reference to argc, so both stay in main until the tests are done.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
