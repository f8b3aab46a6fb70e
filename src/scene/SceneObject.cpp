// Scene object base: defaults, buffer release, selection and the shared drag rules.
#include "scene/SceneObject.h"

#include "scene/DragRules.h"
#include "scene/VectorMath.h"

namespace {

// Angle indices a rotate drag changes: i follows vertical, j horizontal mouse motion.
struct RotatePair {
    int i;
    int j;
};

bool RotatePairForLock(scene::AxisLock axisLock, RotatePair &pair) {
    switch (axisLock) {
    case scene::AxisLock::X:
        pair = {0, 1};
        return true;
    case scene::AxisLock::Y:
        pair = {1, 2};
        return true;
    case scene::AxisLock::Z:
        pair = {0, 2};
        return true;
    default:
        // The view never rotates under XY (it turns XY into X); such a step changes nothing.
        return false;
    }
}

std::uint64_t NextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

CSceneObject::CSceneObject()
    : kind(scene::ObjectKind::Model), position{0.0f, 0.0f, 0.0f}, angles{0.0f, 0.0f, 0.0f}, color{0.0f, 1.0f, 0.0f},
      selected(0), serial(NextSerial()) {}

// Kinds create both buffers (PrepareVertices); the base owns them.
CSceneObject::~CSceneObject() = default;

std::int32_t CSceneObject::Draw(EditContext *) { return 0; }

std::int32_t CSceneObject::DragTransform(scene::EditTool tool, EditContext *ctx) {
    const std::int32_t dA = ctx->previous.x - ctx->current.x;
    const std::int32_t dB = ctx->previous.y - ctx->current.y;
    if (tool == scene::EditTool::Move) {
        AddScaled(position, MoveUnitsForPixels(-dA), ctx->dragAxisX, position);
        AddScaled(position, MoveUnitsForPixels(-dB), ctx->dragAxisY, position);
    } else if (tool == scene::EditTool::Rotate) {
        RotatePair pair;
        if (RotatePairForLock(ctx->axisLock, pair)) {
            angles[pair.i] = static_cast<float>(angles[pair.i] + RotateDegreesForPixels(dB));
            angles[pair.j] = static_cast<float>(angles[pair.j] - RotateDegreesForPixels(dA));
            angles[pair.i] = WrapAngleOnce(angles[pair.i]);
            angles[pair.j] = WrapAngleOnce(angles[pair.j]);
        }
    }
    return 1;
}

std::int32_t CSceneObject::DragVertices(scene::EditTool tool, EditContext *ctx) {
    // Until a draw (or a scene file that kept its vertices) makes the working buffers, nothing moves.
    if (tool != scene::EditTool::Move || !vertices || !vertexSelected)
        return 1;
    // Mesh coordinates whatever the camera: mouse right is +x, mouse up is +z.
    const float offsetX = MoveUnitsForPixels(ctx->current.x - ctx->previous.x);
    const float offsetZ = MoveUnitsForPixels(-(ctx->current.y - ctx->previous.y));
    const std::int32_t count = GetVertexCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (vertexSelected[i]) {
            vertices[i].x += offsetX;
            vertices[i].z += offsetZ;
        }
    }
    return 1;
}

std::int32_t CSceneObject::PrepareVertices(EditContext *) { return 0; }

std::int32_t CSceneObject::MoveInScene(const Vector3 &) { return 0; }

std::int32_t CSceneObject::HasMesh() { return 0; }

std::int32_t CSceneObject::Reserved1(std::int32_t) { return 0; }

std::int32_t CSceneObject::Reserved2(std::int32_t) { return 0; }

std::int32_t CSceneObject::IsSelected() { return selected; }

void CSceneObject::SetSelected(std::int32_t flag) { selected = flag; }

std::int32_t CSceneObject::GetFrameCount() { return 0; }

std::int32_t CSceneObject::GetVertexCount() { return 0; }

std::int32_t CSceneObject::GetTriangleCount() { return 0; }
