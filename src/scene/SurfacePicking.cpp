// Front-most triangle under a point, from one feedback draw of the object's polygons.
#include "scene/SurfacePicking.h"

#include "scene/FeedbackPass.h"
#include "scene/SceneObject.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kCornerFloats = 3;
// A triangle clipped by the view's planes has at most this many corners.
constexpr std::size_t kMostCornersAfterClipping = 9;
constexpr std::size_t kPolygonHeaderFloats = 2;
constexpr std::size_t kPointRecordFloats = 6; // a marker and a point, should the object draw any
constexpr std::size_t kSlack = 64;

} // namespace

namespace scene {

bool TriangleCovers(const float *a, const float *b, const float *c, float x, float y, float &depth) {
    const double area = (double(b[0]) - a[0]) * (double(c[1]) - a[1]) - (double(c[0]) - a[0]) * (double(b[1]) - a[1]);
    if (area == 0.0 || std::isnan(area))
        return false;
    // Barycentric weights of a, b and c; all of one sign inside, whichever way it winds.
    const double wa = ((double(b[0]) - x) * (double(c[1]) - y) - (double(c[0]) - x) * (double(b[1]) - y)) / area;
    const double wb = ((double(c[0]) - x) * (double(a[1]) - y) - (double(a[0]) - x) * (double(c[1]) - y)) / area;
    const double wc = 1.0 - wa - wb;
    if (wa < 0.0 || wb < 0.0 || wc < 0.0)
        return false;
    depth = static_cast<float>(wa * a[2] + wb * b[2] + wc * c[2]);
    return true;
}

bool FrontSurfaceDepth(CSceneObject &object, EditContext *ctx, float x, float y, float &depth) {
    const std::int32_t triangles = object.GetTriangleCount();
    const std::int32_t vertices = object.GetVertexCount();
    if (triangles <= 0)
        return false;
    const std::size_t capacity =
        static_cast<std::size_t>(triangles) * (kPolygonHeaderFloats + kMostCornersAfterClipping * kCornerFloats) +
        static_cast<std::size_t>(vertices > 0 ? vertices : 0) * kPointRecordFloats + kSlack;
    std::vector<GLfloat> values;
    // Whatever the render mode, the click hits the triangles' insides, front or back.
    glPushAttrib(GL_POLYGON_BIT | GL_ENABLE_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_CULL_FACE);
    const GLint count = DrawInFeedback(object, ctx, capacity, values);
    glPopAttrib();
    if (count <= 0)
        return false;
    bool hit = false;
    WalkFeedback(values.data(), count, [&](const FeedbackRecord &record) {
        if (static_cast<GLint>(record.token) != GL_POLYGON_TOKEN || record.cornerCount < 3)
            return;
        // A clipped triangle is a convex polygon: a fan from its first corner.
        const GLfloat *first = record.corners;
        for (std::int32_t k = 1; k + 1 < record.cornerCount; ++k) {
            float at = 0.0f;
            if (TriangleCovers(first, record.corners + k * kCornerFloats, record.corners + (k + 1) * kCornerFloats, x,
                               y, at) &&
                (!hit || at < depth)) {
                depth = at;
                hit = true;
            }
        }
    });
    return hit;
}

} // namespace scene
