// Smoothed vertex normals: winding, sharing across faces, area weighting and bad indices.
#include "mesh/VertexNormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

MeshTriangle Triangle(std::int32_t a, std::int32_t b, std::int32_t c) {
    MeshTriangle t{};
    t.vertex[0] = a;
    t.vertex[1] = b;
    t.vertex[2] = c;
    return t;
}

Vector3 Unit(float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

struct NormalsCase {
    const char *name;
    std::vector<Vector3> positions;
    std::vector<MeshTriangle> triangles;
    std::vector<Vector3> expected;
};

class VertexNormalsTest : public ::testing::TestWithParam<NormalsCase> {};

TEST_P(VertexNormalsTest, GivesEachVertexItsSmoothedUnitNormal) {
    const NormalsCase &c = GetParam();
    // Filled with a value no case expects, so that a vertex left unwritten shows.
    std::vector<Vector3> normals(c.positions.size(), Vector3{7.0f, 7.0f, 7.0f});
    mesh::ComputeVertexNormals(c.triangles.data(), static_cast<std::int32_t>(c.triangles.size()), c.positions.data(),
                               static_cast<std::int32_t>(c.positions.size()), normals.data());
    ASSERT_EQ(c.expected.size(), normals.size());
    for (std::size_t i = 0; i < normals.size(); ++i) {
        EXPECT_NEAR(c.expected[i].x, normals[i].x, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(c.expected[i].y, normals[i].y, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(c.expected[i].z, normals[i].z, 1e-5f) << "vertex " << i;
    }
}

const Vector3 kUp = {0, 0, 1};
const Vector3 kDown = {0, 0, -1};

// A roof along y: the left slope rises from x = -1 to the ridge at x = 0, z = 1, the right one falls.
const std::vector<Vector3> kRoof = {{-1, 0, 0}, {-1, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 0}, {1, 1, 0}};
const Vector3 kLeftSlope = Unit(-1, 0, 1);
const Vector3 kRightSlope = Unit(1, 0, 1);

INSTANTIATE_TEST_SUITE_P(
    Meshes, VertexNormalsTest,
    ::testing::Values(
        // Counter-clockwise seen from +z: the normal points at the viewer.
        NormalsCase{"FlatSquareCounterClockwise",
                    {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
                    {Triangle(0, 1, 2), Triangle(0, 2, 3)},
                    {kUp, kUp, kUp, kUp}},
        NormalsCase{"FlatSquareClockwise",
                    {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
                    {Triangle(0, 2, 1), Triangle(0, 3, 2)},
                    {kDown, kDown, kDown, kDown}},
        // Each ridge vertex sums the three triangles it is in, two on its own side; the eaves keep their slope.
        NormalsCase{"RoofRidgeIsSmoothed",
                    kRoof,
                    {Triangle(0, 2, 1), Triangle(1, 2, 3), Triangle(2, 4, 3), Triangle(3, 4, 5)},
                    {kLeftSlope, kLeftSlope, Unit(-1, 0, 3), Unit(1, 0, 3), kRightSlope, kRightSlope}},
        // Vertex 0 joins a 4 x 4 floor (area 8, up) and a 1 x 1 wall facing -y (area 0.5).
        NormalsCase{"LargerFacesWeighMore",
                    {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 1}, {1, 0, 0}},
                    {Triangle(0, 1, 2), Triangle(0, 4, 3)},
                    {Unit(0, -0.5f, 8), kUp, kUp, {0, -1, 0}, {0, -1, 0}}},
        // Vertex 3 is in no triangle; a sliver with no area gives its corners no direction.
        NormalsCase{
            "UnusedAndDegenerateVerticesPointUp",
            {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}},
            {Triangle(0, 1, 2)},
            {mesh::kLoneVertexNormal, mesh::kLoneVertexNormal, mesh::kLoneVertexNormal, mesh::kLoneVertexNormal}},
        // Triangles naming vertices the mesh lacks are left out; the good one still counts.
        NormalsCase{"TrianglesOutsideTheMeshAreLeftOut",
                    {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}},
                    {Triangle(0, 2, 3), Triangle(-1, 1, 2), Triangle(0, 1, 2)},
                    {kUp, kUp, kUp}}),
    [](const ::testing::TestParamInfo<NormalsCase> &info) { return std::string(info.param.name); });

} // namespace
