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

// The mouse camera's arithmetic. The camera is an eye point in the scene and the turn of
// cameraAngles; what LoadCameraTransform loads is eye = turn * (p - eyePoint).

// The view's size in the pixels its mouse points are given in.
struct ViewSize {
    float width;
    float height;
};

// The eye's position in scene coordinates, and the cameraPosition that puts it there.
Vector3 CameraEye(const EditContext &ctx);
void PlaceCameraEye(EditContext &ctx, const Vector3 &eye);
// A scene point in eye coordinates (x right, y up, the view looking down -z).
Vector3 SceneToEye(const EditContext &ctx, const Vector3 &p);
// An eye-coordinate direction in scene coordinates.
Vector3 EyeToSceneDirection(const EditContext &ctx, const Vector3 &v);
// The client pixel (y down) where p shows; false when p is not in front of the eye.
bool ProjectToView(const EditContext &ctx, ViewSize size, const Vector3 &p, float &x, float &y);

// The scene shift that moves a point at `at` by (dx, dy) pixels on the screen, keeping its
// distance from the eye plane: what makes a dragged object follow the pointer.
Vector3 SceneShiftForPixels(const EditContext &ctx, ViewSize size, const Vector3 &at, float dx, float dy);
// Middle drag: the camera turns about pivot, which stays where it is on the screen.
void OrbitCamera(EditContext &ctx, const Vector3 &pivot, float dx, float dy);
// Shift+middle drag: the scene at pivot's depth follows the pointer.
void PanCamera(EditContext &ctx, ViewSize size, const Vector3 &pivot, float dx, float dy);
// Wheel: the eye moves along the ray through the pointer (x, y), by a fifth of the distance to
// reference's depth for each notch forward (a quarter back for each backward), so that what is
// under the pointer stays under it. Never closer than the near plane allows.
void ZoomCameraToward(EditContext &ctx, ViewSize size, float x, float y, const Vector3 &reference, float notches);
// The camera keeps its turn and moves back from centre until a sphere of radius fits the view.
void FrameCamera(EditContext &ctx, const Vector3 &centre, float radius);
