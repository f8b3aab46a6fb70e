// Rendered frames on an EGL context of their own: background, alpha, multisampling, the files, cancel.
#include "MessageRecorder.h"
#include "OwnSettingsFolder.h"
#include "SamplePath.h"

#include "anim/Animation.h"
#include "mesh/Model.h"
#include "ui/OrientationPresets.h"
#include "ui/render/AnimationRender.h"
#include "ui/render/FrameRenderer.h"
#include "ui/render/RenderContext.h"
#include "ui/render/RenderSettingsStore.h"

#include <EGL/egl.h>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The same pixels on every machine; set before EGL loads its driver.
[[maybe_unused]] const bool softwareRendering = setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0) == 0;

// Small, to keep drawing in software quick, and not square, so that swapped sizes are noticed.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// The preset supplies only position and angles; which frame to draw is a separate field of the
// same context and is set here.
EditContext LeftCamera() {
    EditContext camera{};
    ApplyOrientationPreset(*FindOrientationPreset(scene::ViewOrientation::Left), camera);
    camera.frameIndex = kShownFrameIndex;
    return camera;
}

// How many pixels of a picture are see-through, blended or solid. The three add up to the whole
// picture, 96 * 64 = 6144 pixels at the size used here.
struct AlphaCount {
    int clear = 0;   // alpha 0
    int partial = 0; // between
    int opaque = 0;  // 255
};

AlphaCount CountAlpha(const QImage &picture) {
    AlphaCount count;
    // One known layout with an alpha channel, whatever format the renderer returned.
    const QImage straight = picture.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < straight.height(); ++y)
        for (int x = 0; x < straight.width(); ++x) {
            const int alpha = qAlpha(straight.pixel(x, y));
            (alpha == 0 ? count.clear : alpha == 255 ? count.opaque : count.partial)++;
        }
    return count;
}

// The sample crate, textured, in front of a Left view's camera.
class FrameRendererTest : public ::testing::Test {
protected:
    // A failed fatal check here makes gtest skip the test body, so the tests may use the crate and
    // the context without checking them again.
    void SetUp() override {
        testsupport::UseOwnSettingsFolder();
        ASSERT_EQ(crate.LoadModel(testsupport::SamplePath("model.md2")), 1);
        ASSERT_EQ(crate.LoadSkin(testsupport::SamplePath("model.pcx"), CModel::kNoTextureLimit), 1);
        std::string error;
        context = render::MakeEglRenderContext(error);
        ASSERT_TRUE(context) << error;
    }

    // Each picture gets a renderer of its own, run through Begin, Draw and End in that order,
    // while the context is shared by the calls within a test. Begin is checked non-fatally because
    // this function returns a value.
    QImage Draw(const render::RenderSettings &settings) {
        render::CFrameRenderer renderer(*context, settings);
        std::string error;
        EXPECT_TRUE(renderer.Begin(error)) << error;
        QImage picture = renderer.Draw({&crate}, LeftCamera());
        renderer.End();
        return picture;
    }

    // Only the size is fixed. The other fields keep their defaults, and a test overrides those it
    // is about.
    render::RenderSettings Settings() const {
        render::RenderSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        return settings;
    }

    CModel crate;
    // Null until SetUp has made it; Draw dereferences it.
    std::unique_ptr<render::CRenderContext> context;
};

TEST_F(FrameRendererTest, ATransparentBackgroundHasNoAlphaWhereNothingIsDrawn) {
    render::RenderSettings settings = Settings();
    settings.transparent = true;
    settings.background = 0xFFFF0000u; // ignored when transparent
    // Needed for the last check: with multisampling, edge pixels would be partly covered and have
    // an alpha between 0 and 255.
    settings.samples = 0;
    const QImage picture = Draw(settings);
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(kWidth - 1, kHeight - 1)), 0);
    // The crate stands in the middle, opaque.
    EXPECT_EQ(qAlpha(picture.pixel(kWidth / 2, kHeight / 2)), 255);
    const AlphaCount count = CountAlpha(picture);
    EXPECT_GT(count.clear, 0);
    EXPECT_GT(count.opaque, 0);
    EXPECT_EQ(count.partial, 0) << "without multisampling a pixel is the crate's or the background's";
}

// An edge pixel with two of its four samples on the crate ends up about half opaque. Such pixels
// lie only along the outline, so they must stay fewer than the solid ones inside; more of them
// would mean that the crate itself is drawn see-through.
TEST_F(FrameRendererTest, MultisamplingBlendsTheEdgesIntoPartialAlpha) {
    render::RenderSettings settings = Settings();
    settings.transparent = true;
    settings.samples = 4;
    const AlphaCount count = CountAlpha(Draw(settings));
    EXPECT_GT(count.partial, 0);
    EXPECT_GT(count.opaque, count.partial);
}

TEST_F(FrameRendererTest, AnOpaqueBackgroundIsTheChosenColour) {
    render::RenderSettings settings = Settings();
    // Alpha, red, green and blue from the highest byte down, the layout QImage::pixel returns, so
    // the two compare directly.
    settings.background = 0xFF336699u;
    const QImage picture = Draw(settings);
    EXPECT_EQ(picture.pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(picture.pixel(kWidth - 1, 0), 0xFF336699u);
    EXPECT_NE(picture.pixel(kWidth / 2, kHeight / 2), 0xFF336699u);
    // With an opaque background no pixel may be left fully see-through, inside or outside the
    // crate.
    EXPECT_EQ(CountAlpha(picture).clear, 0);
}

TEST_F(FrameRendererTest, TheModesDrawDifferentPictures) {
    // The background is left at its default, which the last check expects to be opaque black.
    render::RenderSettings settings = Settings();
    settings.mode = scene::RenderMode::Textured;
    const QImage textured = Draw(settings);
    settings.mode = scene::RenderMode::Wireframe;
    const QImage wireframe = Draw(settings);
    EXPECT_NE(textured, wireframe);
    // Wireframe lines leave the crate's inside to the background.
    EXPECT_EQ(wireframe.pixel(kWidth / 2, kHeight / 2 + 3), 0xFF000000u);
}

// An animation of the crate over three frames: its keyframe held twice.
class AnimationRenderTest : public FrameRendererTest {
protected:
    // The base class has to go first: it loads the crate that is captured here and makes the
    // context.
    void SetUp() override {
        FrameRendererTest::SetUp();
        animation.CaptureInto(0, {&crate});
        // The keyframe's own frame plus two held ones make three.
        animation.keyframes[0].hold = 2;
        ASSERT_EQ(animation.FrameCount(), 3);
        // The process id keeps test programs running at the same time out of each other's folders.
        // Whatever an earlier process with the same id left is removed, as the tests compare the
        // complete list of files.
        folder = fs::temp_directory_path() / ("marovex-render-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        request.folder = folder.string();
        request.name = "crate";
        // Frames count from 1 and the last is included, so this is the whole animation.
        request.range = {1, 3};
        request.settings = Settings();
        request.camera = LeftCamera();
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure instead of throwing out of the
        // teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // Sorted by name, so the lists compare in frame order and not in the order the file system
    // gives.
    QStringList Files() const {
        return QDir(QString::fromStdString(folder.string())).entryList(QDir::Files, QDir::Name);
    }

    anim::CAnimation animation;
    fs::path folder;
    render::RenderRequest request;
};

TEST_F(AnimationRenderTest, WritesEveryFrameAndLeavesNoContextCurrent) {
    const render::RenderOutcome outcome = render::RenderAnimation(*context, {&crate}, animation, request);
    ASSERT_TRUE(outcome.Ok()) << outcome.message;
    EXPECT_EQ(Files(), QStringList({"crate_0001.png", "crate_0002.png", "crate_0003.png"}));
    EXPECT_EQ(outcome.files.size(), 3u);
    // A context can be current on only one thread at a time, so leaving it current here would keep
    // another thread from using it.
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

// The callback is told how many frames are done and returns whether to go on. It returns false at
// 2, when the second file is already written, so two files remain and the third is never begun.
// Cancelling has its own code, apart from failing.
TEST_F(AnimationRenderTest, CancelKeepsTheFramesWrittenSoFar) {
    std::vector<std::int32_t> told;
    const render::RenderOutcome outcome =
        render::RenderAnimation(*context, {&crate}, animation, request, [&told](std::int32_t done, std::int32_t count) {
            EXPECT_EQ(count, 3);
            told.push_back(done);
            return done < 2;
        });
    EXPECT_EQ(outcome.code, render::RenderOutcome::Code::Cancelled);
    EXPECT_EQ(told, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Files(), QStringList({"crate_0001.png", "crate_0002.png"}));
}

// The renderer does not create the folder. The message names the first frame's file and the
// reason, and is compared word for word.
TEST_F(AnimationRenderTest, AFolderThatIsNotThereFailsWithTheFilesName) {
    request.folder = (folder / "none").string();
    const render::RenderOutcome outcome = render::RenderAnimation(*context, {&crate}, animation, request);
    EXPECT_EQ(outcome.code, render::RenderOutcome::Code::Failed);
    EXPECT_EQ(outcome.message, "Could not write " + (folder / "none" / "crate_0001.png").string() +
                                   ": the folder it would go in does not exist.");
}

// Frames 2 and 3 exist, yet they are not written either: the range is checked as a whole first, so
// a refusal leaves no partial output.
TEST_F(AnimationRenderTest, ARangeOutsideTheAnimationIsRefusedBeforeAnyFrame) {
    request.range = {2, 4};
    const render::RenderOutcome outcome = render::RenderAnimation(*context, {&crate}, animation, request);
    EXPECT_EQ(outcome.code, render::RenderOutcome::Code::Failed);
    EXPECT_EQ(outcome.message, "The animation has 3 frames; there is no frame 4.");
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(AnimationRenderTest, AFrameTheSceneReadsIsNeverWrittenOver) {
    // Named by the same function the renderer's output follows, so this is exactly where frame 2
    // would go.
    const std::string second = render::FrameFileName(request.folder, request.name, 2);
    { std::ofstream(second) << "not a frame"; }
    request.inputs = {second};
    const render::RenderOutcome outcome = render::RenderAnimation(*context, {&crate}, animation, request);
    EXPECT_EQ(outcome.code, render::RenderOutcome::Code::Failed);
    // Only the start of the message is checked, up to the file's name; the reason after it is left
    // open.
    EXPECT_NE(outcome.message.find("Could not write " + second), std::string::npos) << outcome.message;
    std::ifstream kept(second);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not a frame");
}

// The first half saves and reads back seven settings.
TEST(RenderSettingsStore, KeepsWhatWasSavedAndFallsBackOnValuesOutOfRange) {
    testsupport::UseOwnSettingsFolder();
    render::RenderSettings saved;
    saved.width = 320;
    saved.height = 200;
    saved.mode = scene::RenderMode::Shaded;
    saved.transparent = true;
    saved.background = 0xFF102030u;
    saved.samples = 8;
    saved.video = render::VideoKind::WebM;
    render::SaveRenderSettings(saved);
    const render::RenderSettings back = render::LoadRenderSettings();
    EXPECT_EQ(back.width, 320);
    EXPECT_EQ(back.height, 200);
    EXPECT_EQ(back.mode, scene::RenderMode::Shaded);
    EXPECT_TRUE(back.transparent);
    EXPECT_EQ(back.background, 0xFF102030u);
    EXPECT_EQ(back.samples, 8);
    EXPECT_EQ(back.video, render::VideoKind::WebM);

    // Bad values are replaced one by one: width and samples return to their defaults, while the
    // height of 200 saved beside them is kept.
    saved.width = 3;
    saved.samples = 99;
    render::SaveRenderSettings(saved);
    const render::RenderSettings fallback = render::LoadRenderSettings();
    EXPECT_EQ(fallback.width, render::RenderSettings().width);
    EXPECT_EQ(fallback.samples, render::RenderSettings().samples);
    EXPECT_EQ(fallback.height, 200);
}

// A text and whether it is a valid size; the numbers count only when it is.
struct SizeCase {
    const char *text;
    bool ok;
    int width, height;
};

// Each side may be from 16 to 8192, both ends included, and the x may be a capital. The whole text
// has to fit: a missing side, a sign, a leading space or a third number is refused.
TEST(RenderWords, FrameSizes) {
    for (const SizeCase &c :
         {SizeCase{"640x480", true, 640, 480}, SizeCase{"16X16", true, 16, 16}, SizeCase{"8192x8192", true, 8192, 8192},
          SizeCase{"8193x10", false, 0, 0}, SizeCase{"15x100", false, 0, 0}, SizeCase{"640", false, 0, 0},
          SizeCase{"x480", false, 0, 0}, SizeCase{"-640x480", false, 0, 0}, SizeCase{"640x480x2", false, 0, 0},
          SizeCase{" 640x480", false, 0, 0}}) {
        int width = 0, height = 0;
        EXPECT_EQ(render::ParseFrameSize(c.text, width, height), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(width, c.width) << c.text;
            EXPECT_EQ(height, c.height) << c.text;
        }
    }
}

// As for sizes, first and last are compared only when the text is valid.
struct RangeCase {
    const char *text;
    bool ok;
    std::int32_t first, last;
};

// A lone number is a range of one frame, so "7" gives 7 to 7. Frames start at 1, which rules out
// "0-4", and a range may not run backwards or leave out an end.
TEST(RenderWords, FrameRanges) {
    for (const RangeCase &c :
         {RangeCase{"1-11", true, 1, 11}, RangeCase{"7", true, 7, 7}, RangeCase{"3-3", true, 3, 3},
          RangeCase{"5-2", false, 0, 0}, RangeCase{"0-4", false, 0, 0}, RangeCase{"-4", false, 0, 0},
          RangeCase{"2-", false, 0, 0}, RangeCase{"a-b", false, 0, 0}, RangeCase{"", false, 0, 0},
          RangeCase{"1-2-3", false, 0, 0}}) {
        render::FrameRange range;
        EXPECT_EQ(render::ParseFrameRange(c.text, range), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(range.first, c.first) << c.text;
            EXPECT_EQ(range.last, c.last) << c.text;
        }
    }
}

TEST(RenderWords, FrameFilesAndModeNames) {
    // Numbers are padded to four digits, which keeps files in order by name up to frame 9999.
    // Longer numbers are written in full, and a slash already ending the folder is not doubled.
    EXPECT_EQ(render::FrameFileName("/tmp/out", "walk", 7), "/tmp/out/walk_0007.png");
    EXPECT_EQ(render::FrameFileName("/tmp/out/", "walk", 12345), "/tmp/out/walk_12345.png");
    for (scene::RenderMode mode : {scene::RenderMode::Wireframe, scene::RenderMode::WireframeNoBack,
                                   scene::RenderMode::Shaded, scene::RenderMode::Textured}) {
        scene::RenderMode back = scene::RenderMode::Wireframe;
        ASSERT_TRUE(render::RenderModeFromName(render::RenderModeName(mode), back));
        EXPECT_EQ(back, mode);
    }
    // The lookup tells capitals apart and writes its result only on success. Starting from Shaded
    // makes a stray write of Textured visible.
    scene::RenderMode untouched = scene::RenderMode::Shaded;
    EXPECT_FALSE(render::RenderModeFromName("Textured", untouched));
    EXPECT_EQ(untouched, scene::RenderMode::Shaded);
}

} // namespace
