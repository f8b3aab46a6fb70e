// The built program started as a user would, without a display: what it prints, its exit code,
// and that nothing aborts.
#include "CoreApplicationScope.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char *kNoDisplay =
    "marovex: cannot open the display: start it from a desktop session, or set DISPLAY\n";

struct StartCase {
    const char *name;
    QStringList arguments;
    // Empty: no DISPLAY at all.
    QString display;
    int exitCode;
    // Exact expected output, or for the help (empty here) checked apart.
    std::string standardOutput;
    std::string standardError;
};

using Finished = testsupport::FinishedProgram;

Finished Start(const QStringList &arguments, const QString &display) {
    return testsupport::RunProgram(QStringLiteral(MAROVEX_PROGRAM_PATH), arguments, display);
}

class ProgramStartTest : public ::testing::TestWithParam<StartCase> {
protected:
    static void SetUpTestSuite() { core.Start(); }
    static void TearDownTestSuite() { core.Stop(); }
    inline static testsupport::CoreApplicationScope core;
};

TEST_P(ProgramStartTest, OutputAndExitCode) {
    const StartCase &c = GetParam();
    const Finished finished = Start(c.arguments, c.display);
    ASSERT_FALSE(finished.crashed) << finished.standardError;
    EXPECT_EQ(finished.exitCode, c.exitCode);
    EXPECT_EQ(finished.standardOutput, c.standardOutput);
    EXPECT_EQ(finished.standardError, c.standardError);
}

const std::string kVersionLine = std::string("Marovex ") + MAROVEX_TEST_VERSION + "\n";
// No X server answers there.
const QString kDeadDisplay = QStringLiteral(":65001");

const StartCase kCases[] = {
    {"Version", {"--version"}, "", 0, kVersionLine, ""},
    {"ShortVersionWithDeadDisplay", {"-v"}, kDeadDisplay, 0, kVersionLine, ""},
    {"UnknownOption", {"--frobnicate"}, "", 2, "", "marovex: Unknown option 'frobnicate'. Try 'marovex --help'.\n"},
    {"UnknownSingleDashBeforeFile",
     {"-x", "scene.ani"},
     "",
     2,
     "",
     "marovex: Unknown option 'x'. Try 'marovex --help'.\n"},
    {"MissingValue", {"-platform"}, "", 2, "", "marovex: Missing value after '-platform'. Try 'marovex --help'.\n"},
    {"EditorWithoutDisplay", {}, "", 1, "", kNoDisplay},
    {"FileWithoutDisplay", {"scene.ani"}, "", 1, "", kNoDisplay},
    {"ServerWithoutDisplay", {"-Embedding"}, "", 1, "", kNoDisplay},
    {"EditorWithDeadDisplay", {}, kDeadDisplay, 1, "", kNoDisplay},
    {"EditorWithDeadDisplayOption", {"-display", kDeadDisplay}, "", 1, "", kNoDisplay},
    // The toolkit would abort on a platform it has no plugin for.
    {"UnknownPlatformPlugin", {"-platform", "bogus"}, "", 1, "", kNoDisplay},
};

INSTANTIATE_TEST_SUITE_P(Starts, ProgramStartTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

// The help: every option on one line of its own, the file argument, nothing on standard error.
TEST_F(ProgramStartTest, HelpListsEveryOptionOnALineOfItsOwn) {
    for (const char *option : {"--help", "-h"}) {
        const Finished finished = Start({QString::fromUtf8(option)}, QString());
        ASSERT_FALSE(finished.crashed);
        EXPECT_EQ(finished.exitCode, 0) << option;
        EXPECT_EQ(finished.standardError, "") << option;
        const QStringList lines = QString::fromStdString(finished.standardOutput).split('\n');
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), "Usage: marovex [options] [file]");
        for (const char *label : {"-h, --help ", "-v, --version ", "--embedding ", "--automation ", "[file] "}) {
            int found = 0;
            for (const QString &line : lines)
                found += line.startsWith(QStringLiteral("  ") + label) ? 1 : 0;
            EXPECT_EQ(found, 1) << label;
        }
        EXPECT_TRUE(finished.standardOutput.back() == '\n');
    }
}

} // namespace
