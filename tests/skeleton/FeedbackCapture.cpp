// Feedback capture and parsing for the skeleton and figure drawing tests.
#include "FeedbackCapture.h"

#include <GL/gl.h>

namespace feedbacktest {

namespace {
// Counted in floats, not records: a line takes 1 + 2 * 7 = 15 of them, so 65536 hold 4369 lines.
constexpr int kCapacity = 1 << 16;
constexpr int kVertexValues = 7; // x, y, z, r, g, b, a
} // namespace

void SetOrthoView(int width, int height, double left, double right, double bottom, double top) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Geometry beyond 100 units in depth either way is clipped and leaves no record.
    glOrtho(left, right, bottom, top, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<FeedbackRecord> CaptureFeedback(const std::function<void()> &draw) {
    std::vector<GLfloat> buffer(kCapacity);
    // The buffer has to be handed to GL before feedback mode is entered, and must stay alive until
    // the mode is left.
    glFeedbackBuffer(kCapacity, GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns how many values were written, or a negative number on
    // overflow. In that case the loop below does not run and the list stays empty.
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<FeedbackRecord> records;
    auto vertexAt = [&](int at) {
        return FeedbackVertex{buffer[at],     buffer[at + 1], buffer[at + 2], buffer[at + 3],
                              buffer[at + 4], buffer[at + 5], buffer[at + 6]};
    };
    // Records vary in length, so each branch advances i past its whole record. A triangle takes
    // the token, the count 3 and 3 * 7 values: 23 in all.
    for (int i = 0; i < count;) {
        const GLint token = static_cast<GLint>(buffer[i]);
        FeedbackRecord record{};
        if (token == GL_PASS_THROUGH_TOKEN) {
            record.kind = FeedbackRecord::Marker;
            record.marker = buffer[i + 1];
            i += 2;
        } else if (token == GL_POINT_TOKEN) {
            record.kind = FeedbackRecord::Point;
            record.vertices.push_back(vertexAt(i + 1));
            i += 1 + kVertexValues;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            // A reset token marks a line whose stipple pattern restarts; its two vertices are laid
            // out the same way.
            record.kind = FeedbackRecord::Line;
            record.vertices = {vertexAt(i + 1), vertexAt(i + 1 + kVertexValues)};
            i += 1 + 2 * kVertexValues;
        } else if (token == GL_POLYGON_TOKEN) {
            record.kind = FeedbackRecord::Polygon;
            const int n = static_cast<int>(buffer[i + 1]);
            for (int k = 0; k < n; ++k)
                record.vertices.push_back(vertexAt(i + 2 + k * kVertexValues));
            i += 2 + n * kVertexValues;
        } else {
            ++i; // bitmap and pixel records are not expected from these draws
            continue;
        }
        records.push_back(record);
    }
    return records;
}

int CountKind(const std::vector<FeedbackRecord> &records, FeedbackRecord::Kind kind) {
    int n = 0;
    for (const FeedbackRecord &record : records)
        n += record.kind == kind ? 1 : 0;
    return n;
}

} // namespace feedbacktest
