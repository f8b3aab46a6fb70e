// Feedback capture and parsing for the drawing tests of every scene kind.
#include "FeedbackCapture.h"

namespace feedbacktest {

namespace {
constexpr int kCapacity = 1 << 16;
} // namespace

std::vector<FeedbackRecord> CaptureFeedback(GLenum type, const std::function<void()> &draw) {
    std::vector<GLfloat> buffer(kCapacity);
    glFeedbackBuffer(kCapacity, type, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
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
        i += perVertex;
        return v;
    };
    while (i < count) {
        FeedbackRecord record;
        int vertexCount = 1;
        switch (static_cast<GLenum>(buffer[i++])) {
        case GL_PASS_THROUGH_TOKEN:
            record.kind = FeedbackRecord::Marker;
            record.marker = buffer[i++];
            vertexCount = 0;
            break;
        case GL_POINT_TOKEN:
            record.kind = FeedbackRecord::Point;
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            record.kind = FeedbackRecord::Line;
            vertexCount = 2;
            break;
        case GL_POLYGON_TOKEN:
            record.kind = FeedbackRecord::Polygon;
            vertexCount = static_cast<int>(buffer[i++]);
            break;
        default:
            break;
        }
        for (int k = 0; k < vertexCount && i < count; ++k)
            record.vertices.push_back(readVertex());
        records.push_back(record);
    }
    return records;
}

std::vector<FeedbackRecord> RecordsOf(const std::vector<FeedbackRecord> &records, FeedbackRecord::Kind kind) {
    std::vector<FeedbackRecord> found;
    for (const FeedbackRecord &r : records)
        if (r.kind == kind)
            found.push_back(r);
    return found;
}

int CountKind(const std::vector<FeedbackRecord> &records, FeedbackRecord::Kind kind) {
    return static_cast<int>(RecordsOf(records, kind).size());
}

void SetOrthoView(int width, int height, double left, double right, double bottom, double top, double nearPlane,
                  double farPlane) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace feedbacktest
