// Draws into a GL feedback buffer and splits the result into records, to see what drawing code sent.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

namespace feedbacktest {

struct FeedbackVertex {
    float x, y, z;                    // window coordinates
    float r = 0, g = 0, b = 0, a = 0; // GL_3D_COLOR and GL_3D_COLOR_TEXTURE
    float s = 0, t = 0;               // GL_3D_COLOR_TEXTURE
};

struct FeedbackRecord {
    // Line covers both line tokens; Other, bitmaps and pixel rectangles (one vertex each).
    enum Kind { Marker, Point, Line, Polygon, Other } kind = Other;
    float marker = 0;                     // Marker only: the pass-through value
    std::vector<FeedbackVertex> vertices; // one for a point, two for a line, n for a polygon
};

// Runs draw in feedback mode of type GL_3D, GL_3D_COLOR or GL_3D_COLOR_TEXTURE (RGBA contexts);
// empty when the buffer overflowed.
std::vector<FeedbackRecord> CaptureFeedback(GLenum type, const std::function<void()> &draw);

std::vector<FeedbackRecord> RecordsOf(const std::vector<FeedbackRecord> &records, FeedbackRecord::Kind kind);
int CountKind(const std::vector<FeedbackRecord> &records, FeedbackRecord::Kind kind);

// Viewport of width x height and an orthographic projection of the given box; identity modelview.
void SetOrthoView(int width, int height, double left, double right, double bottom, double top,
                  double nearPlane = -100.0, double farPlane = 100.0);

} // namespace feedbacktest
