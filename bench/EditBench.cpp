// Editing steps against one Render in the same mode: a move drag step, rubber-band picks of the scene.
#include "BenchNames.h"
#include "BenchScene.h"
#include "doc/VorpelanDoc.h"
#include "skeleton/Bone.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"
#include "ui/MouseFlags.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Where the drag starts; each step moves the mouse one pixel across and back.
constexpr WindowPoint kDragStart = {kBenchViewWidth / 2, kBenchViewHeight / 2};
constexpr WindowPoint kDragAside = {kBenchViewWidth / 2 + 1, kBenchViewHeight / 2};

CBenchScene *SceneInModes(benchmark::State &state, scene::SelectionMode selectionMode) {
    CBenchScene *scene = CBenchScene::Get();
    if (!scene) {
        state.SkipWithError("no scene");
        return nullptr;
    }
    // Outside View mode the view draws wireframe.
    scene->UseModes(selectionMode, scene::RenderMode::Wireframe);
    return scene;
}

void RenderOnly(benchmark::State &state, scene::SelectionMode selectionMode) {
    CBenchScene *scene = SceneInModes(state, selectionMode);
    if (!scene)
        return;
    for (auto _ : state)
        scene->View().Render();
}

void BM_RenderObjectsMode(benchmark::State &state) { RenderOnly(state, scene::SelectionMode::Objects); }
void BM_RenderVertexMode(benchmark::State &state) { RenderOnly(state, scene::SelectionMode::Vertex); }

// Every figure selected and moved with the Move tool, through the view's own mouse handling.
void BM_DragStep(benchmark::State &state) {
    CBenchScene *scene = SceneInModes(state, scene::SelectionMode::Objects);
    if (!scene)
        return;
    CEditorView &view = scene->View();
    std::vector<Vector3> placements;
    for (CSceneObject *object : scene->Document().objects)
        placements.push_back(static_cast<CFigure *>(object)->skeleton.root.trans);
    view.tool = scene::EditTool::Move;
    view.editContext.axisLock = scene::AxisLock::XY;
    view.OnLButtonDown(kMkLeftButton, kDragStart);
    bool aside = false;
    for (auto _ : state) {
        aside = !aside;
        view.OnMouseMove(kMkLeftButton, aside ? kDragAside : kDragStart);
    }
    view.OnLButtonUp(kMkLeftButton, aside ? kDragAside : kDragStart);
    view.tool = scene::EditTool::DefaultSelect;
    std::size_t index = 0;
    for (CSceneObject *object : scene->Document().objects)
        static_cast<CFigure *>(object)->skeleton.root.trans = placements[index++];
}

// A Rotate drag on the first figure's first bone in Bones mode, the textured meshes dimmed under
// the skeletons: the bone turns back and forth, its figure's mesh follows.
void BM_BoneDragStep(benchmark::State &state) {
    CBenchScene *scene = CBenchScene::Get();
    if (!scene) {
        state.SkipWithError("no scene");
        return;
    }
    scene->UseModes(scene::SelectionMode::Bones, scene::RenderMode::Textured);
    CEditorView &view = scene->View();
    CFigure &figure = scene->FirstFigure();
    const WindowPoint joint = FirstJointOnScreen(view, figure);
    const WindowPoint aside = {joint.x + 1, joint.y};
    view.tool = scene::EditTool::Rotate;
    view.OnLButtonDown(kMkLeftButton, joint);
    CBone *bone = figure.skeleton.GetSelectedBone();
    if (!bone) {
        view.OnLButtonUp(kMkLeftButton, joint);
        view.tool = scene::EditTool::DefaultSelect;
        state.SkipWithError("the press on the first joint picked no bone");
        return;
    }
    const Vector3 turned = bone->rot;
    bool across = false;
    for (auto _ : state) {
        across = !across;
        view.OnMouseMove(kMkLeftButton, across ? aside : joint);
    }
    view.OnLButtonUp(kMkLeftButton, across ? aside : joint);
    view.tool = scene::EditTool::DefaultSelect;
    bone->rot = turned;
    figure.skeleton.selectedBone = -1;
}

// The rubber band's release over the whole client area: every object's SelectInRect.
void SelectWholeView(benchmark::State &state, scene::SelectionMode selectionMode) {
    CBenchScene *scene = SceneInModes(state, selectionMode);
    if (!scene)
        return;
    CEditorView &view = scene->View();
    WindowRect rect = {0, 0, kBenchViewWidth - 1, kBenchViewHeight - 1};
    view.glView.FlipRect(rect);
    for (auto _ : state) {
        view.MakeCurrent();
        for (CSceneObject *object : scene->Document().objects)
            object->SelectInRect(scene::PickOp::AddInRect, &view.editContext, rect);
    }
    std::int32_t selected = 0;
    for (CSceneObject *object : scene->Document().objects)
        selected += object->IsSelected();
    state.counters["objects_selected"] = selected;
}

void BM_SelectObjects(benchmark::State &state) { SelectWholeView(state, scene::SelectionMode::Objects); }
void BM_SelectVertices(benchmark::State &state) { SelectWholeView(state, scene::SelectionMode::Vertex); }

const bool registered = [] {
    const struct {
        const char *name;
        void (*run)(benchmark::State &);
    } figures[] = {
        {benchname::kRenderObjects, BM_RenderObjectsMode}, {benchname::kDragStep, BM_DragStep},
        {benchname::kSelectObjects, BM_SelectObjects},     {benchname::kRenderVertex, BM_RenderVertexMode},
        {benchname::kSelectVertices, BM_SelectVertices},   {benchname::kBoneDragStep, BM_BoneDragStep},
    };
    for (const auto &figure : figures)
        benchmark::RegisterBenchmark(figure.name, figure.run)->Unit(benchmark::kMicrosecond)->UseRealTime();
    return true;
}();

} // namespace
