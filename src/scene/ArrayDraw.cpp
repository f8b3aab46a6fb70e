// Client arrays for points and lines: one interleaved array and one draw, the client state kept.
#include "scene/ArrayDraw.h"

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(GLfloat), "points go to the driver as arrays of three floats");

// Sets the interleaved array up for one scope; the client state found before comes back afterwards.
class ScopedInterleavedArray {
public:
    ScopedInterleavedArray(GLenum format, const void *data) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glInterleavedArrays(format, 0, data);
    }
    ~ScopedInterleavedArray() { glPopClientAttrib(); }
    ScopedInterleavedArray(const ScopedInterleavedArray &) = delete;
    ScopedInterleavedArray &operator=(const ScopedInterleavedArray &) = delete;
};

void DrawArray(GLenum format, GLenum primitive, const void *data, std::int32_t count) {
    if (!data || count <= 0)
        return;
    ScopedInterleavedArray array(format, data);
    glDrawArrays(primitive, 0, count);
}

} // namespace

namespace scene {

void DrawPositions(GLenum primitive, const Vector3 *points, std::int32_t count) {
    DrawArray(GL_V3F, primitive, points, count);
}

void DrawPlanePositions(GLenum primitive, const GLfloat *xy, std::int32_t count) {
    DrawArray(GL_V2F, primitive, xy, count);
}

void DrawColouredPoints(const GLfloat *colourAndPosition, std::int32_t count) {
    DrawArray(GL_C3F_V3F, GL_POINTS, colourAndPosition, count);
}

void DrawMarkedPoints(const Vector3 *points, std::int32_t count) {
    if (!points || count <= 0)
        return;
    ScopedInterleavedArray array(GL_V3F, points);
    for (std::int32_t i = 0; i < count; ++i) {
        glPassThrough(static_cast<GLfloat>(i));
        glDrawArrays(GL_POINTS, i, 1);
    }
}

} // namespace scene
