// Drawing the bone tree: tripods and outlines, or markers and outline points while picking.
#include "skeleton/Skeleton.h"

#include "scene/ArrayDraw.h"
#include "skeleton/BoneShape.h"
#include "skeleton/BoneTransform.h"
#include "skeleton/Matrix4Math.h"

#include <GL/gl.h>

#include <vector>

namespace {

constexpr Vector3 kTripodScaling = {kTripodScale, kTripodScale, kTripodScale};

void DrawTripod(const Matrix4 &boneFrame) {
    glLoadMatrixf(MultiplyMatrices(boneFrame, ScaleMatrix(kTripodScaling)).m);
    for (const TripodAxis &axis : kTripodAxes) {
        glColor3f(axis.color.x, axis.color.y, axis.color.z);
        scene::DrawPositions(GL_LINES, &axis.ends[0][0], 2 * kTripodSegmentsPerAxis);
    }
}

void DrawOutline(const CBone &bone, const Matrix4 &boneFrame, bool selected, bool picking) {
    glLoadMatrixf(MultiplyMatrices(boneFrame, ScaleMatrix(bone.scale)).m);
    Vector3 points[kBoneOutlinePointCount];
    BoneOutline(bone.child->trans.y, points);
    const Vector3 &color = selected ? kSelectedBoneColor : kBoneColor;
    glColor3f(color.x, color.y, color.z);
    if (picking)
        glPassThrough(static_cast<GLfloat>(bone.id));
    scene::DrawPositions(picking ? GL_POINTS : GL_LINE_STRIP, points, kBoneOutlinePointCount);
}

} // namespace

std::int32_t CSkeleton::Draw(EditContext *ctx) {
    // One level of the stack, whatever the depth: the caller's matrix comes back at the end.
    glPushMatrix();
    Matrix4 camera;
    glGetFloatv(GL_MODELVIEW_MATRIX, camera.m);
    // The root's own step places the skeleton, once, as it places the figure's mesh.
    drawFrame = camera;
    const std::int32_t result = DrawBone(ctx, &root);
    glPopMatrix();
    ComputeMatrices();
    return result;
}

std::int32_t CSkeleton::DrawBone(EditContext *ctx, CBone *bone) {
    if (!bone)
        return 1;
    const bool picking = ctx->selectionMode == scene::SelectionMode::Picking;
    const Matrix4 parentFrame = drawFrame;
    const Matrix4 boneFrame = ApplyBoneLocalMatrix(parentFrame, *bone);
    if (!picking)
        DrawTripod(boneFrame);
    // Only a bone with a child has a shape, so only such a bone can be picked.
    if (bone->child)
        DrawOutline(*bone, boneFrame, bone->id == selectedBone, picking);
    drawFrame = boneFrame;
    DrawBone(ctx, bone->child);
    drawFrame = parentFrame;
    DrawBone(ctx, bone->sibling);
    return 1;
}

Matrix4 CSkeleton::DrawnFrame(const Matrix4 &camera, const CBone &bone) const {
    std::vector<const CBone *> chain;
    for (const CBone *at = &bone; at && at != &root; at = at->parent)
        chain.push_back(at);
    Matrix4 frame = ApplyBoneLocalMatrix(camera, root);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        frame = ApplyBoneLocalMatrix(frame, **it);
    return frame;
}
