// Quantises each axis over the frame's own bounds, so that a frame loses at most half a step per axis.
#include "samplegen/Md2FramePacker.h"

#include "samplegen/Md2Layout.h"

#include <algorithm>
#include <cmath>

namespace {

float Axis(const SampleVec3 &point, int axis) { return axis == 0 ? point.x : axis == 1 ? point.y : point.z; }

} // namespace

Md2Frame PackMd2Frame(const std::string &name, const std::vector<SampleVec3> &positions) {
    Md2Frame frame;
    frame.name = name;
    frame.vertices.resize(positions.size());
    for (int axis = 0; axis < 3; ++axis) {
        float low = 0.0f;
        float high = 0.0f;
        if (!positions.empty()) {
            low = high = Axis(positions.front(), axis);
            for (const SampleVec3 &point : positions) {
                low = std::min(low, Axis(point, axis));
                high = std::max(high, Axis(point, axis));
            }
        }
        // A flat axis keeps scale 0: every vertex then sits exactly on the translate value.
        const float scale = (high - low) / md2::kPackedSteps;
        frame.scale[axis] = scale;
        frame.translate[axis] = low;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const float steps = scale > 0.0f ? std::round((Axis(positions[i], axis) - low) / scale) : 0.0f;
            frame.vertices[i].coord[axis] = static_cast<std::uint8_t>(std::clamp(steps, 0.0f, md2::kPackedSteps));
        }
    }
    for (Md2PackedVertex &vertex : frame.vertices)
        vertex.normalIndex = md2::kUnusedNormalIndex;
    return frame;
}
