// Test helper: draws in GL feedback mode with colours and answers the records as a list.
#pragma once

#include <functional>
#include <vector>

namespace feedbacktest {

struct FeedbackVertex {
    float x, y, z;    // window coordinates
    float r, g, b, a; // colour
};

struct FeedbackRecord {
    enum Kind { Marker, Point, Line, Polygon } kind;
    float marker;                         // Marker only
    std::vector<FeedbackVertex> vertices; // one for a point, two for a line, n for a polygon
};

// Viewport of width x height and an orthographic projection of the given box; identity modelview.
void SetOrthoView(int width, int height, double left, double right, double bottom, double top);

// Runs draw in GL_3D_COLOR feedback mode; empty when the buffer overflowed.
std::vector<FeedbackRecord> CaptureFeedback(const std::function<void()> &draw);

int CountKind(const std::vector<FeedbackRecord> &records, FeedbackRecord::Kind kind);

} // namespace feedbacktest
