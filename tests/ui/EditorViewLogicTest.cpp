// CEditorView without a window: initial state, command rules and their effects, the bone commands.
#include "MessageRecorder.h"
#include "RecordingSceneObject.h"
#include "doc/VorpelanDoc.h"
#include "fw/core/Messages.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using uitest::RecordingSceneObject;

namespace {

// A document with one view that has no window and so no rendering context.
class ViewWithoutWindow : public ::testing::Test {
protected:
    ViewWithoutWindow() {
        doc.autoDelete = false;
        doc.AddView(&view);
        object = new RecordingSceneObject;
        doc.objects.AddTail(object);
    }
    ~ViewWithoutWindow() override { doc.RemoveView(&view); }

    bool Execute(unsigned id) { return fw::ExecuteCommand(view, id); }
    CCmdUI Update(unsigned id) {
        CCmdUI ui(id);
        fw::UpdateCommand(view, ui);
        return ui;
    }

    testsupport::MessageRecorder recorder{false};
    CVorpelanDoc doc;
    CEditorView view;
    RecordingSceneObject *object;
};

} // namespace

TEST_F(ViewWithoutWindow, StartsWithTheDocumentedValues) {
    EXPECT_EQ(scene::EditTool::DefaultSelect, view.tool);
    EXPECT_EQ(0, view.dragging);
    EXPECT_EQ(0, view.lastRenderTime);
    EXPECT_EQ(nullptr, view.glView.renderingContext);
    const EditContext &ctx = view.editContext;
    EXPECT_EQ(scene::RenderMode::Wireframe, ctx.renderMode);
    EXPECT_EQ(scene::SelectionMode::View, ctx.selectionMode);
    EXPECT_EQ(scene::ViewOrientation::Custom, ctx.orientation);
    EXPECT_EQ(scene::AxisLock::X, ctx.axisLock);
    EXPECT_EQ(0, ctx.anchor.x + ctx.anchor.y + ctx.current.x + ctx.current.y + ctx.previous.x + ctx.previous.y);
    EXPECT_EQ(kShownFrameIndex, ctx.frameIndex);
    EXPECT_EQ(0, ctx.selectedCount);
    for (const Vector3 &v : {ctx.cameraPosition, ctx.cameraAngles, ctx.dragAxisX, ctx.dragAxisY})
        EXPECT_EQ(0.0f, v.x * v.x + v.y * v.y + v.z * v.z);
    EXPECT_EQ(&doc, view.GetDocument());
    EXPECT_TRUE(view.IsKindOf(FW_RUNTIME_CLASS(CEditorViewBase)));
}

TEST_F(ViewWithoutWindow, RendersNothingButEveryChangeStillTakesEffect) {
    view.SetOrientation(scene::ViewOrientation::Top);
    EXPECT_EQ("Top", view.GetWindowText());
    EXPECT_EQ(-80.0f, view.editContext.cameraPosition.y);
    view.SetRenderMode(scene::RenderMode::Textured);
    EXPECT_EQ(scene::RenderMode::Textured, view.editContext.renderMode);
    // The render mode is the user's in every selection mode.
    view.editContext.selectionMode = scene::SelectionMode::Vertex;
    view.ApplyModeRules();
    EXPECT_EQ(scene::RenderMode::Textured, view.editContext.renderMode);
    EXPECT_EQ(1, view.SelectObjects(scene::PickOp::SelectAll));
    ASSERT_EQ(1u, object->selects.size());
    EXPECT_EQ(scene::PickOp::SelectAll, object->selects[0].op);
    EXPECT_EQ(0, view.MakeCurrent());
    view.Render();
    EXPECT_TRUE(object->draws.empty());
    EXPECT_EQ(0, view.lastRenderTime);
    EXPECT_TRUE(recorder.messages.empty());
}

namespace {

struct CommandCase {
    const char *name;
    scene::SelectionMode selectionMode;
    scene::EditTool toolBefore;
    scene::AxisLock lockBefore;
    unsigned command;
    bool runs;
    scene::EditTool toolAfter;
    scene::AxisLock lockAfter;
};

class ViewCommandTest : public ViewWithoutWindow, public ::testing::WithParamInterface<CommandCase> {};

} // namespace

TEST_P(ViewCommandTest, RunsOnlyWhenEnabledAndSetsToolAndLock) {
    const CommandCase &c = GetParam();
    view.editContext.selectionMode = c.selectionMode;
    view.tool = c.toolBefore;
    view.editContext.axisLock = c.lockBefore;
    EXPECT_EQ(c.runs, Update(c.command).enabled);
    EXPECT_EQ(c.runs, Execute(c.command));
    EXPECT_EQ(c.toolAfter, view.tool);
    EXPECT_EQ(c.lockAfter, view.editContext.axisLock);
    if (c.runs && c.command != ID_AXIS_X && c.command != ID_AXIS_Y && c.command != ID_AXIS_Z &&
        c.command != ID_AXIS_XY) {
        EXPECT_EQ(1, Update(c.command).checked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ViewCommandTest,
    ::testing::Values(
        CommandCase{"MoveSetsXY", scene::SelectionMode::Objects, scene::EditTool::DefaultSelect, scene::AxisLock::Z,
                    ID_TOOL_MOVE, true, scene::EditTool::Move, scene::AxisLock::XY},
        CommandCase{"RotateTurnsXYIntoX", scene::SelectionMode::Objects, scene::EditTool::Move, scene::AxisLock::XY,
                    ID_TOOL_ROTATE, true, scene::EditTool::Rotate, scene::AxisLock::X},
        CommandCase{"RotateKeepsY", scene::SelectionMode::Vertex, scene::EditTool::Move, scene::AxisLock::Y,
                    ID_TOOL_ROTATE, true, scene::EditTool::Rotate, scene::AxisLock::Y},
        CommandCase{"SelectRefusedInViewMode", scene::SelectionMode::View, scene::EditTool::Move, scene::AxisLock::XY,
                    ID_TOOL_SELECT, false, scene::EditTool::Move, scene::AxisLock::XY},
        CommandCase{"SelectInCameraMode", scene::SelectionMode::Camera, scene::EditTool::Move, scene::AxisLock::XY,
                    ID_TOOL_SELECT, true, scene::EditTool::Select, scene::AxisLock::XY},
        CommandCase{"SizeRefusedInBonesMode", scene::SelectionMode::Bones, scene::EditTool::Rotate, scene::AxisLock::Z,
                    ID_TOOL_SIZE, false, scene::EditTool::Rotate, scene::AxisLock::Z},
        CommandCase{"DefaultSelectAlways", scene::SelectionMode::Bones, scene::EditTool::Rotate, scene::AxisLock::Z,
                    ID_TOOL_DEFAULT_SELECT, true, scene::EditTool::DefaultSelect, scene::AxisLock::Z},
        CommandCase{"ZWithRotate", scene::SelectionMode::Objects, scene::EditTool::Rotate, scene::AxisLock::X,
                    ID_AXIS_Z, true, scene::EditTool::Rotate, scene::AxisLock::Z},
        CommandCase{"ZRefusedWithMove", scene::SelectionMode::Objects, scene::EditTool::Move, scene::AxisLock::XY,
                    ID_AXIS_Z, false, scene::EditTool::Move, scene::AxisLock::XY},
        CommandCase{"XYWithMove", scene::SelectionMode::Objects, scene::EditTool::Move, scene::AxisLock::Y, ID_AXIS_XY,
                    true, scene::EditTool::Move, scene::AxisLock::XY},
        CommandCase{"XYRefusedWithRotate", scene::SelectionMode::Objects, scene::EditTool::Rotate, scene::AxisLock::X,
                    ID_AXIS_XY, false, scene::EditTool::Rotate, scene::AxisLock::X},
        CommandCase{"AxesRefusedInViewMode", scene::SelectionMode::View, scene::EditTool::Rotate, scene::AxisLock::X,
                    ID_AXIS_Y, false, scene::EditTool::Rotate, scene::AxisLock::X}),
    [](const ::testing::TestParamInfo<CommandCase> &info) { return std::string(info.param.name); });

TEST_F(ViewWithoutWindow, ObjectCommandsFollowTheSelectedCount) {
    view.editContext.selectionMode = scene::SelectionMode::Vertex;
    EXPECT_FALSE(Update(ID_OBJECTS_DELETE).enabled);
    EXPECT_FALSE(Update(ID_BONES_ASSIGN_VERTICES).enabled);
    view.editContext.selectedCount = 1;
    EXPECT_TRUE(Update(ID_OBJECTS_DELETE).enabled);
    EXPECT_TRUE(Update(ID_OBJECTS_PROPERTIES).enabled);
    EXPECT_TRUE(Update(ID_BONES_ASSIGN_VERTICES).enabled);
    EXPECT_TRUE(Update(ID_BONES_SHOW_ASSIGNMENT).enabled);
    view.editContext.selectedCount = 2;
    EXPECT_TRUE(Update(ID_OBJECTS_DELETE).enabled);
    EXPECT_FALSE(Update(ID_OBJECTS_PROPERTIES).enabled);
    EXPECT_FALSE(Update(ID_BONES_SHOW_ASSIGNMENT).enabled);
    view.editContext.selectedCount = 1;
    view.editContext.selectionMode = scene::SelectionMode::Objects;
    EXPECT_FALSE(Update(ID_BONES_ASSIGN_VERTICES).enabled);
}

TEST_F(ViewWithoutWindow, RenderModeChecksFollowTheMode) {
    EXPECT_EQ(1, Update(ID_VIEW_WIREFRAME).checked);
    EXPECT_TRUE(Execute(ID_VIEW_SHADED));
    EXPECT_EQ(0, Update(ID_VIEW_WIREFRAME).checked);
    EXPECT_EQ(1, Update(ID_VIEW_SHADED).checked);
    // Posing keeps the render mode and may change it.
    view.editContext.selectionMode = scene::SelectionMode::Bones;
    view.ApplyModeRules();
    EXPECT_EQ(scene::RenderMode::Shaded, view.editContext.renderMode);
    EXPECT_TRUE(Execute(ID_VIEW_TEXTURED));
    EXPECT_EQ(scene::RenderMode::Textured, view.editContext.renderMode);
}
