// What a click hits: the depth of an object's front-most triangle under a window point.
#pragma once

#include "scene/EditContext.h"

class CSceneObject;

namespace scene {

// The window depth (0 near, 1 far) of the nearest of object's triangles that covers the GL window
// point (x, y), drawn with ctx as it stands, both faces filled; false when none covers it.
bool FrontSurfaceDepth(CSceneObject &object, EditContext *ctx, float x, float y, float &depth);

// Whether (x, y) lies in the triangle a, b, c of window points (x, y, depth triples), either
// winding, edges included; depth gets the triangle's depth there.
bool TriangleCovers(const float *a, const float *b, const float *c, float x, float y, float &depth);

} // namespace scene
