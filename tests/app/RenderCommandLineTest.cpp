// "marovex --render SCENE.ani FOLDER" run as a build script would, without any display.
#include "CoreApplicationScope.h"
#include "MessageRecorder.h"
#include "PicturePixels.h"
#include "ProgramRun.h"
#include "SamplePath.h"

#include "doc/VorpelanDoc.h"
#include "doc/scenefile/SceneFile.h"
#include "mesh/Model.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

using testsupport::SamplePath;

namespace {

// Runs the built program with --render as a separate process and checks its exit code, what it
// prints and the PNG files it leaves. The suite set-up builds a scene in this process with the
// program's own document classes and saves it to a temporary folder. Each test passes that path on
// the command line and looks for the frames in a subfolder, which is removed before every test.
// The refusal cases use the same fixture, with placeholder words swapped for the real paths. The
// scene is shared by the tests of a suite, so a test must not change it.
class StackDoc : public CVorpelanDoc {
public:
    // The document is a local variable of the set-up, so it must end with its scope and not by a
    // delete.
    StackDoc() { autoDelete = false; }
};

using Finished = testsupport::FinishedProgram;

// Leaves the display argument of the helper at its default.
Finished RunProgram(const QStringList &arguments) {
    return testsupport::RunProgram(QStringLiteral(MAROVEX_PROGRAM_PATH), arguments);
}

QString Q(const std::string &text) { return QString::fromStdString(text); }

// The PNG files in folder, by name.
QStringList PngFiles(const fs::path &folder) {
    // Sorting by name is sorting by frame here, because the numbers are padded: slide_0002 comes
    // before slide_0010. A folder that does not exist gives an empty list, which the refusal tests
    // rely on.
    return QDir(Q(folder.string())).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

using testsupport::DifferentPixels;

// The sample crate sliding across the Left view: keyframe one on one side, keyframe two on the
// other, nine in-betweens: eleven frames.
class RenderCommandLine : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        core.Start();
        // The process id keeps two runs at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("marovex-render-cli-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        for (const char *name : {"model.md2", "model.pcx"})
            fs::copy_file(SamplePath(name), folder / name, fs::copy_options::overwrite_existing);
        // Stands before the load and the save, so that the check for messages at the end covers
        // both.
        testsupport::MessageRecorder quiet;
        StackDoc document;
        auto *crate = new CModel;
        ASSERT_EQ(crate->LoadModel((folder / "model.md2").string()), 1);
        crate->skinPath = (folder / "model.pcx").string();
        document.objects.AddTail(crate);
        anim::CAnimation animation;
        crate->position = {0, -kSlide, 0};
        // Captures the crate where it stands now, so its position has to be set first.
        animation.CaptureInto(0, {crate});
        // A copy, so moving the crate in it leaves the first keyframe at -kSlide. Poses are looked
        // up by the object's serial.
        anim::Keyframe second = animation.keyframes[0];
        second.poses[crate->serial].position = {0, kSlide, 0};
        animation.InsertKeyframe(0, second);
        // Steps counts the frames between this keyframe and the next: 1 + 9 + 1 gives the 11
        // checked below.
        animation.keyframes[0].steps = 9;
        ASSERT_EQ(animation.FrameCount(), 11);
        // The timeline has to be in the document before the save, or the file would hold no
        // animation to render.
        document.timeline.Restore(animation, 0);
        ASSERT_EQ(doc::SaveScene(document, Scene()), 1);
        ASSERT_TRUE(quiet.messages.empty());
    }
    static void TearDownTestSuite() {
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // keep core from being stopped.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        core.Stop();
    }
    // Removes the frames of the test before, since the tests compare whole file lists. The folder
    // is not made again, so the program has to create it.
    void SetUp() override {
        std::error_code ignored;
        fs::remove_all(Out(), ignored);
    }

    static std::string Scene() { return (folder / "slide.ani").string(); }
    static fs::path Out() { return folder / "frames"; }

    static constexpr float kSlide = 12.0f;
    inline static testsupport::CoreApplicationScope core;
    // Set by the suite set-up; Scene() and Out() give useful paths only after that.
    inline static fs::path folder;
};

TEST_F(RenderCommandLine, ElevenFramesOfTwoKeyframesAreElevenPngsWhoseMiddleDiffersFromBothEnds) {
    const Finished finished =
        RunProgram({"--render", Q(Scene()), Q(Out().string()), "--size", "160x120", "--mode", "textured"});
    ASSERT_FALSE(finished.crashed);
    ASSERT_EQ(finished.exitCode, 0) << finished.standardError;
    EXPECT_EQ(finished.standardError, "");
    EXPECT_NE(finished.standardOutput.find("11 frames of 160 x 120"), std::string::npos) << finished.standardOutput;
    QStringList expected;
    // Padded to four digits: frame 1 is slide_0001.png and frame 11 is slide_0011.png.
    for (int frame = 1; frame <= 11; ++frame)
        expected << QStringLiteral("slide_%1.png").arg(frame, 4, 10, QLatin1Char('0'));
    // Comparing the whole list catches a missing, an extra and a misnamed file alike.
    ASSERT_EQ(PngFiles(Out()), expected);
    std::vector<QImage> frames;
    for (const QString &name : expected) {
        frames.emplace_back(Q((Out() / name.toStdString()).string()));
        // Also catches a file that cannot be read, as a null image has size 0 x 0.
        ASSERT_EQ(frames.back().size(), QSize(160, 120)) << name.toStdString();
        EXPECT_FALSE(frames.back().hasAlphaChannel()) << "an opaque background needs no alpha";
    }
    const QImage &first = frames.front();
    // Index 5 is frame 6, with five frames before it and five after.
    const QImage &middle = frames[5];
    const QImage &last = frames.back();
    // Far more than the noise of an edge: the crate stands elsewhere.
    EXPECT_GT(DifferentPixels(first, middle), 200);
    EXPECT_GT(DifferentPixels(middle, last), 200);
    // The ends must differ from each other too, or a crate that moved out and came back would
    // pass.
    EXPECT_GT(DifferentPixels(first, last), 200);
    // Something was drawn: not every pixel is the background's.
    EXPECT_GT(DifferentPixels(first, QImage(first.size(), first.format())), 0);
}

TEST_F(RenderCommandLine, AFrameRangeWritesOnlyThoseFramesNumberedAsInTheAnimation) {
    const Finished finished =
        RunProgram({"--render", Q(Scene()), Q(Out().string()), "--size", "64x48", "--frames", "3-5"});
    ASSERT_FALSE(finished.crashed);
    ASSERT_EQ(finished.exitCode, 0) << finished.standardError;
    EXPECT_EQ(PngFiles(Out()), QStringList({"slide_0003.png", "slide_0004.png", "slide_0005.png"}));
    // One frame alone, the last.
    const Finished one = RunProgram({"--render", Q(Scene()), Q(Out().string()), "--size", "64x48", "--frames", "11"});
    ASSERT_EQ(one.exitCode, 0) << one.standardError;
    EXPECT_TRUE(PngFiles(Out()).contains("slide_0011.png"));
    // SetUp does not run between the two runs, so the three frames of the first stay beside the
    // new one: 3 + 1 = 4.
    EXPECT_EQ(PngFiles(Out()).size(), 4);
}

struct RefusalCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    // Words and not paths, because the cases are built before the suite set-up has chosen the
    // folder.
    QStringList arguments; // SCENE and OUT stand for the fixture's files
    // In these cases 2 is a command line that is wrong in itself, and 1 is one that reads well but
    // fails on the scene.
    int exitCode;
    const char *standardError;
};

// The static set-up and teardown are inherited, so the scene is built anew for this suite.
class RenderRefusal : public RenderCommandLine, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RenderRefusal, SaysWhyAndWritesNothing) {
    const RefusalCase &refusal = GetParam();
    QStringList arguments;
    // OUT is swapped only as a whole word but SCENE anywhere in one, so "SCENE.missing" becomes
    // the scene's path with ".missing" after it. The word is copied because replace changes its
    // string in place.
    for (const QString &word : refusal.arguments)
        arguments << (word == "OUT" ? Q(Out().string()) : QString(word).replace("SCENE", Q(Scene())));
    const Finished finished = RunProgram(arguments);
    ASSERT_FALSE(finished.crashed);
    EXPECT_EQ(finished.exitCode, refusal.exitCode);
    std::string expected = refusal.standardError;
    // The search goes on behind the inserted path, so a path that itself contains SCENE is not
    // replaced again.
    for (const auto &[word, path] : {std::pair<std::string, std::string>{"SCENE", Scene()}})
        for (std::size_t at = expected.find(word); at != std::string::npos; at = expected.find(word, at + path.size()))
            expected.replace(at, word.size(), path);
    EXPECT_EQ(finished.standardError, expected);
    EXPECT_TRUE(PngFiles(Out()).isEmpty());
}

// 0-3 is refused from the text alone, while 5-20 is well formed and fails only against the scene's
// 11 frames; hence the different exit codes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderRefusal,
    ::testing::Values(
        RefusalCase{"NoFolder",
                    {"--render", "SCENE"},
                    2,
                    "marovex: --render needs the scene and the folder for the frames. Try 'marovex --help'.\n"},
        RefusalCase{"SizeTooSmall",
                    {"--render", "SCENE", "OUT", "--size", "8x8"},
                    2,
                    "marovex: --size takes WIDTHxHEIGHT in pixels, 16 to 8192 a side, not '8x8'. "
                    "Try 'marovex --help'.\n"},
        RefusalCase{"SizeNotANumber",
                    {"--render", "SCENE", "OUT", "--size", "wide"},
                    2,
                    "marovex: --size takes WIDTHxHEIGHT in pixels, 16 to 8192 a side, not 'wide'. "
                    "Try 'marovex --help'.\n"},
        RefusalCase{"UnknownMode",
                    {"--render", "SCENE", "OUT", "--mode", "cartoon"},
                    2,
                    "marovex: --mode takes textured, shaded, wireframe or wireframeNoBack, not 'cartoon'. "
                    "Try 'marovex --help'.\n"},
        RefusalCase{"FramesBackwards",
                    {"--render", "SCENE", "OUT", "--frames", "5-2"},
                    2,
                    "marovex: --frames takes A-B, the first and last frame from 1 (A not after B), or one "
                    "frame, not '5-2'. Try 'marovex --help'.\n"},
        RefusalCase{"FrameZero",
                    {"--render", "SCENE", "OUT", "--frames", "0-3"},
                    2,
                    "marovex: --frames takes A-B, the first and last frame from 1 (A not after B), or one "
                    "frame, not '0-3'. Try 'marovex --help'.\n"},
        RefusalCase{"SizeWithoutRender",
                    {"--size", "64x64"},
                    2,
                    "marovex: --size belongs with --render. Try 'marovex --help'.\n"},
        RefusalCase{"AnExportOptionWithRender",
                    {"--render", "SCENE", "OUT", "--object", "1"},
                    2,
                    "marovex: --object belongs with --export-md2. Try 'marovex --help'.\n"},
        RefusalCase{"RenderAndExport",
                    {"--render", "SCENE", "OUT", "--export-md2", "SCENE"},
                    2,
                    "marovex: --render and an export are two runs. Try 'marovex --help'.\n"},
        RefusalCase{"FramesPastTheAnimation",
                    {"--render", "SCENE", "OUT", "--frames", "5-20"},
                    1,
                    "marovex: SCENE: The animation has 11 frames; there is no frame 20.\n"},
        RefusalCase{"MissingScene",
                    {"--render", "SCENE.missing", "OUT"},
                    1,
                    "Could not open the document SCENE.missing: it does not exist.\n"}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

} // namespace
