// Rotation matrices to quaternions and back, for the nodes of a glTF export and the tests that read it.
#include "export/GltfTransform.h"

#include <cmath>

// Converts between the scene's matrices and the translation, rotation and scale of a glTF node, in
// doubles. RigidTransform reads a matrix into a transform, and TransformMatrix goes the other way;
// RotateVector builds on TransformMatrix and TransformGltfPoint. Matrices are column-major with
// points as columns on the right, so in a product the right-hand matrix acts first. RigidTransform
// takes the upper 3x3 part as a pure rotation, so a scaled or mirrored matrix has no correct
// result here.
GltfTransform RigidTransform(const Matrix4 &matrix) {
    // Element (row r, column c) is m[c * 4 + r].
    auto at = [&matrix](int r, int c) { return static_cast<double>(matrix.m[c * 4 + r]); };
    GltfTransform out;
    out.translation = {at(0, 3), at(1, 3), at(2, 3)};
    const double trace = at(0, 0) + at(1, 1) + at(2, 2);
    anim::Quaternion q{};
    // The largest of the four terms divides, so that no root of a small number is taken.
    if (trace > 0.0) {
        // A quarter turn about z has trace 1, so s = 2.828, w = 0.25 * s = 0.707 and z = (1 -
        // (-1)) / s = 0.707.
        const double s = 2.0 * std::sqrt(1.0 + trace);
        q = {0.25 * s, (at(2, 1) - at(1, 2)) / s, (at(0, 2) - at(2, 0)) / s, (at(1, 0) - at(0, 1)) / s};
    } else if (at(0, 0) > at(1, 1) && at(0, 0) > at(2, 2)) {
        // A half turn about x has the diagonal 1, -1, -1: s = 4, x = 1 and w = 0, where dividing
        // by w would fail.
        const double s = 2.0 * std::sqrt(1.0 + at(0, 0) - at(1, 1) - at(2, 2));
        q = {(at(2, 1) - at(1, 2)) / s, 0.25 * s, (at(0, 1) + at(1, 0)) / s, (at(0, 2) + at(2, 0)) / s};
    } else if (at(1, 1) > at(2, 2)) {
        const double s = 2.0 * std::sqrt(1.0 + at(1, 1) - at(0, 0) - at(2, 2));
        q = {(at(0, 2) - at(2, 0)) / s, (at(0, 1) + at(1, 0)) / s, 0.25 * s, (at(1, 2) + at(2, 1)) / s};
    } else {
        const double s = 2.0 * std::sqrt(1.0 + at(2, 2) - at(0, 0) - at(1, 1));
        q = {(at(1, 0) - at(0, 1)) / s, (at(0, 2) + at(2, 0)) / s, (at(1, 2) + at(2, 1)) / s, 0.25 * s};
    }
    const double length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    out.rotation = {q.w / length, q.x / length, q.y / length, q.z / length};
    return out;
}

GltfMatrix TransformMatrix(const GltfTransform &transform) {
    const anim::Quaternion &q = transform.rotation;
    // These terms hold for a unit quaternion; another length would add a scale of its own.
    const double r[3][3] = {
        {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y - q.z * q.w), 2 * (q.x * q.z + q.y * q.w)},
        {2 * (q.x * q.y + q.z * q.w), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z - q.x * q.w)},
        {2 * (q.x * q.z - q.y * q.w), 2 * (q.y * q.z + q.x * q.w), 1 - 2 * (q.x * q.x + q.y * q.y)},
    };
    GltfMatrix out{};
    // Scaling column c, not row c, makes this rotation · scale: the point is scaled along its own
    // axes first, then turned.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            out[static_cast<std::size_t>(c * 4 + row)] = r[row][c] * transform.scale[static_cast<std::size_t>(c)];
    for (int row = 0; row < 3; ++row)
        out[static_cast<std::size_t>(12 + row)] = transform.translation[static_cast<std::size_t>(row)];
    out[15] = 1.0;
    return out;
}

GltfMatrix MultiplyGltfMatrices(const GltfMatrix &a, const GltfMatrix &b) {
    GltfMatrix out{};
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (std::size_t k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[c * 4 + k];
            out[c * 4 + row] = sum;
        }
    return out;
}

std::array<double, 3> TransformGltfPoint(const GltfMatrix &m, const std::array<double, 3> &p) {
    std::array<double, 3> out{};
    // The point's fourth coordinate is taken as 1 and the bottom row is ignored, so m must be
    // affine.
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    return out;
}

std::array<double, 3> RotateVector(const anim::Quaternion &q, const std::array<double, 3> &v) {
    GltfTransform turn;
    turn.rotation = q;
    const GltfMatrix m = TransformMatrix(turn);
    return TransformGltfPoint(m, v);
}
