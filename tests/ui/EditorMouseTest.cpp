// The mouse state machine's decisions per selection mode and tool, recorded as view operations.
#include "ui/EditorMouse.h"
#include "ui/MouseFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs each operation the machine calls, with its arguments.
class RecordingActions : public CEditorViewActions {
public:
    explicit RecordingActions(scene::EditTool &tool) : tool(tool) {}
    void ApplyModeRules() override { log.push_back("rules"); }
    void CaptureMouse() override { log.push_back("capture"); }
    void ReleaseMouse() override { log.push_back("release"); }
    std::int32_t SelectObjects(scene::PickOp op, const WindowRect *r) override {
        log.push_back(r ? "select " + std::to_string(static_cast<int>(op)) + " " + std::to_string(r->left) + "," +
                              std::to_string(r->top) + "," + std::to_string(r->right) + "," + std::to_string(r->bottom)
                        : "select " + std::to_string(static_cast<int>(op)));
        return 1;
    }
    void PickAt(std::uint32_t flags, WindowPoint p) override {
        log.push_back("pick " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(flags));
    }
    void DrawRubberBand(WindowPoint a, WindowPoint b) override {
        // As the view does: only the Select tool draws.
        if (tool == scene::EditTool::Select)
            log.push_back("band " + std::to_string(a.x) + "," + std::to_string(a.y) + "-" + std::to_string(b.x) + "," +
                          std::to_string(b.y));
    }
    void SetOrientation(scene::ViewOrientation o) override {
        log.push_back("orient " + std::to_string(static_cast<int>(o)));
    }
    std::int32_t DragCamera(scene::EditTool t) override {
        log.push_back("camera " + std::to_string(static_cast<int>(t)));
        return 1;
    }
    void DragObjects(scene::EditTool t) override { log.push_back("objects " + std::to_string(static_cast<int>(t))); }
    void Render() override { log.push_back("render"); }
    void EditBonePosition() override { log.push_back("bone"); }

    std::vector<std::string> log;

private:
    scene::EditTool &tool;
};

enum class Event { Press, Move, Release, RightPress };

struct Step {
    Event event;
    std::int32_t x, y;
    std::uint32_t flags;
};

struct MouseCase {
    const char *name;
    scene::SelectionMode selectionMode;
    scene::EditTool tool;
    std::int32_t selectedCount;
    std::vector<Step> steps;
    std::vector<std::string> expected;
    std::int32_t draggingAfter;
};

class EditorMouseTest : public ::testing::TestWithParam<MouseCase> {};

} // namespace

TEST_P(EditorMouseTest, CallsTheOperationsOfItsModeAndTool) {
    const MouseCase &c = GetParam();
    EditContext ctx{};
    ctx.selectionMode = c.selectionMode;
    ctx.selectedCount = c.selectedCount;
    scene::EditTool tool = c.tool;
    std::int32_t dragging = 0;
    RecordingActions actions(tool);
    CEditorMouse mouse(ctx, tool, dragging, actions);
    for (const Step &s : c.steps) {
        switch (s.event) {
        case Event::Press:
            mouse.OnLeftButtonDown(s.flags, {s.x, s.y});
            break;
        case Event::Move:
            mouse.OnMouseMove(s.flags, {s.x, s.y});
            break;
        case Event::Release:
            mouse.OnLeftButtonUp(s.flags, {s.x, s.y});
            break;
        case Event::RightPress:
            mouse.OnDoubleClickOrRightButtonDown(s.flags, {s.x, s.y});
            break;
        }
    }
    EXPECT_EQ(c.expected, actions.log);
    EXPECT_EQ(c.draggingAfter, dragging);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, EditorMouseTest,
    ::testing::Values(
        MouseCase{"DefaultSelectPicksAtThePressAndDragsNothing",
                  scene::SelectionMode::Objects,
                  scene::EditTool::DefaultSelect,
                  0,
                  {{Event::Press, 5, 5, kMkShift}, {Event::Move, 9, 9, 0}, {Event::Release, 9, 9, 0}},
                  {"pick 5,5 4"},
                  0},
        MouseCase{"DefaultSelectPicksVerticesToo",
                  scene::SelectionMode::Vertex,
                  scene::EditTool::DefaultSelect,
                  0,
                  {{Event::Press, 5, 6, kMkControl}},
                  {"pick 5,6 8"},
                  0},
        MouseCase{"DefaultSelectIgnoresTheLeftButtonInBones",
                  scene::SelectionMode::Bones,
                  scene::EditTool::DefaultSelect,
                  0,
                  {{Event::Press, 5, 5, 0}, {Event::Move, 9, 9, 0}, {Event::Release, 9, 9, 0}},
                  {},
                  0},
        MouseCase{"DefaultSelectIgnoresTheLeftButtonInCamera",
                  scene::SelectionMode::Camera,
                  scene::EditTool::DefaultSelect,
                  0,
                  {{Event::Press, 5, 5, 0}, {Event::Release, 5, 5, 0}},
                  {},
                  0},
        MouseCase{"DefaultSelectRightPressStillSelectsAtThePoint",
                  scene::SelectionMode::Objects,
                  scene::EditTool::DefaultSelect,
                  0,
                  {{Event::RightPress, 20, 30, 0}},
                  {"select 3", "select 0 16,26,25,35"},
                  0},
        MouseCase{"ClickWithSelectPicksAtThePress",
                  scene::SelectionMode::Objects,
                  scene::EditTool::Select,
                  0,
                  {{Event::Press, 7, 8, 0}, {Event::Release, 7, 8, kMkShift}},
                  {"rules", "capture", "band 7,8-7,8", "band 7,8-7,8", "release", "pick 7,8 4"},
                  0},
        MouseCase{"TwoPixelsAwayIsStillAClick",
                  scene::SelectionMode::Vertex,
                  scene::EditTool::Select,
                  0,
                  {{Event::Press, 7, 8, 0}, {Event::Move, 9, 6, 0}, {Event::Release, 9, 6, 0}},
                  {"rules", "capture", "band 7,8-7,8", "band 7,8-7,8", "band 7,8-9,6", "band 7,8-9,6", "release",
                   "pick 7,8 0"},
                  0},
        MouseCase{"ThreePixelsAwayIsARectangle",
                  scene::SelectionMode::Objects,
                  scene::EditTool::Select,
                  0,
                  {{Event::Press, 7, 8, 0}, {Event::Move, 7, 11, 0}, {Event::Release, 7, 11, 0}},
                  {"rules", "capture", "band 7,8-7,8", "band 7,8-7,8", "band 7,8-7,11", "band 7,8-7,11", "release",
                   "select 0 7,8,7,11"},
                  0},
        MouseCase{"ShiftAtReleaseDeselects",
                  scene::SelectionMode::Vertex,
                  scene::EditTool::Select,
                  0,
                  {{Event::Press, 1, 2, 0}, {Event::Move, 5, 6, kMkShift}, {Event::Release, 5, 6, kMkShift}},
                  {"rules", "capture", "band 1,2-1,2", "band 1,2-1,2", "band 1,2-5,6", "band 1,2-5,6", "release",
                   "select 1 1,2,5,6"},
                  0},
        MouseCase{"RectangleEndsAtTheLastMoveAndShiftAtPressDoesNotMatter",
                  scene::SelectionMode::Objects,
                  scene::EditTool::Select,
                  0,
                  {{Event::Press, 10, 10, kMkShift}, {Event::Move, 40, 30, 0}, {Event::Release, 90, 90, 0}},
                  {"rules", "capture", "band 10,10-10,10", "band 10,10-10,10", "band 10,10-40,30", "band 10,10-40,30",
                   "release", "select 0 10,10,40,30"},
                  0},
        MouseCase{
            "ViewDragTurnsCustomAndRendersEachMove",
            scene::SelectionMode::View,
            scene::EditTool::Rotate,
            0,
            {{Event::Press, 0, 0, 0}, {Event::Move, 10, 0, 0}, {Event::Move, 20, 0, 0}, {Event::Release, 20, 0, 0}},
            {"rules", "capture", "orient 4", "camera 3", "render", "orient 4", "camera 3", "render", "release",
             "render"},
            0},
        MouseCase{"ObjectDragStepsEveryObjectThenRenders",
                  scene::SelectionMode::Objects,
                  scene::EditTool::Move,
                  0,
                  {{Event::Press, 0, 0, 0}, {Event::Move, 3, 0, 0}, {Event::Release, 3, 0, 0}},
                  {"rules", "capture", "objects 2", "render", "release"},
                  0},
        MouseCase{"CameraModeDrawsNoRectangleAndRendersAtRelease",
                  scene::SelectionMode::Camera,
                  scene::EditTool::Select,
                  0,
                  {{Event::Press, 4, 4, 0}, {Event::Move, 8, 8, 0}, {Event::Release, 8, 8, 0}},
                  {"rules", "capture", "band 4,4-4,4", "band 4,4-8,8", "band 4,4-8,8", "release", "render"},
                  0},
        MouseCase{"BonesPressDeselectsThenPicksThePixel",
                  scene::SelectionMode::Bones,
                  scene::EditTool::Rotate,
                  0,
                  {{Event::Press, 12, 13, 0}},
                  {"rules", "capture", "select 3", "select 0 12,13,13,14"},
                  1},
        MouseCase{"BonesRightPressWithoutSelectedObjectDoesNothing",
                  scene::SelectionMode::Bones,
                  scene::EditTool::DefaultSelect,
                  0,
                  {{Event::RightPress, 5, 5, 0}},
                  {},
                  0},
        MouseCase{"BonesRightPressWithSelectedObjectEditsTheBone",
                  scene::SelectionMode::Bones,
                  scene::EditTool::DefaultSelect,
                  1,
                  {{Event::RightPress, 5, 5, 0}},
                  {"bone"},
                  0},
        MouseCase{
            "RightPressDuringADragGivesTheMouseBackAndEndsIt",
            scene::SelectionMode::Objects,
            scene::EditTool::Select,
            0,
            {{Event::Press, 2, 2, 0}, {Event::RightPress, 6, 6, 0}, {Event::Move, 9, 9, 0}, {Event::Release, 9, 9, 0}},
            {"rules", "capture", "band 2,2-2,2", "release", "select 3", "select 0 2,2,11,11"},
            0},
        MouseCase{"VertexRightPressDoesNothing",
                  scene::SelectionMode::Vertex,
                  scene::EditTool::Select,
                  1,
                  {{Event::RightPress, 5, 5, 0}},
                  {},
                  0},
        MouseCase{"MovesWithoutAPressDoNothing",
                  scene::SelectionMode::Objects,
                  scene::EditTool::Move,
                  0,
                  {{Event::Move, 5, 5, 0}},
                  {},
                  0}),
    [](const ::testing::TestParamInfo<MouseCase> &info) { return std::string(info.param.name); });

TEST(EditorMouse, DragStepSeesThisEventAsCurrentAndTheLastAsPrevious) {
    EditContext ctx{};
    ctx.selectionMode = scene::SelectionMode::Objects;
    scene::EditTool tool = scene::EditTool::Move;
    std::int32_t dragging = 0;
    struct StepRecorder : RecordingActions {
        StepRecorder(scene::EditTool &tool, EditContext &ctx) : RecordingActions(tool), ctx(ctx) {}
        void DragObjects(scene::EditTool) override { pairs.push_back({ctx.previous, ctx.current}); }
        EditContext &ctx;
        std::vector<std::pair<WindowPoint, WindowPoint>> pairs;
    } actions(tool, ctx);
    CEditorMouse mouse(ctx, tool, dragging, actions);
    mouse.OnLeftButtonDown(0, {10, 10});
    mouse.OnMouseMove(0, {13, 11});
    mouse.OnMouseMove(0, {-5, 400});
    ASSERT_EQ(2u, actions.pairs.size());
    EXPECT_EQ(10, actions.pairs[0].first.x);
    EXPECT_EQ(13, actions.pairs[0].second.x);
    EXPECT_EQ(13, actions.pairs[1].first.x);
    EXPECT_EQ(-5, actions.pairs[1].second.x);
    EXPECT_EQ(400, ctx.previous.y);
    EXPECT_EQ(10, ctx.anchor.x);
}

TEST(EditorMouse, DestroyWhileDraggingGivesTheMouseBack) {
    EditContext ctx{};
    ctx.selectionMode = scene::SelectionMode::Objects;
    scene::EditTool tool = scene::EditTool::Move;
    std::int32_t dragging = 0;
    RecordingActions actions(tool);
    CEditorMouse mouse(ctx, tool, dragging, actions);
    mouse.OnLeftButtonDown(0, {1, 1});
    mouse.OnDestroy();
    EXPECT_EQ(0, dragging);
    EXPECT_EQ("release", actions.log.back());
    actions.log.clear();
    mouse.OnDestroy();
    EXPECT_TRUE(actions.log.empty());
}
