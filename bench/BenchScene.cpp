// Builds the measured scene once: the view on its pbuffer, then the sample figures laid out in a grid.
#include "BenchScene.h"

#include "OffscreenContextIdentity.h"
#include "OffscreenDeviceContext.h"
#include "doc/VorpelanDoc.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"
#include "ui/ViewCamera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <new>

namespace {

// Ten figures to a row, two rows, spaced by a figure's size so that all twenty show side by side.
constexpr std::int32_t kGridColumns = 10;
constexpr std::int32_t kGridRows = kBenchFigureCount / kGridColumns;
constexpr float kColumnSpacing = 16.0f;
constexpr float kRowSpacing = 44.0f;
// Scene y runs to the left of the Left view, scene z upwards; the grid is centred on the origin.
constexpr float kGridLeftY = 0.5f * kColumnSpacing * (kGridColumns - 1);
constexpr float kGridTopZ = 0.5f * kRowSpacing * (kGridRows - 1);
// The Left view's eye, moved back as a zoom would, until the whole grid shows.
constexpr float kEyeDistance = 235.0f;

} // namespace

std::string SamplePath(const char *fileName) { return std::string(MAROVEX_SAMPLES_DIR) + "/" + fileName; }

CBenchScene::~CBenchScene() {
    if (document && view)
        document->RemoveView(view.get());
    view.reset();
    document.reset();
}

namespace {
std::unique_ptr<CBenchScene> theScene;
bool sceneTried = false;
} // namespace

CBenchScene *CBenchScene::Get() {
    if (!sceneTried) {
        sceneTried = true;
        std::unique_ptr<CBenchScene> built(new CBenchScene);
        std::string why;
        if (built->Build(why))
            theScene = std::move(built);
        else
            std::fprintf(stderr, "The benchmark scene could not be built: %s\n", why.c_str());
    }
    return theScene.get();
}

void CBenchScene::Release() { theScene.reset(); }

bool CBenchScene::Build(std::string &why) {
    document.reset(new CVorpelanDoc);
    // The scene owns the document; losing its view must not delete it.
    document->autoDelete = false;
    view.reset(new CEditorView);
    document->AddView(view.get());
    auto *dc = new COffscreenDeviceContext(kBenchViewWidth, kBenchViewHeight);
    if (!dc->IsUsable()) {
        delete dc;
        why = "no EGL pbuffer";
        return false;
    }
    // As the window does: create (context, Left), then the first size.
    // The skins get their textures in the pbuffer's context, as in a window's: a textured figure
    // draws textured here too.
    testsupport::NameOffscreenContexts();
    view->OnCreate(dc);
    if (!view->glView.renderingContext) {
        why = "no OpenGL context";
        return false;
    }
    view->OnSize(0, kBenchViewWidth, kBenchViewHeight);
    ShowWholeGrid(*view);
    return AddFigures(why);
}

bool CBenchScene::AddFigures(std::string &why) {
    firstFigure = AddBenchFigures(*document, *view, why);
    return firstFigure != nullptr;
}

CFigure *AddBenchFigures(CVorpelanDoc &document, CEditorView &view, std::string &why) {
    const std::string modelPath = SamplePath("figure.md2");
    const std::string bonesPath = SamplePath("figure.bon");
    const std::string skinPath = SamplePath("figure.pcx");
    CFigure *first = nullptr;
    for (std::int32_t n = 0; n < kBenchFigureCount; ++n) {
        auto *figure = new (std::nothrow) CFigure;
        if (!figure || figure->LoadModel(modelPath) != 1) {
            delete figure;
            why = "cannot load " + modelPath;
            return nullptr;
        }
        document.objects.AddTail(figure);
        if (figure->skeleton.LoadBones(bonesPath, figure->GetVertexCount()) != 1) {
            why = "cannot load " + bonesPath;
            return nullptr;
        }
        view.MakeCurrent();
        if (figure->LoadSkin(skinPath, kBenchMaxTextureSize) != 1) {
            why = "cannot load " + skinPath;
            return nullptr;
        }
        // The root bone places a figure.
        figure->skeleton.root.trans.y = kGridLeftY - kColumnSpacing * static_cast<float>(n % kGridColumns);
        figure->skeleton.root.trans.z = kGridTopZ - kRowSpacing * static_cast<float>(n / kGridColumns);
        if (!first)
            first = figure;
    }
    return first;
}

void MakeBenchKeyframes(CVorpelanDoc &document) {
    doc::CTimeline &timeline = document.timeline;
    if (timeline.animation.KeyframeCount() > 1)
        return;
    timeline.GoToFrame(0);
    anim::Keyframe second = timeline.animation.KeyframeAt(0, timeline.Objects());
    second.name = "turned";
    for (auto &[serial, pose] : second.poses) {
        pose.position.x += 10.0f;
        for (std::size_t i = 0; i < pose.bones.size(); ++i)
            pose.bones[i].rot = {20.0f + static_cast<float>(i), -30.0f, 40.0f};
    }
    timeline.animation.InsertKeyframe(0, second);
    timeline.animation.SetStepsEverywhere(kBenchSteps);
    timeline.animation.loop = true;
}

void ShowWholeGrid(CEditorView &view) { view.editContext.cameraPosition.z = -kEyeDistance; }

WindowPoint FirstJointOnScreen(CEditorView &view, CFigure &figure) {
    const CBone *bone = figure.skeleton.root.child;
    if (!bone || !view.MakeCurrent())
        return {-1, -1};
    // The matrices the skeleton is drawn with in this view.
    LoadCameraTransform(view.editContext);
    Matrix4 camera, projection;
    glGetFloatv(GL_MODELVIEW_MATRIX, camera.m);
    glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Matrix4 frame = figure.skeleton.DrawnFrame(camera, *bone);
    GLdouble model[16], project[16];
    for (int i = 0; i < 16; ++i) {
        model[i] = frame.m[i];
        project[i] = projection.m[i];
    }
    GLdouble x = 0, y = 0, depth = 0;
    if (gluProject(0.0, 0.0, 0.0, model, project, viewport, &x, &y, &depth) != GL_TRUE)
        return {-1, -1};
    // Window rows count from the bottom, as the view's flip has them.
    return {static_cast<std::int32_t>(x), view.glView.height - static_cast<std::int32_t>(y)};
}

void CBenchScene::UseModes(scene::SelectionMode selectionMode, scene::RenderMode renderMode) {
    view->editContext.selectionMode = selectionMode;
    view->ApplyModeRules();
    for (CSceneObject *object : document->objects) {
        object->PrepareVertices(&view->editContext);
        object->SetSelected(selectionMode == scene::SelectionMode::Objects ? 1 : 0);
        const std::int32_t count = object->GetVertexCount();
        for (std::int32_t i = 0; object->vertexSelected && i < count; ++i)
            object->vertexSelected[i] = selectionMode == scene::SelectionMode::Vertex ? 1 : 0;
    }
    view->SetRenderMode(renderMode);
}
