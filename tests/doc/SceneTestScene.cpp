// The edited sample scene and its offscreen pictures, for the scene file's round-trip tests.
#include "SceneTestScene.h"

#include "TextureLimit.h"
#include "glview/OpenGLView.h"
#include "mesh/Model.h"
#include "skeleton/Figure.h"
#include "ui/OrientationPresets.h"
#include "ui/SceneDrawing.h"
#include "ui/ViewCamera.h"

#include <GL/gl.h>

#include <cstring>
#include <filesystem>

namespace scenetest {

namespace {

constexpr std::int32_t kShownFrame = 194;
// Far enough back from the Left view's eye that the crate and both figures show.
constexpr float kEyeDistance = 110.0f;

EditContext ContextFor(scene::RenderMode renderMode, scene::SelectionMode selectionMode) {
    EditContext ctx{};
    ctx.renderMode = renderMode;
    ctx.selectionMode = selectionMode;
    ctx.frameIndex = kShownFrame;
    ApplyOrientationPreset(*FindOrientationPreset(scene::ViewOrientation::Left), ctx);
    ctx.orientation = scene::ViewOrientation::Left;
    ctx.cameraPosition.z -= kEyeDistance;
    return ctx;
}

} // namespace

void CopySamples(const docfixtures::ScratchFolder &folder) {
    for (const char *name : {"model.md2", "model.pcx", "figure.md2", "figure.pcx", "figure.bon"})
        std::filesystem::copy_file(std::string(MAROVEX_SAMPLES_DIR) + "/" + name, folder.PathOf(name),
                                   std::filesystem::copy_options::overwrite_existing);
}

void BuildEditedScene(CVorpelanDoc &document, const docfixtures::ScratchFolder &folder) {
    document.OnNewDocument();
    document.items.GetHead()->name = "first";
    auto *second = new CNamedItem;
    second->name = "second item";
    document.items.AddTail(second);
    EditContext ctx = ContextFor(scene::RenderMode::Wireframe, scene::SelectionMode::View);

    auto *crate = new CModel;
    crate->name = "crate";
    crate->LoadModel(folder.PathOf("model.md2"));
    crate->LoadSkin(folder.PathOf("model.pcx"), testsupport::kTestMaxTextureSize);
    crate->position = {4.5f, -20.25f, 3.0f};
    crate->angles[0] = 10.0f;
    crate->angles[1] = -35.5f;
    crate->angles[2] = 0.125f;
    crate->color[0] = 0.25f;
    crate->color[1] = 0.5f;
    crate->color[2] = 1.0f;
    crate->PrepareVertices(&ctx);
    crate->vertices[3].x += 2.5f;
    crate->vertices[3].z -= 1.0f / 3.0f;
    document.objects.AddTail(crate);

    auto *figure = new CFigure;
    figure->name = "walker";
    figure->LoadModel(folder.PathOf("figure.md2"));
    figure->skeleton.LoadBones(folder.PathOf("figure.bon"), figure->GetVertexCount());
    figure->LoadSkin(folder.PathOf("figure.pcx"), testsupport::kTestMaxTextureSize);
    CSkeleton &skeleton = figure->skeleton;
    skeleton.root.trans = {0.0f, 15.0f, -2.0f};
    figure->TakePlacementFromRoot(); // as the add and a drag of the root leave it
    CBone *head = skeleton.FindBoneByName("Head", &skeleton.root);
    head->rot = {5.0f, 30.0f, -12.5f};
    head->scale = {1.5f, 1.0f, 1.0f};
    head->rotMax.x = 75.0f;
    // Vertex 0 leaves the default bone for the head, as "Assign vertices" would give it.
    skeleton.bones[0].weights[0] = CBone::kFreeWeight;
    head->weights[0] = CBone::kOwnedWeight;
    skeleton.ComputeMatrices();
    figure->followMd2Frames = true; // "follow MD2 frames" ticked in its Properties
    document.objects.AddTail(figure);

    auto *bare = new CFigure;
    bare->name = "bare figure";
    bare->LoadModel(folder.PathOf("figure.md2"));
    bare->skeleton.root.trans = {0.0f, -40.0f, 0.0f};
    bare->TakePlacementFromRoot();
    bare->color[0] = 1.0f;
    bare->md2Frame = 10; // "MD2 frame" chosen in its Properties
    document.objects.AddTail(bare);
}

namespace {

// The picture draw leaves in the current context's width x height pixels, drawn with ctx.
template <typename Draw>
std::vector<std::uint8_t> Picture(scene::RenderMode renderMode, scene::SelectionMode selectionMode, int width,
                                  int height, Draw draw) {
    COpenGLView view;
    view.InitGL(renderMode);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EditContext ctx = ContextFor(renderMode, selectionMode);
    draw(ctx);
    glFinish();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace

std::vector<std::uint8_t> RenderScene(CVorpelanDoc &document, scene::RenderMode renderMode,
                                      scene::SelectionMode selectionMode, int width, int height) {
    return Picture(renderMode, selectionMode, width, height, [&document](EditContext &ctx) {
        LoadCameraTransform(ctx);
        for (CSceneObject *object : document.objects)
            object->Draw(&ctx);
    });
}

std::vector<std::uint8_t> RenderLitScene(CVorpelanDoc &document, scene::RenderMode renderMode, int width, int height) {
    return Picture(renderMode, scene::SelectionMode::View, width, height, [&document](EditContext &ctx) {
        DrawScene(ctx, std::vector<CSceneObject *>(document.objects.begin(), document.objects.end()), nullptr);
    });
}

int CountDrawnPixels(const std::vector<std::uint8_t> &rgba) {
    int drawn = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] || rgba[i + 1] || rgba[i + 2])
            ++drawn;
    return drawn;
}

int CountDifferentPixels(const std::vector<std::uint8_t> &a, const std::vector<std::uint8_t> &b) {
    if (a.size() != b.size())
        return -1;
    int different = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 4) != 0)
            ++different;
    return different;
}

} // namespace scenetest
