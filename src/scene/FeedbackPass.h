// One draw of a scene object into the GL feedback buffer, and a walk over the records it leaves.
#pragma once

#include "scene/EditContext.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

class CSceneObject;

namespace scene {

// Draws object with ctx as it stands into values (GL_3D records: window x, y and depth), in a
// buffer of capacity floats; the matrices and the caller's GL state come back as they were.
// Answers the floats written, or -1 when they did not fit.
GLint DrawInFeedback(CSceneObject &object, EditContext *ctx, std::size_t capacity, std::vector<GLfloat> &values);

// One record of a GL_3D feedback buffer; corners are window x, y, depth triples.
struct FeedbackRecord {
    GLfloat token = 0;  // GL_POINT_TOKEN, GL_LINE_TOKEN, GL_POLYGON_TOKEN, GL_PASS_THROUGH_TOKEN...
    GLfloat marker = 0; // the value of a pass-through record
    const GLfloat *corners = nullptr;
    std::int32_t cornerCount = 0;
};

// Walks the first count values once, calling onRecord for each whole record; a record cut short
// or a token no GL_3D buffer holds ends the walk.
template <typename OnRecord> void WalkFeedback(const GLfloat *values, GLint count, OnRecord onRecord) {
    constexpr GLint kCornerFloats = 3;
    GLint i = 0;
    while (i < count) {
        FeedbackRecord record;
        record.token = values[i];
        const GLint token = static_cast<GLint>(record.token);
        GLint corners = 0;
        GLint header = 1;
        if (token == GL_PASS_THROUGH_TOKEN) {
            if (count - i < 2)
                return;
            record.marker = values[i + 1];
            onRecord(record);
            i += 2;
            continue;
        }
        if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
            token == GL_COPY_PIXEL_TOKEN) {
            corners = 1;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            corners = 2;
        } else if (token == GL_POLYGON_TOKEN) {
            if (count - i < 2)
                return;
            const GLfloat n = values[i + 1];
            if (!(n >= 0.0f) || n > static_cast<GLfloat>(count))
                return;
            corners = static_cast<GLint>(n);
            header = 2;
        } else {
            return;
        }
        if ((count - i - header) / kCornerFloats < corners)
            return;
        record.corners = values + i + header;
        record.cornerCount = corners;
        onRecord(record);
        i += header + corners * kCornerFloats;
    }
}

} // namespace scene
