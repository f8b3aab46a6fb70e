// Feedback picking of the scene object base in an offscreen context where window = scene coordinates.
#include "PointSetObject.h"

#include "FeedbackCapture.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

constexpr int kViewWidth = 200;
constexpr int kViewHeight = 100;
constexpr WindowRect kEverything{-100000, -100000, 100000, 100000};

class PickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        feedbacktest::SetOrthoView(kViewWidth, kViewHeight, 0, kViewWidth, 0, kViewHeight, -1, 1);
    }

    EditContext Context(scene::SelectionMode mode) {
        EditContext ctx{};
        ctx.selectionMode = mode;
        return ctx;
    }

    void ExpectModelviewIdentity() {
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << "element " << i;
    }

    testsupport::OffscreenGL gl{kViewWidth, kViewHeight};
    testsupport::MessageRecorder recorder;
};

// Three points at pixel centres: they truncate to (10, 10), (50, 50), (150, 80).
PointSetObject ThreePoints() { return PointSetObject({{10.5f, 10.5f, 0}, {50.5f, 50.5f, 0}, {150.5f, 80.5f, 0}}); }

struct ObjectsCase {
    const char *name;
    scene::PickOp op;
    std::int32_t selectedBefore;
    WindowRect rect;
    std::int32_t selectedAfter;
};

void PrintTo(const ObjectsCase &c, std::ostream *os) { *os << c.name; }

class ObjectsModeTest : public PickingTest, public ::testing::WithParamInterface<ObjectsCase> {};

TEST_P(ObjectsModeTest, OnePointInTheRectangleDecidesForTheWholeObject) {
    const ObjectsCase &c = GetParam();
    PointSetObject object = ThreePoints();
    object.SetSelected(c.selectedBefore);
    EditContext ctx = Context(scene::SelectionMode::Objects);
    EXPECT_EQ(object.SelectInRect(c.op, &ctx, c.rect), 1);
    EXPECT_EQ(object.IsSelected(), c.selectedAfter);
    EXPECT_EQ(object.modeSeenInDraw, scene::SelectionMode::Picking);
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Objects);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(object.vertexSelected[i], 0) << "Objects mode leaves vertex flags alone";
    ExpectModelviewIdentity();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectsModeTest,
    ::testing::Values(ObjectsCase{"AddAroundOnePoint", scene::PickOp::AddInRect, 0, {45, 45, 55, 55}, 1},
                      ObjectsCase{"AddMissingAll", scene::PickOp::AddInRect, 0, {60, 0, 140, 100}, 0},
                      ObjectsCase{"RemoveAroundOnePoint", scene::PickOp::RemoveInRect, 1, {145, 75, 155, 85}, 0},
                      ObjectsCase{"RemoveMissingAll", scene::PickOp::RemoveInRect, 1, {60, 0, 140, 100}, 1},
                      ObjectsCase{"BorderLeftInclusive", scene::PickOp::AddInRect, 0, {50, 0, 60, 100}, 1},
                      ObjectsCase{"BorderRightInclusive", scene::PickOp::AddInRect, 0, {40, 0, 50, 100}, 1},
                      ObjectsCase{"BorderTopInclusive", scene::PickOp::AddInRect, 0, {40, 50, 60, 60}, 1},
                      ObjectsCase{"BorderBottomInclusive", scene::PickOp::AddInRect, 0, {40, 40, 60, 50}, 1},
                      ObjectsCase{"JustPastLeft", scene::PickOp::AddInRect, 0, {51, 0, 60, 60}, 0},
                      ObjectsCase{"JustPastBottom", scene::PickOp::AddInRect, 0, {40, 40, 60, 49}, 0}),
    [](const ::testing::TestParamInfo<ObjectsCase> &info) { return std::string(info.param.name); });

TEST_F(PickingTest, VertexModeSetsFlagsOfPointsInsideAndTheObjectFlag) {
    PointSetObject object = ThreePoints();
    EditContext ctx = Context(scene::SelectionMode::Vertex);
    EXPECT_EQ(object.SelectInRect(scene::PickOp::AddInRect, &ctx, WindowRect{40, 40, 200, 100}), 1);
    EXPECT_EQ(object.vertexSelected[0], 0);
    EXPECT_EQ(object.vertexSelected[1], 1);
    EXPECT_EQ(object.vertexSelected[2], 1);
    EXPECT_EQ(object.IsSelected(), 1);
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Vertex);

    // Removing one vertex marks the object unselected although two stay selected.
    EXPECT_EQ(object.SelectInRect(scene::PickOp::RemoveInRect, &ctx, WindowRect{145, 75, 155, 85}), 1);
    EXPECT_EQ(object.vertexSelected[1], 1);
    EXPECT_EQ(object.vertexSelected[2], 0);
    EXPECT_EQ(object.IsSelected(), 0);
    ExpectModelviewIdentity();
}

TEST_F(PickingTest, SelectAllAndDeselectAllNeedNoDrawing) {
    struct Case {
        scene::SelectionMode mode;
        scene::PickOp op;
        std::int32_t flag;
        bool vertexFlagsChange;
    };
    for (const Case c : {Case{scene::SelectionMode::Objects, scene::PickOp::SelectAll, 1, false},
                         Case{scene::SelectionMode::Objects, scene::PickOp::DeselectAll, 0, false},
                         Case{scene::SelectionMode::Vertex, scene::PickOp::SelectAll, 1, true},
                         Case{scene::SelectionMode::Vertex, scene::PickOp::DeselectAll, 0, true}}) {
        PointSetObject object = ThreePoints();
        const std::int32_t before = 1 - c.flag;
        object.SetSelected(before);
        for (int i = 0; i < 3; ++i)
            object.vertexSelected[i] = before;
        EditContext ctx = Context(c.mode);
        EXPECT_EQ(object.SelectInRect(c.op, &ctx, WindowRect{0, 0, 0, 0}), 1);
        EXPECT_EQ(object.drawCount, 0);
        EXPECT_EQ(object.IsSelected(), c.flag);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(object.vertexSelected[i], c.vertexFlagsChange ? c.flag : before);
        EXPECT_EQ(ctx.selectionMode, c.mode);
    }
}

TEST_F(PickingTest, OtherModesAnswerZeroAndChangeNothing) {
    for (scene::SelectionMode mode :
         {scene::SelectionMode::View, scene::SelectionMode::Bones, scene::SelectionMode::Camera}) {
        for (scene::PickOp op : {scene::PickOp::AddInRect, scene::PickOp::RemoveInRect, scene::PickOp::SelectAll,
                                 scene::PickOp::DeselectAll}) {
            PointSetObject object = ThreePoints();
            EditContext ctx = Context(mode);
            EXPECT_EQ(object.SelectInRect(op, &ctx, kEverything), 0);
            EXPECT_EQ(object.drawCount, 0);
            EXPECT_EQ(object.IsSelected(), 0);
            EXPECT_EQ(ctx.selectionMode, mode);
        }
    }
}

TEST_F(PickingTest, PointsOutsideTheViewVolumeCannotBePicked) {
    // Beyond the far plane, and right of the viewport: no feedback record at all.
    PointSetObject object({{20.5f, 20.5f, -5.0f}, {250.5f, 50.5f, 0}});
    EditContext ctx = Context(scene::SelectionMode::Vertex);
    EXPECT_EQ(object.SelectInRect(scene::PickOp::AddInRect, &ctx, kEverything), 1);
    EXPECT_EQ(object.vertexSelected[0], 0);
    EXPECT_EQ(object.vertexSelected[1], 0);
    EXPECT_EQ(object.IsSelected(), 0);
    std::int32_t marker = 99;
    EXPECT_EQ(object.PickNearest(&ctx, WindowPoint{20, 20}, &marker), 0xFFFFFFFFu);
    EXPECT_EQ(marker, -1);
}

TEST_F(PickingTest, OverflowingTheBufferSelectsNothingButRestoresTheMode) {
    PointSetObject object = ThreePoints();
    object.extraPoints = 4;
    EditContext ctx = Context(scene::SelectionMode::Objects);
    EXPECT_EQ(object.SelectInRect(scene::PickOp::AddInRect, &ctx, kEverything), 1);
    EXPECT_EQ(object.IsSelected(), 0);
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Objects);
    std::int32_t marker = 99;
    EXPECT_EQ(object.PickNearest(&ctx, WindowPoint{10, 10}, &marker), 0xFFFFFFFFu);
    EXPECT_EQ(marker, -1);
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Objects);
}

TEST_F(PickingTest, AnUnusableVertexCountRefusesThePickAndRestoresTheMode) {
    PointSetObject object = ThreePoints();
    object.reportedCount = 0x7FFFFFFF; // no buffer of count x 6 floats can exist
    EditContext ctx = Context(scene::SelectionMode::Vertex);
    EXPECT_EQ(object.SelectInRect(scene::PickOp::AddInRect, &ctx, kEverything), 0);
    EXPECT_EQ(object.drawCount, 0);
    std::int32_t marker = 99;
    EXPECT_EQ(object.PickNearest(&ctx, WindowPoint{10, 10}, &marker), 0xFFFFFFFFu);
    EXPECT_EQ(marker, 99);
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Vertex);
}

TEST_F(PickingTest, PickNearestAnswersSquaredDistanceAndMarker) {
    PointSetObject object = ThreePoints();
    EditContext ctx = Context(scene::SelectionMode::Bones);
    std::int32_t marker = 99;
    EXPECT_EQ(object.PickNearest(&ctx, WindowPoint{53, 46}, &marker), 3u * 3u + 4u * 4u);
    EXPECT_EQ(marker, 1);
    EXPECT_EQ(object.modeSeenInDraw, scene::SelectionMode::Picking);
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Bones);
    EXPECT_EQ(object.PickNearest(&ctx, WindowPoint{150, 80}, nullptr), 0u);
    ExpectModelviewIdentity();
}

TEST_F(PickingTest, PickNearestTakesTheFirstOfEquallyNearPoints) {
    PointSetObject object({{40.5f, 50.5f, 0}, {60.5f, 50.5f, 0}, {50.5f, 40.5f, 0}});
    EditContext ctx = Context(scene::SelectionMode::Bones);
    std::int32_t marker = 99;
    EXPECT_EQ(object.PickNearest(&ctx, WindowPoint{50, 50}, &marker), 100u);
    EXPECT_EQ(marker, 0);
}

TEST_F(PickingTest, PickNearestWithoutPoints) {
    // No vertices: nothing is drawn and the marker is not touched.
    PointSetObject empty({});
    EditContext ctx = Context(scene::SelectionMode::Bones);
    std::int32_t marker = 99;
    EXPECT_EQ(empty.PickNearest(&ctx, WindowPoint{0, 0}, &marker), 0xFFFFFFFFu);
    EXPECT_EQ(marker, 99);
    EXPECT_EQ(empty.drawCount, 0);
    // Vertices counted but none drawn: the marker becomes -1.
    empty.reportedCount = 3;
    EXPECT_EQ(empty.PickNearest(&ctx, WindowPoint{0, 0}, &marker), 0xFFFFFFFFu);
    EXPECT_EQ(marker, -1);
    EXPECT_EQ(empty.drawCount, 1);
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Bones);
}

TEST_F(PickingTest, AnErrorDuringThePassIsShownAndTheSelectionStands) {
    PointSetObject object = ThreePoints();
    object.raiseErrorInDraw = true;
    glEnable(0xFFFF); // pending before the pass: cleared silently
    EditContext ctx = Context(scene::SelectionMode::Objects);
    EXPECT_EQ(object.SelectInRect(scene::PickOp::AddInRect, &ctx, kEverything), 1);
    EXPECT_EQ(object.IsSelected(), 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "OpenGL Error: invalid enumerant");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
