// An object's picking points in scene coordinates: one feedback draw under a plain orthographic box.
#include "scene/DrawnPoints.h"

#include "scene/FeedbackPass.h"
#include "scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kFloatsPerPoint = 6; // a marker (2) and a GL_3D point (4)
constexpr std::size_t kSlack = 16;
// A two-pixel viewport maps the box's -reach..reach to window 0..2, with a float's full precision.
constexpr GLsizei kViewportSide = 2;

} // namespace

namespace scene {

std::vector<DrawnPoint> DrawnScenePoints(CSceneObject &object, EditContext *ctx) {
    std::vector<DrawnPoint> points;
    const std::int32_t vertices = object.GetVertexCount();
    if (vertices <= 0)
        return points;
    const SelectionMode mode = ctx->selectionMode;
    ctx->selectionMode = SelectionMode::Picking;
    glPushAttrib(GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glViewport(0, 0, kViewportSide, kViewportSide);
    glDepthRange(0.0, 1.0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-kDrawnPointsReach, kDrawnPointsReach, -kDrawnPointsReach, kDrawnPointsReach, -kDrawnPointsReach,
            kDrawnPointsReach);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    std::vector<GLfloat> values;
    const GLint count =
        DrawInFeedback(object, ctx, static_cast<std::size_t>(vertices) * kFloatsPerPoint + kSlack, values);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
    ctx->selectionMode = mode;
    if (count <= 0)
        return points;
    std::int32_t marker = -1;
    WalkFeedback(values.data(), count, [&](const FeedbackRecord &record) {
        const GLint token = static_cast<GLint>(record.token);
        if (token == GL_PASS_THROUGH_TOKEN) {
            marker = std::isnan(record.marker) ? -1 : static_cast<std::int32_t>(record.marker);
            return;
        }
        if (token != GL_POINT_TOKEN)
            return;
        const GLfloat *w = record.corners;
        // glOrtho's depth runs against z: window depth 0 is +reach.
        points.push_back({marker,
                          {(w[0] - 1.0f) * kDrawnPointsReach, (w[1] - 1.0f) * kDrawnPointsReach,
                           (1.0f - 2.0f * w[2]) * kDrawnPointsReach}});
    });
    return points;
}

bool BoundingSphere(const std::vector<Vector3> &points, Vector3 &centre, float &radius) {
    if (points.empty())
        return false;
    Vector3 low = points.front();
    Vector3 high = points.front();
    for (const Vector3 &p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    centre = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    float farthest = 0.0f;
    for (const Vector3 &p : points) {
        const float dx = p.x - centre.x, dy = p.y - centre.y, dz = p.z - centre.z;
        farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
    }
    radius = std::sqrt(farthest);
    return true;
}

} // namespace scene
