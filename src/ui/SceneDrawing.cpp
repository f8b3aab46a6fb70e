// The scene drawn through a view's camera: the same code for the views and for rendered frames.
#include "ui/SceneDrawing.h"

#include "scene/Light.h"
#include "scene/SceneLighting.h"
#include "scene/SceneObject.h"
#include "ui/ViewCamera.h"

scene::CSceneLighting LightingFor(scene::RenderMode mode, const std::vector<CSceneObject *> &objects) {
    bool anyLight = false;
    const std::vector<scene::LightSetting> lights = LightsOf(objects, anyLight);
    return anyLight ? scene::CSceneLighting(mode, lights) : scene::CSceneLighting(mode);
}

std::int32_t DrawScene(EditContext &ctx, const std::vector<CSceneObject *> &objects,
                       const std::function<void()> &underlay) {
    LoadCameraTransform(ctx);
    ComputeDragAxes(ctx);
    if (underlay)
        underlay();
    // Lit in the filled modes, for the views and the rendered frames alike.
    const scene::CSceneLighting lighting = LightingFor(ctx.renderMode, objects);
    for (CSceneObject *object : objects)
        if (object)
            object->Draw(&ctx);
    return lighting.LightsLeftOut();
}
