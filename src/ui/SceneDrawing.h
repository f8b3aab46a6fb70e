// The one drawing of a scene through a camera, shared by the editor views and the offscreen renderer.
#pragma once

#include "scene/EditContext.h"
#include "scene/SceneLighting.h"

#include <cstdint>
#include <functional>
#include <vector>

class CSceneObject;

// The lighting objects call for in mode, for as long as it lives: the lights among them that are
// on, or the head light when there is no light among them.
scene::CSceneLighting LightingFor(scene::RenderMode mode, const std::vector<CSceneObject *> &objects);

// Loads ctx's camera (and its drag axes) and draws every object with ctx, after what underlay
// draws under the camera (a view's grid and axes; rendered frames have none). Shaded and Textured
// are lit by the lights among objects that are on, or by the head light when there is no light
// among them. The render mode's GL state, the projection and the clear are the caller's. Answers
// how many lights were on beyond the eight OpenGL lights at once.
std::int32_t DrawScene(EditContext &ctx, const std::vector<CSceneObject *> &objects,
                       const std::function<void()> &underlay = {});
