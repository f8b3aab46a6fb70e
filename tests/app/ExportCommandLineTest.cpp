// "marovex --export-md2 SCENE.ani OUT.md2" and "--export-gltf" run as a build script would, without any display.
#include "CoreApplicationScope.h"
#include "FailingWrites.h"
#include "MessageRecorder.h"
#include "ProgramRun.h"
#include "SamplePath.h"

#include "doc/VorpelanDoc.h"
#include "doc/md2export/Md2ExportCommand.h"
#include "doc/md2export/Md2ExportSettingsStore.h"
#include "doc/scenefile/SceneFile.h"
#include "export/Md2PlayerTemplate.h"
#include "fw/docview/FilePrompt.h"
#include "fw/docview/TextPrompt.h"
#include "mesh/Md2Format.h"
#include "mesh/Mesh.h"
#include "skeleton/Figure.h"

#include <QStandardPaths>

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

using testsupport::SamplePath;

namespace {

// Every instance here is a local variable, freed by its scope, so autoDelete is cleared to keep
// the document from also being deleted when it closes.
class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

using Finished = testsupport::FinishedProgram;

// The program with no display of any kind in its environment.
Finished RunProgram(const QStringList &arguments) {
    // The program's path is compiled in through a macro, so the run doesn't depend on the search
    // path or the working directory.
    return testsupport::RunProgram(QStringLiteral(MAROVEX_PROGRAM_PATH), arguments);
}

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, not a failure, so two missing files would compare equal. Callers therefore also check
// the exit code or compare with known text.
std::string Contents(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A scene saved by the editor's own writer: the sample figure, then the crate, in a folder of
// their own with the sample files beside them.
class ExportCommandLine : public ::testing::Test {
protected:
    // GoogleTest calls this once per suite, not once per test. The fixtures derived from this
    // class inherit it, so it runs again for each of their suites and builds the same folder
    // afresh after TearDownTestSuite has removed it. The tests of a suite share the result and
    // must leave scene.ani as it is.
    static void SetUpTestSuite() {
        core.Start();
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("marovex-export-cli-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Overwriting lets the setup succeed over files left in a folder of the same name; without
        // the option copy_file would report an existing target as an error.
        for (const char *name : {"figure.md2", "figure.bon", "figure.pcx", "model.md2", "model.pcx"})
            fs::copy_file(SamplePath(name), folder / name, fs::copy_options::overwrite_existing);
        // Declared before the document, so it is destroyed after it and still records whatever the
        // document says while it closes.
        testsupport::MessageRecorder quiet;
        StackDoc document;
        auto *figure = new CFigure;
        ASSERT_EQ(figure->LoadModel((folder / "figure.md2").string()), 1);
        // The bones are loaded against the model's vertex count, so LoadModel has to come first.
        ASSERT_EQ(figure->skeleton.LoadBones((folder / "figure.bon").string(), figure->GetVertexCount()), 1);
        figure->skinPath = (folder / "figure.pcx").string();
        auto *crate = new CModel;
        ASSERT_EQ(crate->LoadModel((folder / "model.md2").string()), 1);
        crate->skinPath = (folder / "model.pcx").string();
        // The order is part of the fixture. The command line counts objects from 1 in list order,
        // so the figure is object 1 and the crate object 2, and "--object 3" is the first number
        // past the end. GetHead and GetTail find the two the same way.
        document.objects.AddTail(figure);
        document.objects.AddTail(crate);
        ASSERT_EQ(doc::SaveScene(document, Scene()), 1);
        ASSERT_TRUE(quiet.messages.empty());
    }
    static void TearDownTestSuite() {
        // The error_code overload doesn't throw, so a folder that cannot be removed won't fail the
        // suite at its end.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        core.Stop();
    }
    // The tests of a suite write to the same Out(). Removing it first means that a file found
    // afterwards comes from the current test, and the failure cases can take its absence as proof
    // that nothing was written. Other outputs, such as skin.pcx or the glTF files, are left to the
    // tests that make them.
    void SetUp() override {
        std::error_code ignored;
        fs::remove(Out(), ignored);
    }

    // Built on each call because folder stays empty until SetUpTestSuite has run.
    static std::string Scene() { return (folder / "scene.ani").string(); }
    static std::string Out() { return (folder / "out.md2").string(); }
    static QString Q(const std::string &text) { return QString::fromStdString(text); }

    // Being static, both members are shared by this fixture and those derived from it. Each
    // suite's setup starts core and sets folder, and its teardown undoes both before the next
    // suite begins.
    inline static testsupport::CoreApplicationScope core;
    inline static fs::path folder;
};

// With no --object given, the export picks the figure, the first object of the scene.
TEST_F(ExportCommandLine, WritesTheScenesFigureAndEndsWithZero) {
    const Finished finished = RunProgram({"--export-md2", Q(Scene()), Q(Out())});
    // Checked before the exit code, which means nothing when the program crashed. The assertion
    // also stops the test before it reads a file that may not be there.
    ASSERT_FALSE(finished.crashed);
    EXPECT_EQ(finished.exitCode, 0) << finished.standardError;
    EXPECT_EQ(finished.standardError, "");
    CMesh back, original;
    ASSERT_EQ(back.Load(Out()), 1);
    ASSERT_EQ(original.Load(SamplePath("figure.md2")), 1);
    ASSERT_EQ(back.vertexCount, original.vertexCount);
    ASSERT_EQ(back.frameCount, 1);
    // The figure stands as saved, unturned: its shown frame comes back within the file's step.
    for (std::int32_t i = 0; i < back.vertexCount; ++i) {
        // MD2 stores each coordinate as one byte scaled over the frame's extent, so a value comes
        // back only to the nearest step. An extent of 25 units, for example, gives steps of 25 /
        // 255, about 0.098, which the tolerance of 0.1 still covers.
        EXPECT_NEAR(back.frames[0][i].x, original.frames[194][i].x, 0.1f) << i;
        EXPECT_NEAR(back.frames[0][i].z, original.frames[194][i].z, 0.1f) << i;
    }
    const std::string bytes = Contents(Out());
    // The MD2 header is 17 four-byte integers, 68 bytes, and the skin name follows it here.
    // Building the string from a pointer stops at the first zero byte, so the padding of the
    // fixed-width name field is left out.
    EXPECT_EQ(std::string(bytes.c_str() + 68), "figure.pcx");
}

TEST_F(ExportCommandLine, ObjectNumberPicksTheCrateAndPlayerNamesItsSkinAndWarns) {
    const Finished finished =
        RunProgram({"--export-md2", Q(Scene()), Q(Out()), "--object", "2", "--player", "crate", "--one-box"});
    ASSERT_FALSE(finished.crashed);
    // A warning alone leaves the exit code at zero. The same warning under --strict ends the run
    // with 1 and no file, as the case StrictFailsOnAWarning checks.
    EXPECT_EQ(finished.exitCode, 0) << finished.standardError;
    // The one frame, "frame1", is no player frame: said, and the file still written.
    EXPECT_EQ(finished.standardError.rfind("marovex: warning: Missing from the player frames: stand01", 0), 0u)
        << finished.standardError;
    CMesh back, crate;
    ASSERT_EQ(back.Load(Out()), 1);
    ASSERT_EQ(crate.Load(SamplePath("model.md2")), 1);
    EXPECT_EQ(back.vertexCount, crate.vertexCount);
    // The name is built from the --player argument; the crate's own skin file, model.pcx, doesn't
    // appear in it.
    EXPECT_EQ(std::string(Contents(Out()).c_str() + 68), "players/crate/skin.pcx");
}

TEST_F(ExportCommandLine, AnOutputThatIsTheSceneLeavesTheSceneAsItWas) {
    const std::string before = Contents(Scene());
    const fs::path link = folder / "link-to-scene.md2";
    fs::create_symlink(Scene(), link);
    // Three spellings of one file: its plain path, a symbolic link to it, and a path with a "."
    // folder in the middle, which operator/ keeps as written. Comparing the paths as text would
    // catch only the first, so the program has to recognise the file itself.
    for (const std::string &output : {Scene(), link.string(), (folder / "." / "scene.ani").string()}) {
        const Finished finished = RunProgram({"--export-md2", Q(Scene()), Q(output)});
        ASSERT_FALSE(finished.crashed);
        EXPECT_EQ(finished.exitCode, 1) << output;
    }
    fs::remove(link);
    // Compared once after all the runs, so a write through any of the three spellings would show.
    EXPECT_EQ(Contents(Scene()), before);
}

// The glTF file read back by tinygltf; the reader's complaint in error.
bool ReadGltf(const std::string &path, tinygltf::Model &model, std::string &error) {
    tinygltf::TinyGLTF loader;
    std::string warning;
    // The length is tested first because size() - 4 would wrap round on a shorter path. "out.glb"
    // ends in ".glb" and is read as binary; the last four characters of "crate.gltf" are "gltf",
    // so it is read as JSON.
    const bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    return binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                  : loader.LoadASCIIFromFile(&model, &error, &warning, path);
}

// One successful glTF export: the options to add and what the file must then contain.
struct GltfRun {
    const char *name;
    QStringList options; // after "--export-gltf SCENE OUT"
    const char *file;    // the output's name in the fixture's folder
    // Also the expected number of images, since each exported object brings one texture.
    std::size_t meshes;
    // These are glTF skins, which bind a mesh to a skeleton, not texture files. Only the figure
    // has bones, so the crate adds none.
    std::size_t skins;
};

// A class of its own gives these cases their own suite, with the scene saved anew for it.
class GltfExportCommandLine : public ExportCommandLine, public ::testing::WithParamInterface<GltfRun> {};

TEST_P(GltfExportCommandLine, WritesTheChosenObjectsAndEndsWithZero) {
    const GltfRun &run = GetParam();
    const std::string out = (folder / run.file).string();
    std::error_code ignored;
    // SetUp clears only out.md2, so this test removes its own output before the run.
    fs::remove(out, ignored);
    const Finished finished = RunProgram(QStringList{"--export-gltf", Q(Scene()), Q(out)} + run.options);
    ASSERT_FALSE(finished.crashed);
    EXPECT_EQ(finished.exitCode, 0) << finished.standardError;
    EXPECT_EQ(finished.standardError, "");
    // Binary or JSON by the name.
    const std::string bytes = Contents(out);
    const bool binary = std::string(run.file).find(".glb") != std::string::npos;
    // A binary glTF file starts with the four bytes "glTF", a JSON one with its opening brace. On
    // an empty file substr(0, n) returns an empty string, so the comparison fails without
    // throwing.
    EXPECT_EQ(bytes.substr(0, binary ? 4 : 1), binary ? "glTF" : "{");
    tinygltf::Model model;
    std::string error;
    ASSERT_TRUE(ReadGltf(out, model, error)) << error;
    EXPECT_EQ(model.meshes.size(), run.meshes);
    EXPECT_EQ(model.skins.size(), run.skins);
    EXPECT_EQ(model.images.size(), run.meshes) << "each object's skin as its texture";
    // The saved scene has one keyframe: the objects stand, nothing moves.
    EXPECT_TRUE(model.animations.empty());
}

// Without options one object is exported, the figure, which gives one mesh and one skin. "--all"
// adds the crate's mesh but no skin, hence 2 and 1.
INSTANTIATE_TEST_SUITE_P(Runs, GltfExportCommandLine,
                         ::testing::Values(GltfRun{"FirstFigureOrModel", {}, "out.glb", 1, 1},
                                           GltfRun{"ObjectTwoIsTheCrate", {"--object", "2"}, "crate.gltf", 1, 0},
                                           GltfRun{"AllObjects", {"--all"}, "all.glb", 2, 1}),
                         [](const ::testing::TestParamInfo<GltfRun> &info) { return std::string(info.param.name); });

// The export's write refused by the system (the file size limit the program inherits, as a full disk
// would refuse it): exit 1, the reason said, and the old file byte for byte.
TEST_F(ExportCommandLine, AWriteTheSystemRefusesEndsWithOneAndKeepsTheOldFile) {
    {
        // The inner scope closes the stream, so the old text is on disk before the program starts.
        std::ofstream old(Out(), std::ios::binary);
        old << "the old export";
    }
    // Declared outside the block so that the result outlives the limit.
    Finished finished;
    {
        // The limit applies to this process as well as to the program it starts, so the run must
        // happen inside this scope and the checks wait until the scope has ended. The 512 bytes
        // are less than the exported figure needs, so the write fails partway.
        testsupport::FileSizeLimit limit(512);
        ASSERT_TRUE(limit.Set());
        finished = RunProgram({"--export-md2", Q(Scene()), Q(Out())});
    }
    ASSERT_FALSE(finished.crashed);
    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_EQ(finished.standardError, "marovex: Could not write " + Out() +
                                          ": the file would be larger than the file system or the size limit "
                                          "allows.\n");
    EXPECT_EQ(Contents(Out()), "the old export");
}

// An animated scene: two keyframes (the crate moved, the figure's head turned and on another MD2
// frame), holds, in-betweens and a loop, saved on an in-between.
std::string SaveAnimatedScene(const fs::path &folder) {
    // The checks in this function are EXPECT and not ASSERT, because GoogleTest's ASSERT macros
    // return without a value and cannot be used in a function that returns a string.
    testsupport::MessageRecorder quiet;
    StackDoc document;
    auto *figure = new CFigure;
    EXPECT_EQ(figure->LoadModel((folder / "figure.md2").string()), 1);
    EXPECT_EQ(figure->skeleton.LoadBones((folder / "figure.bon").string(), figure->GetVertexCount()), 1);
    figure->skinPath = (folder / "figure.pcx").string();
    auto *crate = new CModel;
    EXPECT_EQ(crate->LoadModel((folder / "model.md2").string()), 1);
    crate->skinPath = (folder / "model.pcx").string();
    document.objects.AddTail(figure);
    document.objects.AddTail(crate);
    doc::CTimeline &timeline = document.timeline;
    // Name and hold go to the keyframe being edited, here the first. A hold of 1 makes it last two
    // frames.
    timeline.SetKeyframeProperties("run1", 1);
    timeline.AddKeyframe();
    // The pose is changed on the live objects first and then captured into keyframe 1, the second
    // one, as keyframes count from 0. Capturing before these two lines would store the pose of the
    // first keyframe again and leave no movement to export.
    figure->skeleton.bones[3].rot = {0, 40, 0};
    crate->position = {12, -3, 5};
    timeline.animation.CaptureInto(1, timeline.Objects());
    timeline.animation.SetMd2Frame(1, *figure, 12);
    timeline.SetKeyframeProperties("run2", 2);
    // The in-betweens belong to the second keyframe. With the loop switched on in the next call
    // they lead from it back to the first.
    timeline.SetSteps(3);
    timeline.SetLoopAndRate(true, 15);
    // Counting from 0, frames 0 and 1 are "run1" and its hold, 2 to 4 are "run2" and its hold of
    // 2, and 5 to 7 are the in-betweens. Frame 5 is thus the first in-between, so the scene is
    // saved while it shows a pose that no keyframe stores.
    timeline.ShowFrame(5);
    const std::string path = (folder / "animated.ani").string();
    EXPECT_EQ(doc::SaveScene(document, path), 1);
    return path;
}

// One request written twice, as command line options and as menu settings. The two must ask for
// the same thing, or the byte comparison fails for a reason that has nothing to do with the
// exporters.
struct SameAsMenuCase {
    const char *name;
    QStringList options;        // after "--export-md2 SCENE OUT"
    Md2ExportSettings settings; // what the menu's export is configured with
    // Must agree with the options: true goes with "--object 2", false with no --object.
    bool crate;                 // the menu exports the crate, else the figure
};

class ExportSameAsMenu : public ExportCommandLine, public ::testing::WithParamInterface<SameAsMenuCase> {};

// The command line and "Export MD2..." on the same animated scene write the same bytes: every
// frame with its name, the box and the skin name as asked.
TEST_P(ExportSameAsMenu, WritesTheMenusFileByteForByte) {
    const SameAsMenuCase &c = GetParam();
    const std::string scene = SaveAnimatedScene(folder);
    QStringList arguments{"--export-md2", Q(scene), Q(Out())};
    arguments << c.options;
    const Finished finished = RunProgram(arguments);
    ASSERT_FALSE(finished.crashed);
    ASSERT_EQ(finished.exitCode, 0) << finished.standardError;
    // The program's run is over by now, so the change of HOME below affects only the menu's export
    // in this process.
    const std::string fromCommandLine = Contents(Out());

    // Settings of this test's own: other test programs save theirs at the same time.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString((folder / "home").string()));
    // In test mode QStandardPaths points to separate test folders, so the settings saved next
    // don't replace the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // The menu's export takes no options as arguments; it works from the stored settings, so they
    // have to be saved before ExportMd2 is called.
    doc::SaveMd2ExportSettings(c.settings);
    testsupport::MessageRecorder recorder;
    recorder.answer = fw::kIdYes;
    StackDoc document;
    ASSERT_EQ(document.OnOpenDocument(scene), 1);
    // The menu exports the selected object, so the figure is deselected first; otherwise it could
    // stay selected beside the crate.
    document.objects.GetHead()->SetSelected(0);
    (c.crate ? document.objects.GetTail() : document.objects.GetHead())->SetSelected(1);
    const std::string fromMenu = (folder / "menu.md2").string();
    // Answers the file dialog with a fixed path. The lambda holds fromMenu by reference, so the
    // hook has to be cleared before this test's locals go away.
    fw::SetFilePromptHook([&fromMenu](const fw::FilePromptRequest &) { return fromMenu; });
    // The skin name proposed is the command line's default.
    fw::SetTextPromptHook(
        [](const fw::TextPromptRequest &request) { return std::optional<std::string>(request.text); });
    doc::ExportMd2(document);
    fw::SetFilePromptHook(nullptr);
    fw::SetTextPromptHook(nullptr);
    qputenv("HOME", home);
    // One status text shows that the export ran to its end; the next check reads it.
    ASSERT_EQ(recorder.statusTexts.size(), 1u);
    // "run1" and its hold, then "run2", its hold of 2 and the 3 in-betweens set on it, which lead
    // back to "run1" as the animation loops: 2 + 3 + 3.
    EXPECT_EQ(recorder.statusTexts[0].rfind("Exported " + fromMenu + ": 8 frames, skin ", 0), 0u)
        << recorder.statusTexts[0];

    const std::string menuBytes = Contents(fromMenu);
    ASSERT_GT(menuBytes.size(), 68u);
    // EXPECT_TRUE on the comparison, with the sizes as its message, keeps a mismatch from printing
    // two whole binary files, as EXPECT_EQ would.
    EXPECT_TRUE(fromCommandLine == menuBytes) << fromCommandLine.size() << " bytes against " << menuBytes.size();
    CMesh back;
    ASSERT_EQ(back.Load(Out()), 1);
    EXPECT_EQ(back.frameCount, 8);
}

// The menu's counterpart of "--one-box --player NAME": one box for all frames, and a skin name
// built from the player's folder.
Md2ExportSettings PlayerSettings(const char *name) {
    Md2ExportSettings settings;
    settings.box = Md2BoxMode::OneForAll;
    settings.skinName = Md2SkinNameStyle::PlayerFolder;
    settings.playerName = name;
    settings.playerTemplate = true;
    return settings;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportSameAsMenu,
                         ::testing::Values(SameAsMenuCase{"TheFigureByDefault", {}, Md2ExportSettings(), false},
                                           SameAsMenuCase{"TheCrateAsAPlayerInOneBox",
                                                          {"--object", "2", "--one-box", "--player", "crate"},
                                                          PlayerSettings("crate"),
                                                          true}),
                         [](const ::testing::TestParamInfo<SameAsMenuCase> &info) {
                             // GoogleTest builds the test's name from this text, so each case name
                             // must be unique and made of letters, digits and underscores only.
                             return std::string(info.param.name);
                         });

// The given path goes into the MD2 file as it stands, while the file written to disk takes only
// its last part, skin.pcx, and lands in the output's folder.
TEST_F(ExportCommandLine, SkinPathNamesTheSkinAndWriteSkinPutsItBesideTheModel) {
    const Finished finished = RunProgram(
        {"--export-md2", Q(Scene()), Q(Out()), "--skin-path", "models/monsters/figure/skin.pcx", "--write-skin"});
    ASSERT_FALSE(finished.crashed);
    EXPECT_EQ(finished.exitCode, 0) << finished.standardError;
    EXPECT_EQ(finished.standardOutput, Out() + ": 1 frame, skin 256 x 256\n");
    EXPECT_EQ(std::string(Contents(Out()).c_str() + 68), "models/monsters/figure/skin.pcx");
    EXPECT_EQ(Contents((folder / "skin.pcx").string()), Contents(SamplePath("figure.pcx")));
    // SetUp doesn't remove this file, and the next test expects one of the same name; left here,
    // it could stand in for a skin that test failed to write.
    fs::remove(folder / "skin.pcx");
}

// The figure's skin is figure.pcx in the scene, but the copy takes the name the player folder
// calls for, with the bytes unchanged.
TEST_F(ExportCommandLine, PlayerWritesTheSkinAsSkinPcxBesideTheModel) {
    const Finished finished = RunProgram({"--export-md2", Q(Scene()), Q(Out()), "--player", "grunt", "--write-skin"});
    ASSERT_FALSE(finished.crashed);
    EXPECT_EQ(finished.exitCode, 0) << finished.standardError;
    EXPECT_EQ(std::string(Contents(Out()).c_str() + 68), "players/grunt/skin.pcx");
    EXPECT_EQ(Contents((folder / "skin.pcx").string()), Contents(SamplePath("figure.pcx")));
    fs::remove(folder / "skin.pcx");
}

// The frame names an MD2 file holds, read by the header's own offsets (the frames' section at 56).
std::vector<std::string> Md2FrameNamesIn(const std::string &bytes) {
    // MD2 integers are little-endian, so the bytes are joined from the highest down, whatever the
    // machine's own order. The bytes 44 00 00 00 in hexadecimal give 0x44, which is 68. The cast
    // to unsigned char keeps bytes above 127 from turning negative, and at() throws if the file is
    // too short.
    auto int32At = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
        return static_cast<std::int32_t>(value);
    };
    constexpr std::size_t kFramesOffsetOffset = 56;
    // Each MD2 frame starts with three floats of scale and three of translation, 24 bytes in all,
    // before its name.
    constexpr std::size_t kFrameNameOffset = 24;
    const auto frameSize = static_cast<std::size_t>(int32At(md2::kFrameSizeOffset));
    const std::int32_t count = int32At(md2::kFrameCountOffset);
    const auto first = static_cast<std::size_t>(int32At(kFramesOffsetOffset));
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < count; ++i) {
        // With frames starting at 1000 and 100 bytes each, the name of frame 2 would be at 1000 +
        // 200 + 24 = 1224.
        const std::size_t at = first + static_cast<std::size_t>(i) * frameSize + kFrameNameOffset;
        // substr keeps a name that fills the whole field from running into the vertices behind it,
        // and c_str() cuts a shorter one at its zero byte.
        names.emplace_back(bytes.substr(at, md2::kFrameNameSize).c_str());
    }
    return names;
}

// The player template laid out from the figure's pose, saved: an MD2 player's frames as they come.
TEST_F(ExportCommandLine, APlayerTemplateSceneExportsAsAPlayerWithNoWarning) {
    testsupport::MessageRecorder quiet;
    StackDoc document;
    ASSERT_EQ(document.OnOpenDocument(Scene()), 1);
    document.timeline.ApplyPlayerTemplate();
    ASSERT_EQ(document.timeline.FrameCount(), 198);
    // Saved under another name, since the suite's other tests rely on scene.ani having a single
    // keyframe.
    const std::string scene = (folder / "player.ani").string();
    ASSERT_EQ(doc::SaveScene(document, scene), 1);

    // --strict: any warning, the player frames' check among them, would end it with nothing written.
    const Finished finished = RunProgram({"--export-md2", Q(scene), Q(Out()), "--player", "grunt", "--strict"});
    ASSERT_FALSE(finished.crashed);
    ASSERT_EQ(finished.exitCode, 0) << finished.standardError;
    EXPECT_EQ(finished.standardError, "");
    EXPECT_EQ(finished.standardOutput, Out() + ": 198 frames, skin 256 x 256\n");
    const std::string bytes = Contents(Out());
    ASSERT_GT(bytes.size(), md2::kHeaderSize);
    // Compares the whole list, so a missing, extra, renamed or misplaced frame fails the test.
    EXPECT_EQ(Md2FrameNamesIn(bytes), Md2PlayerFrameNames());
    EXPECT_EQ(std::string(bytes.c_str() + md2::kHeaderSize), "players/grunt/skin.pcx");
    CMesh back;
    ASSERT_EQ(back.Load(Out()), 1);
    EXPECT_EQ(back.frameCount, 198);
}

// One command line that must fail, with the exit code and error text it must give.
struct FailureCase {
    const char *name;
    QStringList arguments; // "SCENE" and "OUT" stand for the fixture's files
    // 2 when the command line itself is wrong, such as a bad value, a missing name or options that
    // don't go together; 1 when it is well formed but the scene, the output or a warning under
    // --strict stops the export.
    int exitCode;
    std::string standardError; // "SCENE" and "OUT" likewise; a prefix when it ends in "..."
};

class ExportCommandLineFailures : public ExportCommandLine, public ::testing::WithParamInterface<FailureCase> {};

// Replaces the capital words wherever they occur: "OUT.d/none/out.md2" becomes the output's path
// followed by ".d/none/out.md2", the lower-case "out" untouched. Each search starts again from the
// beginning of the text, so neither path may contain SCENE or OUT in capitals, or the loop would
// not end.
std::string Filled(std::string text, const std::string &scene, const std::string &out) {
    for (const auto &[word, value] : {std::pair<std::string, std::string>{"SCENE", scene}, {"OUT", out}})
        for (std::size_t at; (at = text.find(word)) != std::string::npos;)
            text.replace(at, word.size(), value);
    return text;
}

TEST_P(ExportCommandLineFailures, EndNonZeroWithTheMessageAndNoFile) {
    const FailureCase &c = GetParam();
    QStringList arguments;
    for (const QString &argument : c.arguments)
        arguments << Q(Filled(argument.toStdString(), Scene(), Out()));
    const Finished finished = RunProgram(arguments);
    ASSERT_FALSE(finished.crashed);
    EXPECT_EQ(finished.exitCode, c.exitCode);
    // Filled the same way as the arguments, so the expected text names the very paths the program
    // was given.
    const std::string expected = Filled(c.standardError, Scene(), Out());
    if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
        EXPECT_EQ(finished.standardError.rfind(expected.substr(0, expected.size() - 3), 0), 0u)
            << finished.standardError;
    else
        EXPECT_EQ(finished.standardError, expected);
    // Errors and warnings belong on standard error; a build script reading standard output must
    // get nothing from a failed run.
    EXPECT_EQ(finished.standardOutput, "");
    EXPECT_FALSE(fs::exists(Out()));
}

// Messages about opening the scene come without the "marovex: " prefix that the other messages
// carry. Expected texts ending in "..." are compared only up to the dots, which leaves the rest of
// the message free.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportCommandLineFailures,
    ::testing::Values(
        FailureCase{"ObjectPastTheScene",
                    {"--export-md2", "SCENE", "OUT", "--object", "3"},
                    1,
                    "marovex: SCENE holds 2 objects; there is no object 3.\n"},
        FailureCase{"ObjectNotANumber",
                    {"--export-md2", "SCENE", "OUT", "--object", "two"},
                    2,
                    "marovex: --object takes a number from 1, not 'two'. Try 'marovex --help'.\n"},
        FailureCase{"ObjectZero",
                    {"--export-md2", "SCENE", "OUT", "--object", "0"},
                    2,
                    "marovex: --object takes a number from 1, not '0'. Try 'marovex --help'.\n"},
        FailureCase{"NoOutput",
                    {"--export-md2", "SCENE"},
                    2,
                    "marovex: --export-md2 needs the scene and the MD2 file to write. Try 'marovex --help'.\n"},
        FailureCase{"TwoOutputs",
                    {"--export-md2", "SCENE", "OUT", "OUT"},
                    2,
                    "marovex: --export-md2 writes one MD2 file, not 2. Try 'marovex --help'.\n"},
        FailureCase{"ObjectWithoutExport",
                    {"--object", "1"},
                    2,
                    "marovex: --object belongs with --export-md2. Try 'marovex --help'.\n"},
        FailureCase{"MissingScene",
                    {"--export-md2", "SCENE.missing", "OUT"},
                    1,
                    "Could not open the document SCENE.missing: it does not exist.\n"},
        FailureCase{"SceneIsAModel",
                    {"--export-md2", MAROVEX_SAMPLES_DIR "/model.md2", "OUT"},
                    1,
                    "Could not open the document " MAROVEX_SAMPLES_DIR "/model.md2: it is not a scene file.\n"},
        FailureCase{"OutputInAMissingFolder",
                    {"--export-md2", "SCENE", "OUT.d/none/out.md2"},
                    1,
                    "marovex: Could not write OUT.d/none/out.md2: the folder it would go in does not exist.\n"},
        FailureCase{"OutputIsTheScene",
                    {"--export-md2", "SCENE", "SCENE"},
                    1,
                    "marovex: Could not write SCENE: it is SCENE, which this command reads.\n"},
        FailureCase{"OutputIsADevice",
                    {"--export-md2", "SCENE", "/dev/null"},
                    1,
                    "marovex: Could not write /dev/null: it is a device, not a file.\n"},
        FailureCase{"OutputIsAFolder",
                    {"--export-md2", "SCENE", "/tmp"},
                    1,
                    "marovex: Could not write /tmp: it is a folder, not a file.\n"},
        FailureCase{"EmptyOutput",
                    {"--export-md2", "SCENE", ""},
                    2,
                    "marovex: --export-md2 needs the MD2 file's name; it was empty. Try 'marovex --help'.\n"},
        FailureCase{"EmptyScene",
                    {"--export-md2", "", "OUT"},
                    2,
                    "marovex: --export-md2 needs the scene's name; it was empty. Try 'marovex --help'.\n"},
        FailureCase{"PlayerNameThatClimbsOut",
                    {"--export-md2", "SCENE", "OUT", "--player", "../../etc"},
                    2,
                    "marovex: --player takes one name of letters, digits, '_' and '-', not '../../etc'. "
                    "Try 'marovex --help'.\n"},
        FailureCase{"StrictFailsOnAWarning",
                    {"--export-md2", "SCENE", "OUT", "--player", "crate", "--strict"},
                    1,
                    "marovex: warning: Missing from the player frames: stand01..."},
        FailureCase{"SkinPathThatClimbsOut",
                    {"--export-md2", "SCENE", "OUT", "--skin-path", "../skin.pcx"},
                    2,
                    "marovex: --skin-path takes a path inside the game folder (models/x/skin.pcx: no leading '/', "
                    "no '..', at most 63 bytes), not '../skin.pcx'. Try 'marovex --help'.\n"},
        FailureCase{"SkinPathWithPlayer",
                    {"--export-md2", "SCENE", "OUT", "--player", "crate", "--skin-path", "skin.pcx"},
                    2,
                    "marovex: --player names the skin players/<name>/skin.pcx; --skin-path cannot name another. "
                    "Try 'marovex --help'.\n"},
        FailureCase{"StrictWithoutExport",
                    {"--strict"},
                    2,
                    "marovex: --strict belongs with --export-md2. Try 'marovex --help'.\n"},
        FailureCase{"PlayerNameWithASpace",
                    {"--export-md2", "SCENE", "OUT", "--player", "my crate"},
                    2,
                    "marovex: --player takes one name of letters, digits, '_' and '-', not 'my crate'. "
                    "Try 'marovex --help'.\n"},
        FailureCase{"GltfObjectAndAll",
                    {"--export-gltf", "SCENE", "OUT", "--object", "1", "--all"},
                    2,
                    "marovex: --export-gltf takes --object or --all, not both. Try 'marovex --help'.\n"},
        FailureCase{"GltfObjectPastTheScene",
                    {"--export-gltf", "SCENE", "OUT", "--object", "3"},
                    1,
                    "marovex: SCENE holds 2 objects; there is no object 3.\n"},
        FailureCase{"GltfNoOutput",
                    {"--export-gltf", "SCENE"},
                    2,
                    "marovex: --export-gltf needs the scene and the glTF file to write. Try 'marovex --help'.\n"},
        FailureCase{"GltfWithAnMd2Option",
                    {"--export-gltf", "SCENE", "OUT", "--one-box"},
                    2,
                    "marovex: --one-box belongs with --export-md2. Try 'marovex --help'.\n"},
        FailureCase{"MorphTargetsWithoutGltf",
                    {"--export-md2", "SCENE", "OUT", "--morph-targets"},
                    2,
                    "marovex: --morph-targets belongs with --export-gltf. Try 'marovex --help'.\n"},
        FailureCase{"AllWithoutGltf",
                    {"--export-md2", "SCENE", "OUT", "--all"},
                    2,
                    "marovex: --all belongs with --export-gltf. Try 'marovex --help'.\n"},
        FailureCase{"BothExports",
                    {"--export-md2", "SCENE", "--export-gltf", "SCENE", "OUT"},
                    2,
                    "marovex: --export-md2 and --export-gltf are two runs. Try 'marovex --help'.\n"},
        FailureCase{
            "GltfOverItsOwnScene", {"--export-gltf", "SCENE", "SCENE"}, 1, "marovex: Could not write SCENE: ..."},
        FailureCase{"GltfMissingScene",
                    {"--export-gltf", "SCENE.missing", "OUT"},
                    1,
                    "Could not open the document SCENE.missing: it does not exist.\n"},
        FailureCase{"GltfOutputInAMissingFolder",
                    {"--export-gltf", "SCENE", "OUT.d/none/out.glb"},
                    1,
                    "marovex: Could not write OUT.d/none/out.glb: ..."}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

} // namespace
