// The scene drawn through a view's camera: the same code for the views and for rendered frames.
#include "ui/SceneDrawing.h"

#include "scene/SceneLighting.h"
#include "scene/SceneObject.h"
#include "ui/ViewCamera.h"

void DrawScene(EditContext &ctx, const std::vector<CSceneObject *> &objects, const std::function<void()> &underlay) {
    LoadCameraTransform(ctx);
    ComputeDragAxes(ctx);
    if (underlay)
        underlay();
    // Lit in the filled modes, for the views and the rendered frames alike.
    const scene::CSceneLighting lighting(ctx.renderMode, {});
    for (CSceneObject *object : objects)
        if (object)
            object->Draw(&ctx);
}
