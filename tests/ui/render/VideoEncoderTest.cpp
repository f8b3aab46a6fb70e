// The video of rendered frames: ffmpeg's arguments, its failure told with its output, its file put in place.
#include "CoreApplicationScope.h"

#include "ui/render/VideoEncoder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// A stand-in for ffmpeg: a shell script with body, made executable.
std::string FakeEncoder(const QTemporaryDir &folder, const std::string &body) {
    // Each test has its own tools folder, so the fixed name "ffmpeg" cannot clash between tests.
    const std::string path = folder.filePath("ffmpeg").toStdString();
    {
        // The inner scope closes the stream before anything runs the script. Otherwise its text
        // might still sit in the buffer, and Linux refuses to execute a file that is open for
        // writing.
        std::ofstream script(path);
        script << "#!/bin/sh\n" << body;
    }
    // setPermissions replaces the whole set, so read and write are listed again beside the execute
    // bit. The shell named on the first line must be able to read the script.
    QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Binary mode keeps each byte as written. A file that cannot be opened reads as an empty string,
// so a missing video fails the comparison in the test instead of throwing.
std::string Contents(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class VideoEncoderTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, and its counterpart once after the last; the
    // tests share this one core.
    static void SetUpTestSuite() { core.Start(); }
    static void TearDownTestSuite() { core.Stop(); }
    inline static testsupport::CoreApplicationScope core;
    // GoogleTest builds a new fixture for each test, so both folders start empty and are deleted
    // with their contents afterwards. The fake encoder lives in one and the video goes to the
    // other.
    QTemporaryDir tools;
    QTemporaryDir frames;
};

TEST_F(VideoEncoderTest, ArgumentsNameTheFramesAsTheRendererDoesAndEscapeAPercentInTheName) {
    // First frame 3, count 9 and rate 12 all differ, so two arguments swapped by mistake would
    // show.
    const QStringList mp4 = render::VideoArguments(render::VideoKind::Mp4, "/out", "50%_walk", 3, 9, 12, "/tmp/v.mp4");
    const qsizetype input = mp4.indexOf("-i");
    // indexOf gives -1 for an absent option, and the next check would then read element 0. The
    // test stops here instead.
    ASSERT_GE(input, 0);
    // ffmpeg takes this name as a pattern: "%%" stands for one percent sign and "%04d" for the
    // frame number, so frame 3 is read from 50%_walk_0003.png.
    EXPECT_EQ(mp4[input + 1], "/out/50%%_walk_%04d.png");
    EXPECT_EQ(mp4[mp4.indexOf("-start_number") + 1], "3");
    EXPECT_EQ(mp4[mp4.indexOf("-frames:v") + 1], "9");
    EXPECT_EQ(mp4[mp4.indexOf("-framerate") + 1], "12");
    EXPECT_EQ(mp4[mp4.indexOf("-c:v") + 1], "libx264");
    EXPECT_EQ(mp4.back(), "/tmp/v.mp4");
    // The folder ends in a slash this time, and the expected path must still hold only one.
    const QStringList webm = render::VideoArguments(render::VideoKind::WebM, "/out/", "walk", 1, 2, 10, "/tmp/v.webm");
    EXPECT_EQ(webm[webm.indexOf("-i") + 1], "/out/walk_%04d.png");
    // Transparent frames stay transparent in a WebM.
    EXPECT_EQ(webm[webm.indexOf("-pix_fmt") + 1], "yuva420p");
    EXPECT_EQ(render::VideoFileName("/out", "walk", render::VideoKind::WebM), "/out/walk.webm");
    EXPECT_EQ(render::VideoFileName("/out/", "walk", render::VideoKind::Mp4), "/out/walk.mp4");
}

TEST_F(VideoEncoderTest, AFailingEncoderIsToldWithWhatItSaid) {
    // The message goes to the error stream and the exit code is 3; both must turn up in the
    // outcome. The line break that echo adds is missing from the expected text, so the output has
    // to arrive trimmed.
    const std::string encoder = FakeEncoder(tools, "echo \"Unknown encoder 'libx264'\" >&2\nexit 3\n");
    const std::string folder = frames.path().toStdString();
    const render::VideoOutcome outcome =
        render::MakeVideo(encoder, render::VideoKind::Mp4, folder, "walk", 1, 5, 10, {});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message,
              "ffmpeg could not make " + folder + "/walk.mp4 (exit code 3).\n\nUnknown encoder 'libx264'");
    EXPECT_FALSE(QFile::exists(frames.filePath("walk.mp4")));
}

TEST_F(VideoEncoderTest, AnEncoderThatIsNotThereIsToldAsNotStarted) {
    const std::string folder = frames.path().toStdString();
    // No test puts a file named "none" in the tools folder. Without a process there is no exit
    // code, hence the other wording.
    const render::VideoOutcome outcome =
        render::MakeVideo(tools.filePath("none").toStdString(), render::VideoKind::WebM, folder, "walk", 1, 5, 10, {});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "ffmpeg could not make " + folder + "/walk.webm (it did not start).");
}

TEST_F(VideoEncoderTest, TheEncodersFileIsPutBesideTheFramesAndItsArgumentsAreAList) {
    // Writes its arguments one a line beside itself, and a video where the last one says.
    const std::string said = tools.filePath("arguments").toStdString();
    // The loop leaves the final argument in last. printf repeats its format for each argument, so
    // every argument ends in a line break of its own.
    const std::string encoder = FakeEncoder(tools, "for a; do last=$a; done\nprintf '%s\\n' \"$@\" > '" + said +
                                                       "'\nprintf VIDEO > \"$last\"\n");
    const std::string folder = frames.path().toStdString();
    // A name the shell would split and expand, had one read the arguments.
    const std::string name = "my walk; $(touch oops)";
    const render::VideoOutcome outcome = render::MakeVideo(encoder, render::VideoKind::Mp4, folder, name, 2, 4, 25, {});
    // Stops here on failure and shows the message, since the checks below need the files of a
    // successful run.
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // The script wrote to the path it was given last; whatever that was, the result must end up
    // under the video's own name.
    EXPECT_EQ(Contents(folder + "/" + name + ".mp4"), "VIDEO");
    const std::string arguments = Contents(said);
    // The line breaks on both sides prove that the path arrived as one whole argument, with its
    // spaces, semicolon and dollar sign intact.
    EXPECT_NE(arguments.find("\n" + folder + "/" + name + "_%04d.png\n"), std::string::npos) << arguments;
    // A shell expanding the name would have run touch in its working directory, so both the test's
    // own directory and the frames folder are checked.
    EXPECT_FALSE(QFile::exists("oops"));
    EXPECT_FALSE(QFile::exists(frames.filePath("oops")));
}

TEST_F(VideoEncoderTest, AVideoNeverReplacesAFileTheSceneReads) {
    // This encoder succeeds, so the failure expected below can only come from the refusal to
    // replace the scene's file.
    const std::string encoder = FakeEncoder(tools, "for a; do last=$a; done\nprintf VIDEO > \"$last\"\n");
    const std::string folder = frames.path().toStdString();
    const std::string scene = folder + "/walk.mp4";
    { std::ofstream(scene) << "the scene's own file"; }
    const render::VideoOutcome outcome =
        render::MakeVideo(encoder, render::VideoKind::Mp4, folder, "walk", 1, 2, 10, {scene});
    EXPECT_FALSE(outcome.ok);
    // rfind from position 0 matches only at the start, which makes this a prefix test; the reason
    // after the colon may vary.
    EXPECT_EQ(outcome.message.rfind("Could not write " + scene + ": ", 0), 0u) << outcome.message;
    EXPECT_EQ(Contents(scene), "the scene's own file");
}

} // namespace
