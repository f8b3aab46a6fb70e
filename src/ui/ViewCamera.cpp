// Camera drag arithmetic and the model-view transform of one editor view.
#include "ui/ViewCamera.h"

#include "scene/DragRules.h"
#include "scene/VectorMath.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Scene z points up on the screen, as InitGL sets it.
constexpr GLfloat kSceneTiltDegrees = -90.0f;
constexpr GLfloat kSceneTurnDegrees = 90.0f;

constexpr float kMoveStep = static_cast<float>(kMoveUnitsPerPixel);
constexpr float kRotateScale = static_cast<float>(kRotateDegreesScale);
constexpr float kRotateStep = static_cast<float>(kRotateStepPerPixel);

} // namespace

void ApplyCameraDrag(scene::EditTool tool, EditContext &ctx) {
    const float dA = static_cast<float>(ctx.previous.x - ctx.current.x);
    const float dB = static_cast<float>(ctx.previous.y - ctx.current.y);
    switch (tool) {
    case scene::EditTool::Move:
        ctx.cameraPosition.x -= dA * kMoveStep;
        ctx.cameraPosition.y += dB * kMoveStep;
        break;
    case scene::EditTool::Rotate:
        ctx.cameraAngles.x += dB * kRotateScale * kRotateStep;
        ctx.cameraAngles.y -= dA * kRotateScale * kRotateStep;
        ctx.cameraAngles.x = WrapAngleOnce(ctx.cameraAngles.x);
        ctx.cameraAngles.y = WrapAngleOnce(ctx.cameraAngles.y);
        break;
    case scene::EditTool::Size:
        ctx.cameraPosition.z -= (dA + dB) * kZoomUnitsPerPixel;
        break;
    default:
        break;
    }
}

void ComputeDragAxes(EditContext &ctx) {
    const float a = ctx.cameraAngles.y * static_cast<float>(kRadiansPerDegree);
    ctx.dragAxisX = {std::cos(a), std::sin(a), 0.0f};
    ctx.dragAxisY = {std::sin(a), -std::cos(a), 0.0f};
}

void LoadCameraTransform(const EditContext &ctx) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(kSceneTiltDegrees, 1.0f, 0.0f, 0.0f);
    glRotatef(kSceneTurnDegrees, 0.0f, 0.0f, 1.0f);
    glRotatef(ctx.cameraAngles.x, 0.0f, 1.0f, 0.0f);
    glRotatef(-ctx.cameraAngles.y, 0.0f, 0.0f, 1.0f);
    glRotatef(-ctx.cameraAngles.z, 1.0f, 0.0f, 0.0f);
    glTranslatef(-ctx.cameraPosition.z, -ctx.cameraPosition.x, ctx.cameraPosition.y);
}
