// The program's command line read into a start: which action, and what the editor is given.
#include "app/ProgramCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::StartAction;

struct CommandLineCase {
    const char *name;
    QStringList arguments;
    StartAction action;
    std::vector<std::string> documentArguments;
    QString platform;
    QString display;
};

class ProgramCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ProgramCommandLineTest, ActionAndEditorArguments) {
    const CommandLineCase &c = GetParam();
    const app::ProgramCommandLine line = app::ParseProgramCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << line.output.toStdString();
    EXPECT_EQ(line.documentArguments, c.documentArguments);
    EXPECT_EQ(line.platform, c.platform);
    EXPECT_EQ(line.display, c.display);
    // Everything printed ends its line; a refusal is one line.
    EXPECT_EQ(line.output.isEmpty(), c.action == StartAction::RunEditor);
    if (!line.output.isEmpty()) {
        EXPECT_TRUE(line.output.endsWith('\n'));
    }
    if (c.action == StartAction::Refuse) {
        EXPECT_EQ(line.output.count('\n'), 1) << line.output.toStdString();
    }
}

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

TEST(ProgramCommandLineText, RefusalNamesTheOptionAndTheHelp) {
    EXPECT_EQ(app::ParseProgramCommandLine({"--frobnicate"}).output.toStdString(),
              "marovex: Unknown option 'frobnicate'. Try 'marovex --help'.\n");
}

TEST(ProgramCommandLineText, VersionIsTheBuildsOwn) {
    EXPECT_EQ(app::ProgramVersionText().toStdString(), std::string("Marovex ") + MAROVEX_TEST_VERSION);
}

} // namespace
