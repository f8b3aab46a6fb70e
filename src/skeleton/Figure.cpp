// Figure drawing by deformation, object and bone drags, bone picking, and its vertex buffers.
#include "skeleton/Figure.h"

#include "fw/core/StatusText.h"
#include "scene/VectorMath.h"
#include "skeleton/BoneTransform.h"
#include "skeleton/Matrix4Math.h"

#include <GL/gl.h>
#include <algorithm>
#include <new>
#include <vector>

namespace {
constexpr std::int32_t kNoMarker = -1;
} // namespace

CFigure::CFigure() { kind = scene::ObjectKind::Figure; }

CFigure::~CFigure() = default;

std::int32_t CFigure::PrepareVertices(EditContext *ctx) {
    CModel::PrepareVertices(ctx);
    const std::int32_t count = GetVertexCount();
    if (!baseVertices && count >= 0)
        baseVertices.reset(new (std::nothrow) Vector3[static_cast<std::size_t>(count)]);
    return baseVertices ? 1 : 0;
}

std::int32_t CFigure::Draw(EditContext *ctx) {
    if (ctx->selectionMode != scene::SelectionMode::Bones)
        return DrawDeformedMesh(ctx);
    // Posing shows the mesh it moves, dimmed, and the whole skeleton over it; the mesh follows
    // the pose being dragged, not the one the last draw left.
    skeleton.ComputeMatrices();
    DrawDeformedMesh(ctx);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    const std::int32_t result = skeleton.Draw(ctx);
    glPopAttrib();
    return result;
}

std::int32_t CFigure::DrawDeformedMesh(EditContext *ctx) {
    if (!vertices)
        PrepareVertices(ctx);
    const std::int32_t count = GetVertexCount();
    const Vector3 *frame = FrameVertices(ShownMd2Frame(ctx));
    if (!vertices || !vertexSelected || !baseVertices || (count > 0 && !frame))
        return 0;

    glPushMatrix();
    ApplyBoneLocalTransform(skeleton.root);
    // Every draw starts from the frame, so nothing done to the vertices before survives it.
    std::copy(frame, frame + count, vertices.get());
    std::copy(frame, frame + count, baseVertices.get());
    // The root places the figure; it deforms nothing itself.
    Deform(skeleton.root.child, baseVertices.get(), vertices.get());
    if (ctx->selectionMode == scene::SelectionMode::Picking) {
        DrawPickingPoints();
    } else {
        DrawMesh(ctx);
        if (showWeightColours &&
            (ctx->selectionMode == scene::SelectionMode::Vertex || ctx->selectionMode == scene::SelectionMode::Bones))
            DrawWeightColours();
    }
    glPopMatrix();
    return 1;
}

void CFigure::Deform(CBone *bone, const Vector3 *base, Vector3 *out) {
    for (; bone; bone = bone->sibling) {
        const std::size_t count =
            std::min(bone->weights.size(), static_cast<std::size_t>(std::max<std::int32_t>(GetVertexCount(), 0)));
        for (std::size_t i = 0; i < count; ++i) {
            const float w = bone->weights[i];
            if (!(w > 0.0f))
                continue;
            Vector3 local;
            if (bone->bound)
                TransformPoint(bone->bindInverse, base[i], local);
            else
                local = {base[i].x - bone->trans.x, base[i].y - bone->trans.y, base[i].z - bone->trans.z};
            Vector3 moved;
            TransformPoint(bone->matrix, local, moved);
            out[i].x += w * (moved.x - base[i].x);
            out[i].y += w * (moved.y - base[i].y);
            out[i].z += w * (moved.z - base[i].z);
        }
        Deform(bone->child, base, out);
    }
}

void CFigure::DeformInMeshAxes(const Vector3 *base, Vector3 *out) {
    const std::int32_t count = std::max<std::int32_t>(GetVertexCount(), 0);
    std::copy(base, base + count, out);
    // The views' matrices change only when the skeleton draws; these serve this call alone.
    std::vector<Matrix4> kept(static_cast<std::size_t>(skeleton.boneCount));
    for (std::int32_t i = 0; i < skeleton.boneCount; ++i)
        kept[static_cast<std::size_t>(i)] = skeleton.bones[i].matrix;
    const Matrix4 keptRoot = skeleton.root.matrix;
    skeleton.ComputeMatrices();
    Deform(skeleton.root.child, base, out);
    for (std::int32_t i = 0; i < skeleton.boneCount; ++i)
        skeleton.bones[i].matrix = kept[static_cast<std::size_t>(i)];
    skeleton.root.matrix = keptRoot;
}

void CFigure::TakePlacementFromRoot() {
    angles[0] = skeleton.root.rot.x;
    angles[1] = skeleton.root.rot.y;
    angles[2] = skeleton.root.rot.z;
    CopyVector(skeleton.root.trans, position);
}

std::int32_t CFigure::DragTransform(scene::EditTool tool, EditContext *ctx) {
    if (ctx->selectionMode == scene::SelectionMode::Bones) {
        const std::int32_t result = skeleton.DragTransform(tool, ctx);
        TakePlacementFromRoot();
        return result;
    }
    // The root bone is the figure's placement; position and angles only carry it through the drag.
    CBone &root = skeleton.root;
    TakePlacementFromRoot();
    CModel::DragTransform(tool, ctx);
    root.rot = {angles[0], angles[1], angles[2]};
    CopyVector(position, root.trans);
    return 1;
}

std::int32_t CFigure::MoveInScene(const Vector3 &shift) {
    CBone &root = skeleton.root;
    root.trans = {root.trans.x + shift.x, root.trans.y + shift.y, root.trans.z + shift.z};
    CopyVector(root.trans, position);
    // The bones' matrices hang from the root: the mesh they deform follows it at once.
    skeleton.ComputeMatrices();
    return 1;
}

std::int32_t CFigure::SelectInRect(scene::PickOp op, EditContext *ctx, const WindowRect &rect) {
    if (ctx->selectionMode != scene::SelectionMode::Bones)
        return CSceneObject::SelectInRect(op, ctx, rect);
    if (op == scene::PickOp::SelectAll || op == scene::PickOp::DeselectAll) {
        skeleton.selectedBone = CSkeleton::kNoBoneSelected;
        return 1;
    }
    if (op != scene::PickOp::AddInRect)
        return 1;
    std::int32_t marker = kNoMarker;
    skeleton.PickNearest(ctx, {rect.left, rect.top}, &marker);
    if (marker == kNoMarker)
        return 1;
    // The nearest bone wins, however far it was from the click.
    skeleton.selectedBone = marker;
    const CBone *bone = skeleton.GetSelectedBone();
    if (!bone)
        return 0;
    if (fw::HasStatusSink())
        fw::SetStatusText(bone->name);
    return 1;
}
