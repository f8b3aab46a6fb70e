// Where a click puts a new bone's joint: on the plane through its parent's joint that faces the view.
#pragma once

#include "scene/SceneTypes.h"

// The point under the window point (OpenGL window coordinates, y upward) at the depth of the
// parent's joint, in the parent's frame: the new bone's trans. parentFrame is the model-view
// matrix the parent is drawn with; projection and viewport those of the view.
Vector3 JointAtWindowPoint(const Matrix4 &parentFrame, const Matrix4 &projection, const int viewport[4], double windowX,
                           double windowY);
