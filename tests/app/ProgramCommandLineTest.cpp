// The program's command line read into a start: which action, and what the editor is given.
#include "app/ProgramCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::StartAction;

// One row of the table below: the words given to the parser, then what must come back. The words
// start after the program's own name, so the empty list stands for a plain start.
struct CommandLineCase {
    // Becomes part of the test's name, so it has to be unique in the table and hold only letters
    // and digits.
    const char *name;
    QStringList arguments;
    StartAction action;
    // Compared whole and in order. It includes a "--" mark where one was given, and stays empty
    // for help, version and refusal even when a file was named.
    std::vector<std::string> documentArguments;
    QString platform;
    QString display;
};

class ProgramCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Runs once per row. The checks are EXPECTs, so one wrong field doesn't hide the others.
TEST_P(ProgramCommandLineTest, ActionAndEditorArguments) {
    const CommandLineCase &c = GetParam();
    const app::ProgramCommandLine line = app::ParseProgramCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << line.output.toStdString();
    EXPECT_EQ(line.documentArguments, c.documentArguments);
    // QString counts a null and an empty string as equal, so an option that wasn't given may come
    // back as either.
    EXPECT_EQ(line.platform, c.platform);
    EXPECT_EQ(line.display, c.display);
    // Everything printed ends its line; a refusal is one line.
    EXPECT_EQ(line.output.isEmpty(), c.action == StartAction::RunEditor);
    // An empty string doesn't end in a newline, so a row that runs the editor has to stay out of
    // this check.
    if (!line.output.isEmpty()) {
        EXPECT_TRUE(line.output.endsWith('\n'));
    }
    // One newline in all, together with the check above that the text ends in one, leaves room for
    // a single line only.
    if (c.action == StartAction::Refuse) {
        EXPECT_EQ(line.output.count('\n'), 1) << line.output.toStdString();
    }
}

// Old switches are matched in any case and come out in one spelling: "/AUTOMATION" and
// "--embedding" give "-automation" and "-embedding". A slash word that is neither a switch nor an
// existing path is refused, so "/tmp" passes as a file and "/verbose" doesn't. Toolkit options are
// taken out with their values: of the eight words in that row only "a.ani" is left for the editor.
const CommandLineCase kCases[] = {
    {"Nothing", {}, StartAction::RunEditor, {}, "", ""},
    {"File", {"scene.ani"}, StartAction::RunEditor, {"scene.ani"}, "", ""},
    // The framework opens each.
    {"Files", {"a.ani", "b.ani"}, StartAction::RunEditor, {"a.ani", "b.ani"}, "", ""},
    {"ExistingRootPathIsAFile", {"/tmp"}, StartAction::RunEditor, {"/tmp"}, "", ""},
    {"OldEmbedding", {"-Embedding"}, StartAction::RunEditor, {"-embedding"}, "", ""},
    {"OldAutomationAnyCase", {"/AUTOMATION"}, StartAction::RunEditor, {"-automation"}, "", ""},
    {"LongEmbedding", {"--embedding", "a.ani"}, StartAction::RunEditor, {"-embedding", "a.ani"}, "", ""},
    {"ToolkitOptionsPassOn",
     {"-platform", "offscreen", "-style", "fusion", "--display=:5", "-reverse", "a.ani"},
     StartAction::RunEditor,
     {"a.ani"},
     "offscreen",
     ":5"},
    {"Help", {"--help"}, StartAction::ShowHelp, {}, "", ""},
    {"ShortHelpWithFile", {"a.ani", "-h"}, StartAction::ShowHelp, {}, "", ""},
    {"Version", {"--version"}, StartAction::ShowVersion, {}, "", ""},
    {"ShortVersion", {"-v"}, StartAction::ShowVersion, {}, "", ""},
    {"UnknownLong", {"--frobnicate"}, StartAction::Refuse, {}, "", ""},
    {"UnknownSingleDash", {"-x", "a.ani"}, StartAction::Refuse, {}, "", ""},
    {"UnknownBesideHelp", {"--help", "--frobnicate"}, StartAction::Refuse, {}, "", ""},
    {"UnknownOldSlashSwitch", {"/verbose"}, StartAction::Refuse, {}, "", ""},
    // "--" ends the options: what follows is a file, whatever it looks like, and the framework's
    // command line gets the same mark.
    {"DashWordAfterEndOfOptions", {"--", "-a.ani"}, StartAction::RunEditor, {"--", "-a.ani"}, "", ""},
    {"HelpAfterEndOfOptionsIsAFile", {"--", "--help"}, StartAction::RunEditor, {"--", "--help"}, "", ""},
    {"FilesBothSidesOfTheMark",
     {"a.ani", "--", "/verbose", "--"},
     StartAction::RunEditor,
     {"a.ani", "--", "/verbose", "--"},
     "",
     ""},
    {"SlashSwitchBeforeTheMarkStillRefused", {"/verbose", "--", "a.ani"}, StartAction::Refuse, {}, "", ""},
    {"MissingValue", {"-platform"}, StartAction::Refuse, {}, "", ""},
    {"FlagGivenAValue", {"--help=yes"}, StartAction::Refuse, {}, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Arguments, ProgramCommandLineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandLineCase> &info) {
                             return std::string(info.param.name);
                         });

// The option is named without its dashes, and the whole line is compared, so any change of wording
// shows here.
TEST(ProgramCommandLineText, RefusalNamesTheOptionAndTheHelp) {
    EXPECT_EQ(app::ParseProgramCommandLine({"--frobnicate"}).output.toStdString(),
              "marovex: Unknown option 'frobnicate'. Try 'marovex --help'.\n");
}

// The three runs without a window take the scene as their option's value and one output word.
struct RunWordsCase {
    const char *name;
    QStringList arguments;
    const char *refusal; // empty: accepted, as scene.ani and out
};

class RunSceneAndOutput : public ::testing::TestWithParam<RunWordsCase> {};

// An accepted row must yield the same two words whichever run it asks for; a refused row must
// yield its exact sentence.
TEST_P(RunSceneAndOutput, RefusesAMissingDoubledOrEmptyWord) {
    const RunWordsCase &c = GetParam();
    const app::ProgramCommandLine line = app::ParseProgramCommandLine(c.arguments);
    // Looks at the first character, so an accepted row needs "" here and never a null pointer.
    if (*c.refusal) {
        EXPECT_EQ(line.action, StartAction::Refuse);
        // The table holds only the middle of the line; the program's name and the pointer to the
        // help are the same for each refusal and are added here.
        EXPECT_EQ(line.output.toStdString(), std::string("marovex: ") + c.refusal + " Try 'marovex --help'.\n");
        return;
    }
    // An ASSERT, because after a refusal the choice below would fall through to the render fields
    // and report misleading paths.
    ASSERT_NE(line.action, StartAction::Refuse) << line.output.toStdString();
    // Each run keeps its words in its own struct, and they are brought to one pair here. Any
    // action but the two exports reads the render fields, so a further run needs its own branch.
    const std::pair<std::string, std::string> words =
        line.action == StartAction::ExportMd2    ? std::pair{line.exportMd2.scenePath, line.exportMd2.md2Path}
        : line.action == StartAction::ExportGltf ? std::pair{line.exportGltf.scenePath, line.exportGltf.gltfPath}
                                                 : std::pair{line.render.scenePath, line.render.folder};
    EXPECT_EQ(words.first, "scene.ani");
    EXPECT_EQ(words.second, "out");
}

// The number in a refusal counts the output words without the scene: "scene.ani", "a", "b", "c"
// gives 3. A missing output is reported ahead of a bad size or a foreign option.
const RunWordsCase kRunWordsCases[] = {
    {"Md2", {"--export-md2", "scene.ani", "out"}, ""},
    {"Md2OutputFirst", {"out", "--export-md2", "scene.ani"}, ""},
    {"Md2NoOutput", {"--export-md2", "scene.ani"}, "--export-md2 needs the scene and the MD2 file to write."},
    {"Md2ThreeOutputs", {"--export-md2", "scene.ani", "a", "b", "c"}, "--export-md2 writes one MD2 file, not 3."},
    {"Md2EmptyScene", {"--export-md2", "", "out"}, "--export-md2 needs the scene's name; it was empty."},
    {"Md2EmptyOutput", {"--export-md2", "scene.ani", ""}, "--export-md2 needs the MD2 file's name; it was empty."},
    // Both empty: the scene is named first.
    {"Md2BothEmpty", {"--export-md2", "", ""}, "--export-md2 needs the scene's name; it was empty."},
    {"Gltf", {"--export-gltf", "scene.ani", "out"}, ""},
    {"GltfNoOutput", {"--export-gltf", "scene.ani"}, "--export-gltf needs the scene and the glTF file to write."},
    {"GltfTwoOutputs", {"--export-gltf", "scene.ani", "a", "b"}, "--export-gltf writes one glTF file, not 2."},
    {"GltfEmptyScene", {"--export-gltf", "", "out"}, "--export-gltf needs the scene's name; it was empty."},
    {"GltfEmptyOutput", {"--export-gltf", "scene.ani", ""}, "--export-gltf needs the glTF file's name; it was empty."},
    // The output's checks come before the options of the other export.
    {"GltfNoOutputBeforeAnMd2Option",
     {"--export-gltf", "scene.ani", "--one-box"},
     "--export-gltf needs the scene and the glTF file to write."},
    {"Render", {"--render", "scene.ani", "out"}, ""},
    {"RenderNoFolder", {"--render", "scene.ani"}, "--render needs the scene and the folder for the frames."},
    {"RenderTwoFolders", {"--render", "scene.ani", "a", "b"}, "--render writes into one folder, not 2."},
    {"RenderEmptyScene", {"--render", "", "out"}, "--render needs the scene's name; it was empty."},
    {"RenderEmptyFolder", {"--render", "scene.ani", ""}, "--render needs the folder's name; it was empty."},
    {"RenderNoFolderBeforeABadSize",
     {"--render", "scene.ani", "--size", "1x1"},
     "--render needs the scene and the folder for the frames."},
};

INSTANTIATE_TEST_SUITE_P(Runs, RunSceneAndOutput, ::testing::ValuesIn(kRunWordsCases),
                         [](const ::testing::TestParamInfo<RunWordsCase> &info) {
                             // The suite has its own prefix, so names need to be unique only
                             // within this table.
                             return std::string(info.param.name);
                         });

// The expected version comes from a macro that the build has to define for this test.
TEST(ProgramCommandLineText, VersionIsTheBuildsOwn) {
    EXPECT_EQ(app::ProgramVersionText().toStdString(), std::string("Marovex ") + MAROVEX_TEST_VERSION);
}

} // namespace
