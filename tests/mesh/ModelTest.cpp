// Textured model in an offscreen context: what it draws per mode, its skin texture, placement, drags.
#include "FeedbackCapture.h"
#include "Md2Builder.h"
#include "SkinPcx.h"
#include "TempFile.h"

#include "MessageRecorder.h"
#include "OffscreenGL.h"
#include "fw/core/Text.h"
#include "mesh/Model.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>

namespace {

using feedbacktest::CaptureFeedback;
using feedbacktest::FeedbackRecord;
using feedbacktest::FeedbackVertex;
using feedbacktest::RecordsOf;

// The view: 200 x 200 pixels over the scene box -10..10 in x, y and z.
constexpr int kViewSize = 200;
// With 200 pixels over 20 units, one scene unit is 10 pixels and the scene origin lands on window
// (100, 100).
constexpr float kSceneHalf = 10.0f;

// Scene x 4 gives (4 + 10) * 200 / 20 = 140. Tests also compare these results with ==, so keep the
// view such that the test vertices fall on whole pixels.
float WindowX(float x) { return (x + kSceneHalf) * kViewSize / (2 * kSceneHalf); }
// No flip is needed, because OpenGL window y grows upwards like scene y: 4 gives 140.
float WindowY(float y) { return (y + kSceneHalf) * kViewSize / (2 * kSceneHalf); }
// Depth -z / kSceneHalf in normalised coordinates, mapped from -1..1 onto 0..1.
float WindowZ(float z) { return 0.5f - z / (2 * kSceneHalf); }

// Three vertices (0,0,0), (4,0,0), (0,4,0); one triangle; frame k adds k to every x.
Md2Description TriangleModel(int frames = 1) {
    // Everything is kept small and asymmetric enough that a wrong vertex, texel or frame shows up
    // as a different number.
    Md2Description d;
    // These are texel positions, not fractions. On a 296 x 240 skin the first is the exact middle
    // and the third the far corner, so they come out as 0.5 and 1.0.
    d.texCoords = {{148, 120}, {0, 0}, {296, 240}};
    d.triangles = {{0, 1, 2, 0, 1, 2}};
    for (int k = 0; k < frames; ++k) {
        Md2Frame f;
        // The frame can be read back from the x values: frame 0 has vertex 1 at x = 4, frame 2 has
        // it at x = 6.
        f.translate[0] = static_cast<float>(k);
        f.vertices = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
        d.frames.push_back(f);
    }
    return d;
}

// gtest builds a new fixture object for each test, so textures, bindings and pixel-store settings
// made in one test do not reach the next. Models are locals of the test bodies and so are
// destroyed before the fixture and its context.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to draw
        // without a context.
        ASSERT_TRUE(gl.ok());
        feedbacktest::SetOrthoView(kViewSize, kViewSize, -kSceneHalf, kSceneHalf, -kSceneHalf, kSceneHalf, -kSceneHalf,
                                   kSceneHalf);
    }

    // The temporary file object ends with this function while the model lives on, so the model has
    // to hold all it needs once LoadModel returns.
    std::unique_ptr<CModel> Loaded(const Md2Description &d) {
        TempFile file(d.Build(), ".md2");
        auto model = std::make_unique<CModel>();
        // ASSERT macros return void and cannot be used in a function that returns a value. A
        // failed load is therefore reported here, but the caller still gets the model and runs on.
        EXPECT_EQ(model->LoadModel(file.path), 1);
        return model;
    }

    // What a view passes: the largest texture side of the context it draws with.
    static std::int32_t ContextTextureLimit() {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        return largest;
    }

    // Returns the model's own result, 1 for taken and 0 for refused, and leaves the check to the
    // caller because some tests expect a refusal.
    std::int32_t LoadSkin(CModel &model, const PcxDescription &skin) {
        TempFile file(skin.Build(), ".pcx");
        // Noted before the load, so it names the latest file tried even when the model refuses it.
        // Tests need it because the file object is gone when this function returns.
        lastSkinPath = file.path;
        return model.LoadSkin(file.path, ContextTextureLimit());
    }

    EditContext Context(scene::SelectionMode mode) {
        EditContext ctx{};
        ctx.selectionMode = mode;
        // The one-frame meshes have just frame 0, so drawing them with this index relies on
        // PrepareVertices falling back to the last frame, which FrameChoiceTest pins down.
        ctx.frameIndex = kShownFrameIndex;
        return ctx;
    }

    // The default type reports position, colour and texture coordinates for a vertex. GL_3D
    // reports the position alone, so colours and texture coordinates must not be checked on
    // records captured with it. Draw has to return 1 here even when it emits nothing.
    std::vector<FeedbackRecord> DrawCaptured(CModel &model, EditContext &ctx, GLenum type = GL_3D_COLOR_TEXTURE) {
        return CaptureFeedback(type, [&] { EXPECT_EQ(model.Draw(&ctx), 1); });
    }

    // Draw puts the model's placement on the modelview matrix and must take it off again, or
    // whatever is drawn next would be shifted and turned as well.
    void ExpectModelviewIdentity() {
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        // In a 4 x 4 matrix stored as 16 values the diagonal is at 0, 5, 10 and 15, the multiples
        // of 5.
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << "element " << i;
    }

    testsupport::OffscreenGL gl{kViewSize, kViewSize};
    std::string lastSkinPath;
};

} // namespace

// This runs without the fixture, so building and destroying an unused model must work with no GL
// context.
TEST(Model, StartsEmptyWithSizesOfOne) {
    CModel model;
    EXPECT_EQ(model.kind, scene::ObjectKind::Model);
    // The sizes start at 1 rather than 0 because texel coordinates are divided by the skin size
    // when drawing; a model without a skin then divides by 1.
    EXPECT_EQ(model.skinWidth, 1);
    EXPECT_EQ(model.skinHeight, 1);
    EXPECT_EQ(model.textureWidth, 1);
    EXPECT_EQ(model.textureHeight, 1);
    EXPECT_EQ(model.texturePixels, nullptr);
    // HasMesh() is 1 even before a load, so it does not tell whether a file was read; the vertex
    // count of 0 does.
    EXPECT_EQ(model.HasMesh(), 1);
    EXPECT_EQ(model.GetVertexCount(), 0);
    EXPECT_TRUE(model.modelPath.empty());
    EXPECT_EQ(model.color[1], 1.0f);
}

// Loading a mesh is tested without a GL context, so LoadModel must not come to depend on one.
TEST(Model, LoadModelSetsThePathOnlyOnSuccess) {
    CModel model;
    // The failing load comes first and on the same model, which also shows that a refusal does not
    // get in the way of a later load.
    EXPECT_EQ(model.LoadModel("/nonexistent/model.md2"), 0);
    EXPECT_TRUE(model.modelPath.empty());
    TempFile file(TriangleModel(3).Build(), ".md2");
    ASSERT_EQ(model.LoadModel(file.path), 1);
    EXPECT_EQ(model.modelPath, file.path);
    EXPECT_EQ(model.GetFrameCount(), 3);
    EXPECT_EQ(model.GetVertexCount(), 3);
    EXPECT_EQ(model.GetTriangleCount(), 1);
}

// One drawing situation: the object's own selection flag and the three vertex flags are set
// separately, since which of them counts depends on the mode.
struct ColourCase {
    const char *name;
    scene::SelectionMode mode;
    std::int32_t selected;
    std::int32_t vertexFlags[3];
    float triangleColour[3];
    // Vertex mode draws one white point per flagged vertex, so flags {0, 1, 1} give 2. The cases
    // for other modes expect 0 even where flags are set.
    int whitePoints;
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const ColourCase &c, std::ostream *os) { *os << c.name; }

// WithParamInterface is used rather than TestWithParam because ModelTest already derives from
// ::testing::Test, and a second copy of that base would be ambiguous.
class ModelColourTest : public ModelTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ModelColourTest, DrawsTheTriangleInItsModeColourThenSelectedVertices) {
    const ColourCase &c = GetParam();
    auto model = Loaded(TriangleModel());
    EditContext ctx = Context(c.mode);
    // Must come before the flags are written, since it sets up the per-vertex arrays the loop
    // below fills. The draw that follows keeps them, as it does not copy the frame a second time.
    ASSERT_EQ(model->PrepareVertices(&ctx), 1);
    model->SetSelected(c.selected);
    for (int i = 0; i < 3; ++i)
        model->vertexSelected[i] = c.vertexFlags[i];

    const auto records = DrawCaptured(*model, ctx);
    const auto polygons = RecordsOf(records, FeedbackRecord::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].vertices.size(), 3u);
    for (const FeedbackVertex &v : polygons[0].vertices) {
        EXPECT_FLOAT_EQ(v.r, c.triangleColour[0]);
        EXPECT_FLOAT_EQ(v.g, c.triangleColour[1]);
        EXPECT_FLOAT_EQ(v.b, c.triangleColour[2]);
    }
    const auto points = RecordsOf(records, FeedbackRecord::Point);
    ASSERT_EQ(static_cast<int>(points.size()), c.whitePoints);
    for (const FeedbackRecord &p : points) {
        EXPECT_FLOAT_EQ(p.vertices[0].r, 1.0f);
        EXPECT_FLOAT_EQ(p.vertices[0].g, 1.0f);
        EXPECT_FLOAT_EQ(p.vertices[0].b, 1.0f);
    }
    // Markers number the vertices for picking, so a normal draw must not emit them.
    EXPECT_TRUE(RecordsOf(records, FeedbackRecord::Marker).empty());
}

// The cases fall into three groups: Objects mode turns white when selected, Vertex and Bones give
// dim green, and View and Camera keep the model's own green although it is selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelColourTest,
    ::testing::Values(
        ColourCase{"ObjectsUnselectedIsGreen", scene::SelectionMode::Objects, 0, {1, 1, 1}, {0, 1, 0}, 0},
        ColourCase{"ObjectsSelectedIsWhite", scene::SelectionMode::Objects, 1, {0, 0, 0}, {1, 1, 1}, 0},
        // Vertices and Bones mode dim the mesh under the points and bones drawn over it.
        ColourCase{"VertexSelectedObjectIsDimGreen", scene::SelectionMode::Vertex, 1, {0, 1, 1}, {0, 0.45f, 0}, 2},
        ColourCase{"VertexWithoutSelectedVertices", scene::SelectionMode::Vertex, 0, {0, 0, 0}, {0, 0.45f, 0}, 0},
        ColourCase{"ViewSelectedStaysGreen", scene::SelectionMode::View, 1, {1, 1, 1}, {0, 1, 0}, 0},
        ColourCase{"BonesSelectedIsDimGreen", scene::SelectionMode::Bones, 1, {1, 1, 1}, {0, 0.45f, 0}, 0},
        ColourCase{"CameraSelectedStaysGreen", scene::SelectionMode::Camera, 1, {1, 1, 1}, {0, 1, 0}, 0}),
    [](const ::testing::TestParamInfo<ColourCase> &info) { return std::string(info.param.name); });

TEST_F(ModelTest, UnselectedDrawsInItsOwnColour) {
    auto model = Loaded(TriangleModel());
    // Three different values, so that swapped channels would fail; the default green could not
    // show a swap of red and blue.
    model->color[0] = 0.25f;
    model->color[1] = 0.5f;
    model->color[2] = 0.75f;
    EditContext ctx = Context(scene::SelectionMode::Objects);
    const auto polygons = RecordsOf(DrawCaptured(*model, ctx), FeedbackRecord::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_FLOAT_EQ(polygons[0].vertices[0].r, 0.25f);
    EXPECT_FLOAT_EQ(polygons[0].vertices[0].g, 0.5f);
    EXPECT_FLOAT_EQ(polygons[0].vertices[0].b, 0.75f);
}

TEST_F(ModelTest, PickingPassEmitsOneMarkerAndPointPerVertexAndNoTriangle) {
    auto model = Loaded(TriangleModel());
    EditContext ctx = Context(scene::SelectionMode::Picking);
    const auto records = DrawCaptured(*model, ctx, GL_3D);
    // Three vertices give three pairs: record 2 * i is the marker holding the vertex number, and
    // record 2 * i + 1 is that vertex's point. The marker has to come first, because it names the
    // point that follows it.
    ASSERT_EQ(records.size(), 6u);
    const float x[3] = {0, 4, 0}, y[3] = {0, 0, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[2 * i].kind, FeedbackRecord::Marker);
        EXPECT_EQ(records[2 * i].marker, static_cast<float>(i));
        ASSERT_EQ(records[2 * i + 1].kind, FeedbackRecord::Point);
        EXPECT_FLOAT_EQ(records[2 * i + 1].vertices[0].x, WindowX(x[i]));
        EXPECT_FLOAT_EQ(records[2 * i + 1].vertices[0].y, WindowY(y[i]));
    }
}

TEST_F(ModelTest, VertexSelectionPicksTheModelsOwnVertices) {
    auto model = Loaded(TriangleModel());
    EditContext ctx = Context(scene::SelectionMode::Vertex);
    // Around the vertex (4, 0, 0): window (140, 100).
    EXPECT_EQ(model->SelectInRect(scene::PickOp::AddInRect, &ctx, WindowRect{135, 95, 145, 105}), 1);
    // The test asks for no PrepareVertices first, so the selection itself must have prepared the
    // vertices and their flags.
    ASSERT_NE(model->vertexSelected, nullptr);
    EXPECT_EQ(model->vertexSelected[0], 0);
    EXPECT_EQ(model->vertexSelected[1], 1);
    EXPECT_EQ(model->vertexSelected[2], 0);
    // Selecting a single vertex is enough for the model as a whole to count as selected.
    EXPECT_EQ(model->IsSelected(), 1);
    // Picking is a drawing mode of its own, so the caller's mode must be found unchanged
    // afterwards.
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Vertex);
    // A start value that is no vertex number, so the check below cannot pass unless PickNearest
    // writes its answer.
    std::int32_t marker = -5;
    // The result is the squared pixel distance. Vertex 2 sits at window (100, 140), which is 2
    // pixels away from (102, 138) on both axes, so 4 + 4 = 8.
    EXPECT_EQ(model->PickNearest(&ctx, WindowPoint{102, 138}, &marker), 2u * 2u + 2u * 2u);
    EXPECT_EQ(marker, 2);
}

TEST_F(ModelTest, TexelCoordinatesAreDividedBySkinNotTextureSize) {
    auto model = Loaded(TriangleModel());
    // The skin is scaled up to fill a 512 x 256 texture, so a fraction of the skin is the same
    // fraction of the texture. Texel 148 gives 148 / 296 = 0.5, whereas dividing by the texture
    // width would give about 0.29.
    ASSERT_EQ(LoadSkin(*model, SolidSkinPcx(296, 240, 5)), 1);
    EXPECT_EQ(model->textureWidth, 512);
    EXPECT_EQ(model->textureHeight, 256);
    EditContext ctx = Context(scene::SelectionMode::Objects);
    const auto polygons = RecordsOf(DrawCaptured(*model, ctx), FeedbackRecord::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // Corners are found by window position, so the test does not depend on the order in which they
    // are reported. The count makes it fail if no corner matches, instead of passing with nothing
    // checked.
    int checked = 0;
    for (const FeedbackVertex &v : polygons[0].vertices) {
        if (v.x == WindowX(0) && v.y == WindowY(0)) { // file vertex 0 with texel (148, 120)
            EXPECT_FLOAT_EQ(v.s, 0.5f);
            EXPECT_FLOAT_EQ(v.t, 0.5f);
            ++checked;
        } else if (v.x == WindowX(0) && v.y == WindowY(4)) { // file vertex 2 with texel (296, 240)
            EXPECT_FLOAT_EQ(v.s, 1.0f);
            EXPECT_FLOAT_EQ(v.t, 1.0f);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
}

TEST_F(ModelTest, WithoutASkinTexelsAreDividedByOne) {
    auto model = Loaded(TriangleModel());
    EditContext ctx = Context(scene::SelectionMode::Objects);
    const auto polygons = RecordsOf(DrawCaptured(*model, ctx), FeedbackRecord::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    int checked = 0;
    for (const FeedbackVertex &v : polygons[0].vertices) {
        if (v.x == WindowX(0) && v.y == WindowY(0)) {
            // The skin size is still 1 x 1, so the file's texel (148, 120) comes through
            // undivided.
            EXPECT_FLOAT_EQ(v.s, 148.0f);
            EXPECT_FLOAT_EQ(v.t, 120.0f);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 1);
}

struct TextureSizeCase {
    int skinWidth, skinHeight;
    int textureWidth, textureHeight;
};

void PrintTo(const TextureSizeCase &c, std::ostream *os) { *os << c.skinWidth << "x" << c.skinHeight; }

class TextureSizeTest : public ModelTest, public ::testing::WithParamInterface<TextureSizeCase> {};

TEST_P(TextureSizeTest, IsTheSmallestPowerOfTwoNotBelowTheSkin) {
    const TextureSizeCase &c = GetParam();
    // No mesh is loaded: a skin can be read into an empty model.
    CModel model;
    ASSERT_EQ(LoadSkin(model, SolidSkinPcx(c.skinWidth, c.skinHeight, 9)), 1);
    EXPECT_EQ(model.skinWidth, c.skinWidth);
    EXPECT_EQ(model.skinHeight, c.skinHeight);
    EXPECT_EQ(model.textureWidth, c.textureWidth);
    EXPECT_EQ(model.textureHeight, c.textureHeight);
    EXPECT_EQ(model.skinPath, lastSkinPath);
    // The skin is the model's own texture object, with the views' texture parameters; the
    // context's binding stays as it was.
    const GLuint texture = model.SkinTexture();
    // The texture object is asked for separately from the load, and asking again must give the
    // same name rather than upload the image once more.
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(model.SkinTexture(), texture) << "made once per context";
    // The binding starts at -1 because 0 is the answer expected, and a query that wrote nothing
    // would otherwise pass. The others start at 0, which none of their expected values equals.
    GLint boundTexture = -1, width = 0, height = 0, wrapS = 0, wrapT = 0, magnify = 0, minify = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    EXPECT_EQ(boundTexture, 0);
    // The size and parameter queries read the currently bound texture, so it is bound for them and
    // unbound again straight after.
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnify);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minify);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(width, c.textureWidth);
    EXPECT_EQ(height, c.textureHeight);
    EXPECT_EQ(wrapS, GL_CLAMP);
    EXPECT_EQ(wrapT, GL_CLAMP);
    EXPECT_EQ(magnify, GL_NEAREST);
    EXPECT_EQ(minify, GL_NEAREST);
    // Palette entry 9 is (9, 246, 4), opaque, everywhere in the scaled image.
    ASSERT_NE(model.texturePixels, nullptr);
    // Byte offset of the last pixel at four bytes a pixel. For 512 x 256 that is (131072 - 1) * 4
    // = 524284, so checking it and offset 0 covers both ends of the scaled image.
    const std::size_t last = (static_cast<std::size_t>(c.textureWidth) * c.textureHeight - 1) * 4;
    for (std::size_t at : {std::size_t(0), last}) {
        EXPECT_EQ(model.texturePixels[at + 0], 9);
        EXPECT_EQ(model.texturePixels[at + 1], 246);
        EXPECT_EQ(model.texturePixels[at + 2], 4);
        EXPECT_EQ(model.texturePixels[at + 3], 255);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureSizeTest,
                         ::testing::Values(TextureSizeCase{296, 240, 512, 256}, TextureSizeCase{256, 256, 256, 256},
                                           TextureSizeCase{257, 1, 512, 1}, TextureSizeCase{1, 1, 1, 1}));

// Sizes a texture here cannot hold, refused by the reader before it decodes a pixel; the skin the model
// had stays. "Header" skins carry no run data at all: the size alone refuses them.
enum class SkinData { Runs, HeaderOnly };

struct SkinLimitCase {
    const char *name;
    int width, height; // 0 stands for the context's largest texture side, -1 for one more
    SkinData data;
    // Whether the model is expected to accept the skin; it decides which half of the test's checks
    // runs.
    bool taken;
};

void PrintTo(const SkinLimitCase &c, std::ostream *os) { *os << c.name; }

class SkinSizeLimit : public ModelTest, public ::testing::WithParamInterface<SkinLimitCase> {};

// A small skin is loaded first, then the one of the tested size is offered. It must either replace
// the first completely or leave all of it in place, with a message that gives the size.
TEST_P(SkinSizeLimit, RefusesWhatNoTextureCanHoldBeforeDecoding) {
    const SkinLimitCase &c = GetParam();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 0);
    ASSERT_LT(largest, 32767) << "the limit must be below what a PCX header can claim";
    // Turns the placeholders into real sides. With a limit of 16384, 0 becomes 16384, -1 becomes
    // 16385, and 8193 stays as it is.
    const auto side = [largest](int given) { return given == 0 ? largest : given == -1 ? largest + 1 : given; };
    const int width = side(c.width), height = side(c.height);

    CModel model;
    ASSERT_EQ(LoadSkin(model, SolidSkinPcx(2, 2, 10)), 1);
    const std::string firstPath = lastSkinPath;
    // Kept for comparing addresses: after a refusal the model must still hold this same buffer,
    // not an equal copy.
    const std::uint8_t *firstPixels = model.texturePixels;
    // Header-only files keep the test cheap: 20000 x 20000 would otherwise mean encoding 400
    // million pixels just to have them refused.
    const PcxDescription skin =
        c.data == SkinData::Runs ? SolidSkinPcx(width, height, 9) : PcxDescription::Sized(width, height);
    TempFile file(skin.Build(), ".pcx");
    // Taken after the file is written, so that building it is not counted. Both uordblks and
    // hblkhd are summed below because glibc serves large blocks by mmap and counts those in
    // hblkhd. The sums are turned into double because the difference may be negative.
    const struct mallinfo2 before = mallinfo2();
    const scene::ReadResult result = model.ReadSkin(file.path, ContextTextureLimit());
    const struct mallinfo2 after = mallinfo2();
    // An image too large for glTexImage2D would leave GL_INVALID_VALUE behind, so a refusal has to
    // come before any such upload.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    if (c.taken) {
        EXPECT_FALSE(result.Refused()) << result.text;
        EXPECT_EQ(model.skinWidth, width);
        // Texture and skin width agree because the largest side is expected to be a power of two
        // itself, so no scaling up takes place.
        EXPECT_EQ(model.textureWidth, width);
        EXPECT_EQ(model.textureHeight, height);
        return;
    }
    EXPECT_TRUE(result.Refused());
    EXPECT_EQ(result.text, fw::Format("its %d x %d pixels are more than a texture can hold here", width, height));
    // The model keeps the skin it had.
    EXPECT_EQ(model.skinPath, firstPath);
    EXPECT_EQ(model.texturePixels, firstPixels);
    EXPECT_EQ(model.skinWidth, 2);
    EXPECT_EQ(model.textureWidth, 2);
    // Nothing of the claimed size was allocated (the file's own bytes are gone again).
    EXPECT_LT(static_cast<double>(after.uordblks + after.hblkhd) - static_cast<double>(before.uordblks + before.hblkhd),
              1024.0 * 1024.0);
}

// The first three cases sit at the limit and one pixel past it on either axis, with the other side
// 1 so that the encoded files stay small.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SkinSizeLimit,
    ::testing::Values(SkinLimitCase{"AsWideAsTheLargestTexture", 0, 1, SkinData::Runs, true},
                      SkinLimitCase{"WiderThanTheLargestTexture", -1, 1, SkinData::Runs, false},
                      SkinLimitCase{"TallerThanTheLargestTexture", 1, -1, SkinData::Runs, false},
                      // 8,193 x 8,192 is 8,192 pixels over 64 M, on sides any texture here may have.
                      SkinLimitCase{"OverSixtyFourMegapixels", 8193, 8192, SkinData::HeaderOnly, false},
                      SkinLimitCase{"TwentyThousandSquare", 20000, 20000, SkinData::HeaderOnly, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ModelTest, SkinRowsStayInFileOrder) {
    CModel model;
    // Row 0 uses palette entry 1 and row 1 entry 2. At 2 x 2 the texture has the skin's size, so
    // the bytes are not changed by scaling.
    ASSERT_EQ(LoadSkin(model, SkinPcx(2, 2, [](int y) { return static_cast<std::uint8_t>(y == 0 ? 1 : 2); })), 1);
    // Entry 1 is (1, 254, 0) and entry 2 is (2, 253, 1), both opaque. An image turned upside down
    // would begin with 2.
    const std::uint8_t expected[16] = {1, 254, 0, 255, 1, 254, 0, 255, 2, 253, 1, 255, 2, 253, 1, 255};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(model.texturePixels[i], expected[i]) << "byte " << i;
}

TEST_F(ModelTest, ASecondSkinReplacesTheFirst) {
    CModel model;
    // OpenGL starts with an alignment of 4, so a load that put back the default instead of the
    // caller's value would be noticed at the end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    ASSERT_EQ(LoadSkin(model, SolidSkinPcx(2, 2, 10)), 1);
    const std::string firstPath = lastSkinPath;
    const GLuint firstTexture = model.SkinTexture();
    ASSERT_NE(firstTexture, 0u);
    ASSERT_EQ(LoadSkin(model, SolidSkinPcx(3, 5, 20)), 1);
    // Checked before SkinTexture() is called again, so the old texture has to go during the load
    // itself and not when the new one is made.
    EXPECT_FALSE(glIsTexture(firstTexture)) << "the first skin's texture is deleted";
    EXPECT_NE(model.skinPath, firstPath);
    EXPECT_EQ(model.skinPath, lastSkinPath);
    EXPECT_EQ(model.textureWidth, 4);
    EXPECT_EQ(model.textureHeight, 8);
    EXPECT_NE(model.texturePixels, nullptr);
    EXPECT_EQ(model.texturePixels[0], 20);
    // 4 x 8 pixels of 4 bytes, 128 in all. It starts zeroed, so the non-zero values below can only
    // come from the texture.
    std::vector<std::uint8_t> image(4 * 8 * 4, 0);
    // With an alignment of 1 the rows are read back without padding and fit the buffer exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, model.SkinTexture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(image[0], 20);
    EXPECT_EQ(image[1], 235);
    EXPECT_EQ(image.back(), 255);
    // The caller's pixel-store settings survive the load.
    GLint unpack = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    EXPECT_EQ(unpack, 1);
}

TEST_F(ModelTest, AFailedSkinLeavesTheModelAsItWas) {
    CModel model;
    ASSERT_EQ(LoadSkin(model, SolidSkinPcx(3, 3, 7)), 1);
    const std::string path = model.skinPath;
    const std::uint8_t *pixels = model.texturePixels;
    const GLuint texture = model.SkinTexture();
    PcxDescription notPcx = SolidSkinPcx(8, 8, 1);
    notPcx.manufacturer = 0;
    // Two ways to fail, one after the other on the same model: a file that cannot be opened, and
    // one that opens but whose header is not that of a PCX image.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 0)
            EXPECT_EQ(model.LoadSkin("/nonexistent/skin.pcx", ContextTextureLimit()), 0);
        else
            EXPECT_EQ(LoadSkin(model, notPcx), 0);
        EXPECT_EQ(model.skinPath, path);
        EXPECT_EQ(model.skinWidth, 3);
        EXPECT_EQ(model.textureWidth, 4);
        // An unchanged address shows the buffer was neither replaced nor rebuilt by the failed
        // attempt.
        EXPECT_EQ(model.texturePixels, pixels);
    }
    // The texture made before the failures is still the current one, and the width below is still
    // 4, from the 3 x 3 skin, not the 8 of the refused file.
    EXPECT_EQ(model.SkinTexture(), texture);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(width, 4);
}

TEST_F(ModelTest, ARefusedSkinSaysWhy) {
    CModel model;
    EXPECT_EQ(model.ReadSkin("/nonexistent/skin.pcx", ContextTextureLimit()).text, "it cannot be opened");
    PcxDescription notPcx = SolidSkinPcx(8, 8, 1);
    notPcx.manufacturer = 0;
    TempFile notPcxFile(notPcx.Build(), ".pcx");
    // ReadSkin gives a status and a text for the user where LoadSkin gives just 1 or 0. The texts
    // are compared word for word, so changing the wording means changing this test.
    const scene::ReadResult refused = model.ReadSkin(notPcxFile.path, ContextTextureLimit());
    EXPECT_EQ(refused.status, scene::ReadStatus::Refused);
    EXPECT_EQ(refused.text, "it is not a PCX image this editor reads");
    TempFile skin(SolidSkinPcx(3, 3, 7).Build(), ".pcx");
    // The same model takes a good skin after two refusals, so a refusal leaves nothing behind that
    // blocks the next read.
    const scene::ReadResult read = model.ReadSkin(skin.path, ContextTextureLimit());
    EXPECT_EQ(read.status, scene::ReadStatus::Read);
    EXPECT_EQ(model.skinPath, skin.path);
}

struct PlacementCase {
    const char *name;
    // Not in scene axes: scene x is -z, scene y is -x and scene z is y of this vector, so (1, 2,
    // 3) moves the model to (-3, -1, 2).
    Vector3 position;
    float angles[3];
    Vector3 meshPoint; // where file vertex 0 sits in the mesh
    Vector3 scenePoint;
};

void PrintTo(const PlacementCase &c, std::ostream *os) { *os << c.name; }

class PlacementTest : public ModelTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ShiftsThenTurnsAboutTheOrigin) {
    const PlacementCase &c = GetParam();
    Md2Description d = TriangleModel();
    // File vertex 0 is (0, 0, 0), so the frame's translation alone puts it at the wanted mesh
    // point.
    d.frames[0].translate[0] = c.meshPoint.x;
    d.frames[0].translate[1] = c.meshPoint.y;
    d.frames[0].translate[2] = c.meshPoint.z;
    auto model = Loaded(d);
    model->position = c.position;
    for (int k = 0; k < 3; ++k)
        model->angles[k] = c.angles[k];
    // The picking pass emits a point for each vertex in file order, so points[0] is vertex 0 and
    // its window position tells where the placement put it.
    EditContext ctx = Context(scene::SelectionMode::Picking);
    const auto points = RecordsOf(DrawCaptured(*model, ctx, GL_3D), FeedbackRecord::Point);
    ASSERT_EQ(points.size(), 3u);
    // The comparison allows for rounding in the turns. Depth gets a smaller tolerance because it
    // spans 0 to 1, while x and y span 200 pixels.
    EXPECT_NEAR(points[0].vertices[0].x, WindowX(c.scenePoint.x), 1e-3);
    EXPECT_NEAR(points[0].vertices[0].y, WindowY(c.scenePoint.y), 1e-3);
    EXPECT_NEAR(points[0].vertices[0].z, WindowZ(c.scenePoint.z), 1e-5);
    ExpectModelviewIdentity();
}

// The last two cases fix the order. With angles {90, 90, 0} the z turn takes (1, 0, 0) to (0, 1,
// 0), which the y turn leaves alone; the other order would end at (0, 0, 1). In the last, the
// shift gives (-3, -1, 2) and the turn then (-2, -1, -3).
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(PlacementCase{"PositionMapsAxes", {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {-3, -1, 2}},
                      PlacementCase{"PositionAddsToMeshPoint", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {-2, 0, 3}},
                      PlacementCase{"Angle0TurnsBackwardsAboutY", {0, 0, 0}, {90, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                      PlacementCase{"Angle1TurnsAboutZ", {0, 0, 0}, {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                      PlacementCase{"Angle2TurnsBackwardsAboutX", {0, 0, 0}, {0, 0, 90}, {0, 1, 0}, {0, 0, -1}},
                      PlacementCase{"YTurnIsOutermost", {0, 0, 0}, {90, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                      PlacementCase{"ShiftComesBeforeTurn", {1, 2, 3}, {90, 0, 0}, {0, 0, 0}, {-2, -1, -3}}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

struct DragCase {
    const char *name;
    scene::SelectionMode mode;
    std::int32_t selected;
    // 1 means the model handles drags in this mode, even if nothing moved because it is not
    // selected; 0 means the mode is left to others.
    std::int32_t result;
    float positionX; // after a 5-pixel move to the right along dragAxisX = (1, 0, 0)
    float vertexX;   // vertex 0 (selected) after the same step
};

void PrintTo(const DragCase &c, std::ostream *os) { *os << c.name; }

class ModelDragTest : public ModelTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ModelDragTest, MovesObjectOrVerticesByMode) {
    const DragCase &c = GetParam();
    auto model = Loaded(TriangleModel());
    EditContext ctx = Context(c.mode);
    ASSERT_EQ(model->PrepareVertices(&ctx), 1);
    model->SetSelected(c.selected);
    // Flagged in all cases, also in Objects mode, where the model's position must move and the
    // vertex itself must stay.
    model->vertexSelected[0] = 1;
    ctx.previous = WindowPoint{50, 50};
    ctx.current = WindowPoint{55, 50};
    ctx.dragAxisX = Vector3{1, 0, 0};
    EXPECT_EQ(model->DragTransform(scene::EditTool::Move, &ctx), c.result);
    EXPECT_FLOAT_EQ(model->position.x, c.positionX);
    EXPECT_FLOAT_EQ(model->vertices[0].x, c.vertexX);
    // Vertex 1 is not flagged, so it stays at its file position in all modes.
    EXPECT_FLOAT_EQ(model->vertices[1].x, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelDragTest,
    ::testing::Values(DragCase{"ObjectsSelectedMoves", scene::SelectionMode::Objects, 1, 1, 1, 0},
                      DragCase{"ObjectsUnselectedStays", scene::SelectionMode::Objects, 0, 1, 0, 0},
                      DragCase{"VertexMovesSelectedVertices", scene::SelectionMode::Vertex, 0, 1, 0, 1},
                      DragCase{"BonesIsNotOurs", scene::SelectionMode::Bones, 1, 0, 0, 0},
                      DragCase{"ViewIsNotOurs", scene::SelectionMode::View, 1, 0, 0, 0},
                      DragCase{"CameraIsNotOurs", scene::SelectionMode::Camera, 1, 0, 0, 0}),
    [](const ::testing::TestParamInfo<DragCase> &info) { return std::string(info.param.name); });

struct FrameCase {
    const char *name;
    int frames;
    std::int32_t requested;
    float shownFrame; // frame k has x offset k
};

void PrintTo(const FrameCase &c, std::ostream *os) { *os << c.name; }

// Choosing and copying a frame uses no GL, so this fixture does without a context.
class FrameChoiceTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameChoiceTest, NeverReadsOutsideTheMesh) {
    const FrameCase &c = GetParam();
    TempFile file(TriangleModel(c.frames).Build(), ".md2");
    CModel model;
    ASSERT_EQ(model.LoadModel(file.path), 1);
    EditContext ctx{};
    ctx.frameIndex = c.requested;
    ASSERT_EQ(model.PrepareVertices(&ctx), 1);
    // Vertex 1 is at x = 4 in frame 0, so frame 1 of three shows 5. An index past the end gives
    // the last frame and a negative one gives frame 0.
    EXPECT_FLOAT_EQ(model.vertices[1].x, 4.0f + c.shownFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameChoiceTest,
                         ::testing::Values(FrameCase{"ViewFrameInA195FrameMesh", kShownFrameIndex + 1, kShownFrameIndex,
                                                     kShownFrameIndex},
                                           FrameCase{"ViewFrameInA194FrameMeshShowsTheLast", kShownFrameIndex,
                                                     kShownFrameIndex, kShownFrameIndex - 1},
                                           FrameCase{"ViewFrameInAOneFrameMesh", 1, kShownFrameIndex, 0},
                                           FrameCase{"MiddleFrame", 3, 1, 1}, FrameCase{"NegativeIndex", 3, -1, 0}),
                         [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

TEST_F(ModelTest, PreparingAgainCopiesTheFrameAndKeepsTheFlags) {
    auto model = Loaded(TriangleModel(2));
    EditContext ctx = Context(scene::SelectionMode::Vertex);
    ctx.frameIndex = 0;
    ASSERT_EQ(model->PrepareVertices(&ctx), 1);
    EXPECT_EQ(model->vertexSelected[2], 0);
    // The address is kept to show that a second preparation reuses the same buffer instead of
    // allocating another.
    const Vector3 *buffer = model->vertices.get();
    model->vertexSelected[2] = 1;
    // An edit that the next preparation must overwrite, unlike the vertex flag set above, which
    // must survive it.
    model->vertices[0].y = 99.0f;
    ctx.frameIndex = 1;
    ASSERT_EQ(model->PrepareVertices(&ctx), 1);
    EXPECT_EQ(model->vertices.get(), buffer);
    EXPECT_FLOAT_EQ(model->vertices[0].x, 1.0f);
    EXPECT_FLOAT_EQ(model->vertices[0].y, 0.0f);
    EXPECT_EQ(model->vertexSelected[2], 1);
}

TEST_F(ModelTest, FirstDrawCopiesTheFrameOnceAndLaterEditsStay) {
    auto model = Loaded(TriangleModel(2));
    EditContext ctx = Context(scene::SelectionMode::Objects);
    ctx.frameIndex = 0;
    DrawCaptured(*model, ctx);
    ASSERT_NE(model->vertices, nullptr);
    // Changed after the first draw has copied frame 0, to see whether a later draw keeps the edit.
    model->vertices[0].x = 7.0f;
    ctx.frameIndex = 1;
    const auto points = RecordsOf(CaptureFeedback(GL_3D,
                                                  [&] {
                                                      // This context asks for kShownFrameIndex, which in a
                                                      // two-frame mesh means frame 1 with vertex 0 at x =
                                                      // 1, window 110. Finding the point at 170 instead
                                                      // shows that the second draw did not copy a frame
                                                      // over the edit.
                                                      EditContext picking = Context(scene::SelectionMode::Picking);
                                                      model->Draw(&picking);
                                                  }),
                                  FeedbackRecord::Point);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[0].vertices[0].x, WindowX(7.0f));
}

TEST_F(ModelTest, AMeshWithoutFramesDrawsNothing) {
    Md2Description d;
    d.vertexCount = 3; // vertices announced, but not a single frame
    auto model = Loaded(d);
    EditContext ctx = Context(scene::SelectionMode::Objects);
    // Preparing reports 0 here, yet drawing and selecting still return 1: a mesh with nothing to
    // show is not an error for them.
    EXPECT_EQ(model->PrepareVertices(&ctx), 0);
    EXPECT_TRUE(DrawCaptured(*model, ctx).empty());
    EXPECT_EQ(model->vertices, nullptr);
    // The rectangle covers the whole view, so any vertex drawn would be picked; the model staying
    // unselected shows there was none.
    EXPECT_EQ(model->SelectInRect(scene::PickOp::AddInRect, &ctx, WindowRect{0, 0, kViewSize, kViewSize}), 1);
    EXPECT_EQ(model->IsSelected(), 0);
}
