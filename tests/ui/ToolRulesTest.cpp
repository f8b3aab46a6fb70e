// Enable rules of the editor commands, the axis lock after a tool choice, and the mode rules.
#include "ui/ToolRules.h"
#include "SceneTypesOutput.h"
#include "scene/SceneTypes.h"

#include <gtest/gtest.h>

namespace {

constexpr scene::SelectionMode kModes[] = {scene::SelectionMode::View, scene::SelectionMode::Objects,
                                           scene::SelectionMode::Vertex, scene::SelectionMode::Bones,
                                           scene::SelectionMode::Camera};

// One row per command value: whether it is enabled in View, Objects, Vertex, Bones, Camera.
template <typename Value> struct ByModeCase {
    const char *name;
    Value value;
    bool enabled[5];
};

class RenderModeEnableTest : public ::testing::TestWithParam<ByModeCase<scene::RenderMode>> {};
class ToolEnableTest : public ::testing::TestWithParam<ByModeCase<scene::EditTool>> {};

template <typename Value> std::string CaseName(const ::testing::TestParamInfo<ByModeCase<Value>> &info) {
    return info.param.name;
}

} // namespace

TEST_P(RenderModeEnableTest, EveryRenderModeInEverySelectionMode) {
    const auto &c = GetParam();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.enabled[i], IsRenderModeEnabled(c.value, kModes[i])) << "selection mode " << kModes[i];
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RenderModeEnableTest,
    ::testing::Values(
        ByModeCase<scene::RenderMode>{"Wireframe", scene::RenderMode::Wireframe, {true, true, true, true, true}},
        ByModeCase<scene::RenderMode>{
            "WireframeNoBack", scene::RenderMode::WireframeNoBack, {true, true, true, true, true}},
        ByModeCase<scene::RenderMode>{"Shaded", scene::RenderMode::Shaded, {true, true, true, true, true}},
        ByModeCase<scene::RenderMode>{"Textured", scene::RenderMode::Textured, {true, true, true, true, true}}),
    CaseName<scene::RenderMode>);

TEST_P(ToolEnableTest, EnabledInTheModesOfTheToolTable) {
    const auto &c = GetParam();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.enabled[i], IsToolEnabled(c.value, kModes[i])) << "selection mode " << kModes[i];
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolEnableTest,
    ::testing::Values(
        ByModeCase<scene::EditTool>{"DefaultSelect", scene::EditTool::DefaultSelect, {true, true, true, true, true}},
        ByModeCase<scene::EditTool>{"Select", scene::EditTool::Select, {false, true, true, false, true}},
        ByModeCase<scene::EditTool>{"Move", scene::EditTool::Move, {true, true, true, true, true}},
        ByModeCase<scene::EditTool>{"Rotate", scene::EditTool::Rotate, {true, true, true, true, true}},
        ByModeCase<scene::EditTool>{"Size", scene::EditTool::Size, {true, true, true, false, true}}),
    CaseName<scene::EditTool>);

namespace {

// Outside View mode: whether the lock is enabled under DefaultSelect, Select, Move, Rotate, Size.
struct AxisCase {
    const char *name;
    scene::AxisLock lock;
    bool enabled[5];
};

class AxisEnableTest : public ::testing::TestWithParam<AxisCase> {};

} // namespace

TEST_P(AxisEnableTest, FollowsTheToolAndIsOffInViewMode) {
    const AxisCase &c = GetParam();
    const scene::EditTool tools[] = {scene::EditTool::DefaultSelect, scene::EditTool::Select, scene::EditTool::Move,
                                     scene::EditTool::Rotate, scene::EditTool::Size};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c.enabled[i], IsAxisLockEnabled(c.lock, scene::SelectionMode::Objects, tools[i]))
            << "tool " << tools[i];
        EXPECT_EQ(c.enabled[i], IsAxisLockEnabled(c.lock, scene::SelectionMode::Bones, tools[i]))
            << "tool " << tools[i];
        EXPECT_FALSE(IsAxisLockEnabled(c.lock, scene::SelectionMode::View, tools[i])) << "tool " << tools[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, AxisEnableTest,
                         ::testing::Values(AxisCase{"X", scene::AxisLock::X, {false, false, true, true, false}},
                                           AxisCase{"Y", scene::AxisLock::Y, {false, false, true, true, false}},
                                           AxisCase{"Z", scene::AxisLock::Z, {false, false, false, true, false}},
                                           AxisCase{"XY", scene::AxisLock::XY, {false, false, true, false, false}}),
                         [](const ::testing::TestParamInfo<AxisCase> &info) { return std::string(info.param.name); });

TEST(ToolChoice, MoveAlwaysSetsXYAndRotateTurnsOnlyXYIntoX) {
    for (scene::AxisLock lock : {scene::AxisLock::X, scene::AxisLock::Y, scene::AxisLock::Z, scene::AxisLock::XY})
        EXPECT_EQ(scene::AxisLock::XY, AxisLockAfterChoosing(scene::EditTool::Move, lock)) << lock;
    EXPECT_EQ(scene::AxisLock::X, AxisLockAfterChoosing(scene::EditTool::Rotate, scene::AxisLock::XY));
    EXPECT_EQ(scene::AxisLock::Y, AxisLockAfterChoosing(scene::EditTool::Rotate, scene::AxisLock::Y));
    EXPECT_EQ(scene::AxisLock::Z, AxisLockAfterChoosing(scene::EditTool::Rotate, scene::AxisLock::Z));
    EXPECT_EQ(scene::AxisLock::XY, AxisLockAfterChoosing(scene::EditTool::Size, scene::AxisLock::XY));
    EXPECT_EQ(scene::AxisLock::Z, AxisLockAfterChoosing(scene::EditTool::Select, scene::AxisLock::Z));
}

TEST(BoneCommands, NeedOneSelectedObjectInVertexMode) {
    EXPECT_TRUE(AreBoneCommandsEnabled(1, scene::SelectionMode::Vertex));
    EXPECT_FALSE(AreBoneCommandsEnabled(2, scene::SelectionMode::Vertex));
    EXPECT_FALSE(AreBoneCommandsEnabled(0, scene::SelectionMode::Vertex));
    EXPECT_FALSE(AreBoneCommandsEnabled(1, scene::SelectionMode::Objects));
}

namespace {

struct RulesCase {
    const char *name;
    scene::SelectionMode selectionMode;
    scene::RenderMode renderMode;
    scene::EditTool tool;
    scene::EditTool toolAfter;
};

class ModeRulesTest : public ::testing::TestWithParam<RulesCase> {};

} // namespace

TEST_P(ModeRulesTest, ViewDropsSelectOtherModesKeepTheirTool) {
    const RulesCase &c = GetParam();
    EXPECT_EQ(c.toolAfter, DecideModeRules(c.selectionMode, c.renderMode, c.tool).tool);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ModeRulesTest,
    ::testing::Values(RulesCase{"ViewSelectBecomesDefault", scene::SelectionMode::View, scene::RenderMode::Shaded,
                                scene::EditTool::Select, scene::EditTool::DefaultSelect},
                      RulesCase{"ViewKeepsTextured", scene::SelectionMode::View, scene::RenderMode::Textured,
                                scene::EditTool::Move, scene::EditTool::Move},
                      RulesCase{"ObjectsKeepsSelectWhileShaded", scene::SelectionMode::Objects,
                                scene::RenderMode::Shaded, scene::EditTool::Select, scene::EditTool::Select},
                      RulesCase{"BonesKeepsRotateWhileTextured", scene::SelectionMode::Bones,
                                scene::RenderMode::Textured, scene::EditTool::Rotate, scene::EditTool::Rotate},
                      RulesCase{"VertexKeepsWireframeNoBack", scene::SelectionMode::Vertex,
                                scene::RenderMode::WireframeNoBack, scene::EditTool::Select, scene::EditTool::Select},
                      RulesCase{"CameraKeepsWireframe", scene::SelectionMode::Camera, scene::RenderMode::Wireframe,
                                scene::EditTool::Size, scene::EditTool::Size}),
    [](const ::testing::TestParamInfo<RulesCase> &info) { return std::string(info.param.name); });

TEST(ToolRules, ModeBoxItemsGiveViewToCameraAndNothingElse) {
    struct Case {
        int index;
        bool valid;
        scene::SelectionMode mode;
    };
    for (const Case &c :
         {Case{-1, false, scene::SelectionMode::Objects}, Case{0, true, scene::SelectionMode::View},
          Case{1, true, scene::SelectionMode::Objects}, Case{2, true, scene::SelectionMode::Vertex},
          Case{3, true, scene::SelectionMode::Bones}, Case{4, true, scene::SelectionMode::Camera},
          Case{5, false, scene::SelectionMode::Objects}, Case{1000, false, scene::SelectionMode::Objects}}) {
        // A refused index leaves the caller's mode alone: start from Objects and see it kept.
        scene::SelectionMode mode = scene::SelectionMode::Objects;
        EXPECT_EQ(SelectionModeForItem(c.index, mode), c.valid) << c.index;
        EXPECT_EQ(mode, c.mode) << c.index;
    }
}
