// Test models for the MD2 writer and the comparisons of what our reader gives back.
#include <gtest/gtest.h>

#include "ExportFixtures.h"

#include <cmath>
#include <sstream>

namespace exporttest {

namespace {

MeshTriangle Triangle(std::int32_t a, std::int32_t b, std::int32_t c, MeshTexel ta, MeshTexel tb, MeshTexel tc) {
    return MeshTriangle{{a, b, c}, {ta, tb, tc}};
}

// Float rounding of a decode (byte x scale + translate) at the size of the coordinates used here.
constexpr float kDecodeRounding = 1e-4f;

} // namespace

Md2ExportModel Octahedron(std::int32_t frames) {
    Md2ExportModel model;
    model.vertexCount = 6;
    model.skinWidth = 64;
    model.skinHeight = 32;
    // 0 +z, 1 -z, 2 +x, 3 +y, 4 -x, 5 -y.
    const std::vector<Vector3> first = {{0, 0, 10}, {0, 0, -10}, {10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}};
    const MeshTexel top{32, 0}, topSeam{63, 0}, bottom{32, 31}, px{0, 16}, py{16, 16}, nx{32, 16}, ny{48, 16},
        pxSeam{63, 16};
    model.triangles = {
        Triangle(0, 2, 3, topSeam, pxSeam, py), Triangle(0, 3, 4, top, py, nx),    Triangle(0, 4, 5, top, nx, ny),
        Triangle(0, 5, 2, top, ny, px),         Triangle(1, 3, 2, bottom, py, px), Triangle(1, 4, 3, bottom, nx, py),
        Triangle(1, 5, 4, bottom, ny, nx),      Triangle(1, 2, 5, bottom, px, ny),
    };
    for (std::int32_t i = 0; i < frames; ++i)
        model.frames.push_back({"frame" + std::to_string(i + 1), MovedFrame(first, i)});
    return model;
}

Md2ExportModel Sheet(std::int32_t rows, std::int32_t columns, std::int32_t frames) {
    Md2ExportModel model;
    model.vertexCount = rows * columns;
    model.skinWidth = 256;
    model.skinHeight = 256;
    std::vector<Vector3> first;
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < columns; ++c)
            first.push_back({static_cast<float>(c), static_cast<float>(r), 0.0f});
    const auto at = [columns](std::int32_t r, std::int32_t c) { return r * columns + c; };
    const auto texel = [](std::int32_t r, std::int32_t c) { return MeshTexel{c * 2, r * 2}; };
    for (std::int32_t r = 0; r + 1 < rows; ++r) {
        for (std::int32_t c = 0; c + 1 < columns; ++c) {
            model.triangles.push_back(
                Triangle(at(r, c), at(r, c + 1), at(r + 1, c + 1), texel(r, c), texel(r, c + 1), texel(r + 1, c + 1)));
            model.triangles.push_back(
                Triangle(at(r, c), at(r + 1, c + 1), at(r + 1, c), texel(r, c), texel(r + 1, c + 1), texel(r + 1, c)));
        }
    }
    for (std::int32_t i = 0; i < frames; ++i)
        model.frames.push_back({"sheet" + std::to_string(i + 1), MovedFrame(first, i)});
    return model;
}

std::vector<Vector3> MovedFrame(const std::vector<Vector3> &first, std::int32_t i) {
    const double angle = i * 10.0 * M_PI / 180.0;
    std::vector<Vector3> out;
    for (const Vector3 &v : first)
        out.push_back({static_cast<float>(v.x * std::cos(angle) - v.y * std::sin(angle) + i),
                       static_cast<float>(v.x * std::sin(angle) + v.y * std::cos(angle)), v.z});
    return out;
}

::testing::AssertionResult SameTriangles(const CMesh &mesh, const std::vector<MeshTriangle> &triangles) {
    if (mesh.triangleCount != static_cast<std::int32_t>(triangles.size()))
        return ::testing::AssertionFailure()
               << mesh.triangleCount << " triangles read, " << triangles.size() << " written";
    for (std::size_t n = 0; n < triangles.size(); ++n) {
        for (int k = 0; k < 3; ++k) {
            const MeshTriangle &read = mesh.triangles[n];
            const MeshTriangle &written = triangles[n];
            if (read.vertex[k] != written.vertex[k] || read.texel[k].s != written.texel[k].s ||
                read.texel[k].t != written.texel[k].t)
                return ::testing::AssertionFailure() << "triangle " << n << " corner " << k << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WithinStep(const CMesh &mesh, const Md2FileView &file, const Md2ExportModel &model) {
    if (mesh.frameCount != static_cast<std::int32_t>(model.frames.size()) || file.frames.size() != model.frames.size())
        return ::testing::AssertionFailure() << "frame counts differ";
    for (std::size_t f = 0; f < model.frames.size(); ++f) {
        const float *scale = file.frames[f].scale;
        for (std::int32_t i = 0; i < model.vertexCount; ++i) {
            const Vector3 &read = mesh.frames[f][i];
            const Vector3 &written = model.frames[f].vertices[i];
            const float error[3] = {std::fabs(read.x - written.x), std::fabs(read.y - written.y),
                                    std::fabs(read.z - written.z)};
            for (int axis = 0; axis < 3; ++axis) {
                if (!(error[axis] <= scale[axis] / 2.0f + kDecodeRounding))
                    return ::testing::AssertionFailure() << "frame " << f << " vertex " << i << " axis " << axis
                                                         << " is " << error[axis] << " off, step " << scale[axis];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace exporttest
