// What a click hits and where drawn points are: triangle cover, front-most depth, points read back in scene units.
#include "PointSetObject.h"

#include "FeedbackCapture.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"
#include "scene/DrawnPoints.h"
#include "scene/SurfacePicking.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kViewWidth = 200;
constexpr int kViewHeight = 100;

// Triangles given in window units (the tests' ortho view maps scene x, y to window pixels and
// scene z 1..-1 to depth 0..1).
class TriangleSetObject : public CSceneObject {
public:
    explicit TriangleSetObject(std::vector<Vector3> corners) : corners(std::move(corners)) {}
    std::int32_t Draw(EditContext *) override {
        glBegin(GL_TRIANGLES);
        for (const Vector3 &c : corners)
            glVertex3f(c.x, c.y, c.z);
        glEnd();
        return 1;
    }
    std::int32_t GetTriangleCount() override { return static_cast<std::int32_t>(corners.size() / 3); }
    std::vector<Vector3> corners;
};

class SurfacePickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        feedbacktest::SetOrthoView(kViewWidth, kViewHeight, 0, kViewWidth, 0, kViewHeight, -1, 1);
    }
    testsupport::OffscreenGL gl{kViewWidth, kViewHeight};
    testsupport::MessageRecorder recorder;
    EditContext ctx{};
};

struct CoverCase {
    const char *name;
    float x, y;
    bool covered;
    float depth;
};

void PrintTo(const CoverCase &c, std::ostream *os) { *os << c.name; }

class TriangleCoverTest : public ::testing::TestWithParam<CoverCase> {};

} // namespace

TEST_P(TriangleCoverTest, InsideOrOnAnEdgeWithTheDepthThere) {
    const CoverCase &c = GetParam();
    // Depths 0, 0.3 and 0.6 at the corners; both windings must give the same answer.
    const float a[3] = {0, 0, 0.0f}, b[3] = {10, 0, 0.3f}, d[3] = {0, 10, 0.6f};
    for (bool reversed : {false, true}) {
        float depth = -1.0f;
        const bool covered = reversed ? scene::TriangleCovers(a, d, b, c.x, c.y, depth)
                                      : scene::TriangleCovers(a, b, d, c.x, c.y, depth);
        EXPECT_EQ(covered, c.covered) << (reversed ? "clockwise" : "counter-clockwise");
        if (c.covered) {
            EXPECT_NEAR(depth, c.depth, 1e-5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Points, TriangleCoverTest,
                         ::testing::Values(CoverCase{"Inside", 2, 2, true, 0.3f * 0.2f + 0.6f * 0.2f},
                                           CoverCase{"AtACorner", 10, 0, true, 0.3f},
                                           CoverCase{"OnTheLongEdge", 5, 5, true, 0.45f},
                                           CoverCase{"JustBeyondTheLongEdge", 5.01f, 5, false, 0},
                                           CoverCase{"Below", 2, -0.01f, false, 0},
                                           CoverCase{"FarAway", 100, 100, false, 0}),
                         [](const ::testing::TestParamInfo<CoverCase> &info) { return std::string(info.param.name); });

TEST(TriangleCover, ADegenerateTriangleCoversNothing) {
    const float a[3] = {0, 0, 0}, b[3] = {5, 5, 0}, c[3] = {10, 10, 0};
    float depth = 0;
    EXPECT_FALSE(scene::TriangleCovers(a, b, c, 5, 5, depth));
}

TEST_F(SurfacePickingTest, TheNearerOfTwoOverlappingTrianglesWinsInAnyPolygonMode) {
    // Far (scene z -0.5, depth 0.75) drawn first, near (z 0.5, depth 0.25) second, overlapping at (30, 30).
    TriangleSetObject object(
        {{10, 10, -0.5f}, {60, 10, -0.5f}, {10, 60, -0.5f}, {20, 20, 0.5f}, {80, 20, 0.5f}, {20, 80, 0.5f}});
    // A wireframe view with culling: the click still hits the insides, and the state comes back.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    float depth = -1;
    ASSERT_TRUE(scene::FrontSurfaceDepth(object, &ctx, 30.5f, 30.5f, depth));
    EXPECT_NEAR(depth, 0.25f, 1e-4f);
    ASSERT_TRUE(scene::FrontSurfaceDepth(object, &ctx, 12.5f, 12.5f, depth));
    EXPECT_NEAR(depth, 0.75f, 1e-4f);
    EXPECT_FALSE(scene::FrontSurfaceDepth(object, &ctx, 150.5f, 50.5f, depth));
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SurfacePickingTest, AnObjectWithoutTrianglesIsNeverHit) {
    TriangleSetObject object({});
    float depth = -1;
    EXPECT_FALSE(scene::FrontSurfaceDepth(object, &ctx, 10, 10, depth));
    EXPECT_EQ(depth, -1.0f);
}

TEST_F(SurfacePickingTest, DrawnPointsComeBackInSceneUnitsWhateverTheViewAndLeaveItAsItWas) {
    PointSetObject object({{1.5f, -2.25f, 3.0f}, {-300.0f, 40.0f, -7.5f}, {0, 0, 0}});
    // A camera the points must not go through: they are read in the scene's own units.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(30.0f, 1.0f, 1.0f, 0.0f);
    glTranslatef(5.0f, 6.0f, 7.0f);
    GLfloat modelBefore[16], projectionBefore[16];
    GLint viewportBefore[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelBefore);
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
    glGetIntegerv(GL_VIEWPORT, viewportBefore);
    ctx.selectionMode = scene::SelectionMode::Vertex;

    const std::vector<scene::DrawnPoint> points = scene::DrawnScenePoints(object, &ctx);
    ASSERT_EQ(points.size(), 3u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].marker, static_cast<std::int32_t>(i));
        EXPECT_NEAR(points[i].at.x, object.points[i].x, 0.01f) << "point " << i;
        EXPECT_NEAR(points[i].at.y, object.points[i].y, 0.01f) << "point " << i;
        EXPECT_NEAR(points[i].at.z, object.points[i].z, 0.01f) << "point " << i;
    }
    EXPECT_EQ(object.modeSeenInDraw, scene::SelectionMode::Picking);
    EXPECT_EQ(ctx.selectionMode, scene::SelectionMode::Vertex);
    GLfloat modelAfter[16], projectionAfter[16];
    GLint viewportAfter[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelAfter);
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    glGetIntegerv(GL_VIEWPORT, viewportAfter);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(modelAfter[i], modelBefore[i]) << "model-view element " << i;
        EXPECT_EQ(projectionAfter[i], projectionBefore[i]) << "projection element " << i;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(viewportAfter[i], viewportBefore[i]);
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(mode, GL_RENDER);
}

TEST_F(SurfacePickingTest, PointsBeyondTheReachAreLeftOutAndAnOverflowGivesNone) {
    PointSetObject far({{scene::kDrawnPointsReach * 2, 0, 0}, {1, 2, 3}});
    const std::vector<scene::DrawnPoint> points = scene::DrawnScenePoints(far, &ctx);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].marker, 1);

    // An object drawing more than it counts overflows the buffer: nothing rather than a part.
    PointSetObject liar({{1, 1, 1}, {2, 2, 2}});
    liar.extraPoints = 50;
    EXPECT_TRUE(scene::DrawnScenePoints(liar, &ctx).empty());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(BoundingSphere, CentreOfTheBoxAndTheFarthestPoint) {
    Vector3 centre{};
    float radius = -1;
    EXPECT_FALSE(scene::BoundingSphere({}, centre, radius));
    ASSERT_TRUE(scene::BoundingSphere({{0, 0, 0}, {10, 0, 0}, {0, 4, 0}, {2, 2, 2}}, centre, radius));
    EXPECT_FLOAT_EQ(centre.x, 5);
    EXPECT_FLOAT_EQ(centre.y, 2);
    EXPECT_FLOAT_EQ(centre.z, 1);
    EXPECT_FLOAT_EQ(radius, std::sqrt(25.0f + 4.0f + 1.0f));
    ASSERT_TRUE(scene::BoundingSphere({{3, 3, 3}}, centre, radius));
    EXPECT_EQ(radius, 0.0f);
}
