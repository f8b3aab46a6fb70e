// Draws into a feedback buffer and splits the result into records, to see what drawing code sent.
#pragma once

#include <GL/gl.h>
#include <functional>
#include <vector>

// Runs drawing code in OpenGL's feedback mode, where primitives come back as numbers instead of
// pixels, and parses that flat list into records that tests can filter by token. It needs a
// current context, and the type passed in decides how many values each vertex takes.
struct FeedbackVertex {
    float x, y, z;
    float r = 0, g = 0, b = 0, a = 0; // GL_3D_COLOR and GL_3D_COLOR_TEXTURE
    float s = 0, t = 0;               // GL_3D_COLOR_TEXTURE
};

struct FeedbackRecord {
    GLenum token;     // GL_PASS_THROUGH_TOKEN, GL_POINT_TOKEN, GL_POLYGON_TOKEN, ...
    float marker = 0; // pass-through value
    std::vector<FeedbackVertex> vertices;
};

// type is GL_3D, GL_3D_COLOR or GL_3D_COLOR_TEXTURE (RGBA contexts).
inline std::vector<FeedbackRecord> CaptureFeedback(GLenum type, const std::function<void()> &draw) {
    // Room for 65536 values. If drawing needs more, glRenderMode returns a negative count, the
    // loop below does not run and the result is empty.
    std::vector<GLfloat> buffer(1 << 16);
    // The buffer has to be set before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), type, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    // Position takes 3 values, colour 4 more and texture coordinates another 4, of which the first
    // two are kept.
    const int perVertex = type == GL_3D ? 3 : type == GL_3D_COLOR ? 7 : 11;
    std::vector<FeedbackRecord> records;
    GLint i = 0;
    const auto readVertex = [&]() {
        FeedbackVertex v{buffer[i], buffer[i + 1], buffer[i + 2]};
        if (perVertex >= 7) {
            v.r = buffer[i + 3];
            v.g = buffer[i + 4];
            v.b = buffer[i + 5];
            v.a = buffer[i + 6];
        }
        if (perVertex == 11) {
            v.s = buffer[i + 7];
            v.t = buffer[i + 8];
        }
        // Steps over the whole vertex, including values that were not kept, so the next read
        // starts at the right place.
        i += perVertex;
        return v;
    };
    while (i < count) {
        FeedbackRecord record;
        // Tokens are stored as floats among the other values.
        record.token = static_cast<GLenum>(buffer[i++]);
        int vertexCount = 0;
        switch (record.token) {
        case GL_PASS_THROUGH_TOKEN:
            record.marker = buffer[i++];
            break;
        case GL_POLYGON_TOKEN:
            // A polygon is the one record here that carries its own vertex count; the others have
            // a fixed one.
            vertexCount = static_cast<int>(buffer[i++]);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            vertexCount = 2;
            break;
        default: // points, bitmaps, pixel rectangles
            vertexCount = 1;
            break;
        }
        for (int k = 0; k < vertexCount && i < count; ++k)
            record.vertices.push_back(readVertex());
        records.push_back(record);
    }
    return records;
}

inline std::vector<FeedbackRecord> RecordsOf(const std::vector<FeedbackRecord> &records, GLenum token) {
    std::vector<FeedbackRecord> found;
    for (const FeedbackRecord &r : records)
        if (r.token == token)
            found.push_back(r);
    return found;
}
