// The editor view's camera: mouse drags of it, the drag axes it implies, and its GL transform.
#pragma once

#include "scene/EditContext.h"

#include <cstdint>

// One pixel of a zoom drag, in scene units.
constexpr float kZoomUnitsPerPixel = 0.25f;

// One mouse-move step of a camera drag (previous to current) with tool: Move pans, Rotate
// orbits (0.36 degrees per pixel, each angle wrapped once), Size zooms; other tools do nothing.
void ApplyCameraDrag(scene::EditTool tool, EditContext &ctx);

// dragAxisX and dragAxisY from cameraAngles.y: the scene directions that follow the mouse.
void ComputeDragAxes(EditContext &ctx);

// Loads the camera into the model-view matrix: the scene turn (z up), then the camera angles,
// then the camera position.
void LoadCameraTransform(const EditContext &ctx);
