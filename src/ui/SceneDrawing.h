// The one drawing of a scene through a camera, shared by the editor views and the offscreen renderer.
#pragma once

#include "scene/EditContext.h"

#include <functional>
#include <vector>

class CSceneObject;

// Loads ctx's camera (and its drag axes) and draws every object with ctx, after what underlay
// draws under the camera (a view's grid and axes; rendered frames have none). The render mode's
// GL state, the projection and the clear are the caller's.
void DrawScene(EditContext &ctx, const std::vector<CSceneObject *> &objects,
               const std::function<void()> &underlay = {});
