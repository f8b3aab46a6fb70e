// Camera drag arithmetic and the model-view transform of one editor view.
#include "ui/ViewCamera.h"

#include "glview/ViewProjection.h"
#include "scene/DragRules.h"
#include "scene/VectorMath.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Scene z points up on the screen, as InitGL sets it. This turn is the only one between an MD2's
// axes (Quake II's: z up, x forward, y left) and the eye's: models and figures draw in their own
// axes, placed by their position or root bone alone, so picking, the rubber band, drags and the
// mouse camera, which all go through this transform, agree with what is drawn, and an export
// writes what stands in the view in the axes the game reads.
constexpr GLfloat kSceneTiltDegrees = -90.0f;
constexpr GLfloat kSceneTurnDegrees = 90.0f;

constexpr float kMoveStep = static_cast<float>(kMoveUnitsPerPixel);
constexpr float kRotateScale = static_cast<float>(kRotateDegreesScale);
constexpr float kRotateStep = static_cast<float>(kRotateStepPerPixel);

// One pixel of a middle-button orbit turns the camera this far.
constexpr float kOrbitDegreesPerPixel = 0.4f;
// Each wheel notch forward leaves this share of the distance; backward divides by it.
constexpr float kZoomShareKeptPerNotch = 0.8f;
// The wheel never brings the reference nearer to the eye than this.
constexpr float kClosestZoomDepth = 2.0f * static_cast<float>(glview::kNearPlane);
// Framing leaves this margin around the framed sphere.
constexpr float kFrameMargin = 1.1f;
constexpr float kSmallestFramedRadius = 1.0f;

// A 3 x 3 turn, row-major: out = m * v.
struct Turn {
    float m[3][3];
};

Turn Multiply(const Turn &a, const Turn &b) {
    Turn out{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c];
    return out;
}

// glRotatef's turn about one of the axes (0 x, 1 y, 2 z).
Turn AxisTurn(int axis, float degrees) {
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    switch (axis) {
    case 0:
        return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    case 1:
        return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    default:
        return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
    }
}

// The turn LoadCameraTransform applies, in its order.
Turn CameraTurn(const Vector3 &angles) {
    Turn t = Multiply(AxisTurn(0, kSceneTiltDegrees), AxisTurn(2, kSceneTurnDegrees));
    t = Multiply(t, AxisTurn(1, angles.x));
    t = Multiply(t, AxisTurn(2, -angles.y));
    return Multiply(t, AxisTurn(0, -angles.z));
}

Vector3 Apply(const Turn &t, const Vector3 &v) {
    return {t.m[0][0] * v.x + t.m[0][1] * v.y + t.m[0][2] * v.z, t.m[1][0] * v.x + t.m[1][1] * v.y + t.m[1][2] * v.z,
            t.m[2][0] * v.x + t.m[2][1] * v.y + t.m[2][2] * v.z};
}

Vector3 ApplyInverse(const Turn &t, const Vector3 &v) {
    return {t.m[0][0] * v.x + t.m[1][0] * v.y + t.m[2][0] * v.z, t.m[0][1] * v.x + t.m[1][1] * v.y + t.m[2][1] * v.z,
            t.m[0][2] * v.x + t.m[1][2] * v.y + t.m[2][2] * v.z};
}

Vector3 Minus(const Vector3 &a, const Vector3 &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Plus(const Vector3 &a, const Vector3 &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Scaled(const Vector3 &a, float s) { return {a.x * s, a.y * s, a.z * s}; }

float TanHalfFieldOfView() {
    return static_cast<float>(std::tan(glview::kFieldOfViewDegrees / 2.0 * static_cast<double>(kRadiansPerDegree)));
}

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

Vector3 CameraEye(const EditContext &ctx) {
    // LoadCameraTransform shifts by (-z, -x, +y) of cameraPosition.
    return {ctx.cameraPosition.z, ctx.cameraPosition.x, -ctx.cameraPosition.y};
}

void PlaceCameraEye(EditContext &ctx, const Vector3 &eye) { ctx.cameraPosition = {eye.y, -eye.z, eye.x}; }

Vector3 SceneToEye(const EditContext &ctx, const Vector3 &p) {
    return Apply(CameraTurn(ctx.cameraAngles), Minus(p, CameraEye(ctx)));
}

Vector3 EyeToSceneDirection(const EditContext &ctx, const Vector3 &v) {
    return ApplyInverse(CameraTurn(ctx.cameraAngles), v);
}

bool ProjectToView(const EditContext &ctx, ViewSize size, const Vector3 &p, float &x, float &y) {
    const Vector3 eye = SceneToEye(ctx, p);
    if (!(eye.z < 0.0f))
        return false;
    const float t = TanHalfFieldOfView();
    const float ndcX = eye.x / (-eye.z * t * static_cast<float>(glview::kAspect));
    const float ndcY = eye.y / (-eye.z * t);
    x = (ndcX + 1.0f) * size.width / 2.0f;
    y = (1.0f - ndcY) * size.height / 2.0f;
    return true;
}

Vector3 SceneShiftForPixels(const EditContext &ctx, ViewSize size, const Vector3 &at, float dx, float dy) {
    if (!(size.width > 0.0f) || !(size.height > 0.0f))
        return {0, 0, 0};
    const float depth = -SceneToEye(ctx, at).z;
    if (!(depth > 0.0f))
        return {0, 0, 0};
    const float t = TanHalfFieldOfView();
    const Vector3 eyeShift = {2.0f * dx / size.width * t * static_cast<float>(glview::kAspect) * depth,
                              -2.0f * dy / size.height * t * depth, 0.0f};
    return EyeToSceneDirection(ctx, eyeShift);
}

void OrbitCamera(EditContext &ctx, const Vector3 &pivot, float dx, float dy) {
    const Vector3 pivotInEye = SceneToEye(ctx, pivot);
    ctx.cameraAngles.y = WrapAngleOnce(ctx.cameraAngles.y - dx * kOrbitDegreesPerPixel);
    ctx.cameraAngles.x = WrapAngleOnce(ctx.cameraAngles.x + dy * kOrbitDegreesPerPixel);
    // The pivot keeps its place in the eye's coordinates, so it stays put on the screen.
    PlaceCameraEye(ctx, Minus(pivot, EyeToSceneDirection(ctx, pivotInEye)));
}

void PanCamera(EditContext &ctx, ViewSize size, const Vector3 &pivot, float dx, float dy) {
    PlaceCameraEye(ctx, Minus(CameraEye(ctx), SceneShiftForPixels(ctx, size, pivot, dx, dy)));
}

void ZoomCameraToward(EditContext &ctx, ViewSize size, float x, float y, const Vector3 &reference, float notches) {
    if (!(size.width > 0.0f) || !(size.height > 0.0f) || notches == 0.0f)
        return;
    float depth = -SceneToEye(ctx, reference).z;
    // A reference behind the eye gives the wheel no scale: then it works in the closest steps.
    if (!(depth > kClosestZoomDepth))
        depth = kClosestZoomDepth;
    float travel = depth * (1.0f - std::pow(kZoomShareKeptPerNotch, notches));
    travel = std::min(travel, depth - kClosestZoomDepth);
    if (travel == 0.0f)
        return;
    const float t = TanHalfFieldOfView();
    // The ray through the pointer, one unit deep.
    const Vector3 ray = {(2.0f * x / size.width - 1.0f) * t * static_cast<float>(glview::kAspect),
                         (1.0f - 2.0f * y / size.height) * t, -1.0f};
    PlaceCameraEye(ctx, Plus(CameraEye(ctx), EyeToSceneDirection(ctx, Scaled(ray, travel))));
}

void FrameCamera(EditContext &ctx, const Vector3 &centre, float radius) {
    radius = std::max(radius, kSmallestFramedRadius);
    const float halfAngle = static_cast<float>(glview::kFieldOfViewDegrees / 2.0) * kRadiansPerDegree;
    float distance = radius * kFrameMargin / std::sin(halfAngle);
    distance = std::min(distance, static_cast<float>(glview::kFarPlane) - radius);
    const Vector3 forward = EyeToSceneDirection(ctx, {0.0f, 0.0f, -1.0f});
    PlaceCameraEye(ctx, Minus(centre, Scaled(forward, distance)));
}
