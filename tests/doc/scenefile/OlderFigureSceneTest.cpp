// Scene files from before figures stood in their MD2's axes: their figures open placed as they showed.
#include "doc/scenefile/SceneJson.h"
#include "scene/VectorMath.h"
#include "skeleton/Bone.h"
#include "skeleton/BoneTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kTolerance = 1e-4f;

// A crate, then a figure with one default bone at rest owning every vertex; its root as given, and
// the same root in the one keyframe.
std::string SceneText(const std::string &version, const std::string &trans, const std::string &rot) {
    const std::string limits = R"("scale": [1, 1, 1], "rotMin": [0, 0, 0], "rotMax": [0, 0, 0])";
    const std::string root = R"("trans": )" + trans + R"(, "rot": )" + rot + ", " + limits;
    return R"({"format": "marovex-scene", "version": ")" + version + R"(",
        "objects": [
            {"kind": "model", "model": "crate.md2", "color": [0, 1, 0], "position": [4, 5, 6], "angles": [10, 20, 30]},
            {"kind": "figure", "model": "figure.md2", "color": [0, 1, 0], "position": [0, 0, 0], "angles": [0, 0, 0],
             "skeleton": {"vertexCount": 2, "root": {"id": 0, )" +
           root + R"(},
                          "bones": [{"id": 1, "parent": -1, "trans": [0, 0, 0], "rot": [0, 0, 0], )" +
           limits + R"(, "weights": [0, 1, 1, 1]}]}}],
        "animation": {"steps": 0, "loop": false, "rate": 10, "frame": 0, "keyframes": [
            {"name": "stand", "hold": 0, "poses": [
                {"position": [4, 5, 6], "angles": [10, 20, 30], "md2Frame": -1},
                {)" +
           R"("position": )" + trans + R"(, "angles": )" + rot + R"(, "md2Frame": -1,
                 "bones": [{"trans": [0, 0, 0], "rot": [0, 0, 0], "scale": [1, 1, 1]}]}]}]}})";
}

// Where the figure's draw now puts a vertex that its default bone holds at rest: the root's
// transform applied once.
Vector3 Shown(const Vector3 &trans, const Vector3 &rot, const Vector3 &vertex) {
    CBone root;
    root.trans = trans;
    root.rot = rot;
    Vector3 out;
    TransformPoint(BoneLocalMatrix(root), vertex, out);
    return out;
}

void ExpectNear(const Vector3 &actual, const Vector3 &expected, const std::string &what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

struct OlderFigureCase {
    const char *label;
    const char *trans;
    const char *rot;
    std::vector<Vector3> stored; // mesh vertices
    std::vector<Vector3> shown;  // where the program of that version drew them
};

std::ostream &operator<<(std::ostream &out, const OlderFigureCase &c) { return out << c.label; }

class OlderFigureScene : public testing::TestWithParam<OlderFigureCase> {};

// The older views drew a bone-moved vertex at L · turn · L · L · p, the turn (x, y, z) -> (-y, z, -x).
TEST_P(OlderFigureScene, OpensWithItsFigureWhereThatVersionShowedIt) {
    const OlderFigureCase &c = GetParam();
    for (const std::string version : {"1.0", "1.4"}) {
        const std::string text = SceneText(version, c.trans, c.rot);
        doc::SceneRecord scene;
        const doc::SceneReadResult result = doc::ReadSceneJson(text.data(), text.size(), scene);
        ASSERT_TRUE(result.ok()) << result.reason;
        ASSERT_EQ(scene.objects.size(), 2u);
        const doc::ObjectRecord &figure = scene.objects[1];
        for (std::size_t v = 0; v < c.stored.size(); ++v)
            ExpectNear(Shown(figure.skeleton.root.trans, figure.skeleton.root.rot, c.stored[v]), c.shown[v],
                       version + ", vertex " + std::to_string(v));
        // The object's placement is its root's; the keyframe's pose moves the same way.
        ExpectNear(figure.position, figure.skeleton.root.trans, version + ", position");
        ExpectNear({figure.angles[0], figure.angles[1], figure.angles[2]}, figure.skeleton.root.rot,
                   version + ", angles");
        if (version == "1.0")
            continue; // a 1.0 file has no animation: its one keyframe is made from the objects
        ASSERT_EQ(scene.animation.keyframes.size(), 1u);
        const anim::ObjectPose &pose = scene.animation.keyframes[0].poses[1];
        ExpectNear(pose.position, figure.skeleton.root.trans, version + ", keyframe position");
        ExpectNear(pose.angles, figure.skeleton.root.rot, version + ", keyframe angles");
        // Models never had the turn: they keep their placement.
        ExpectNear(scene.objects[0].position, {4, 5, 6}, version + ", model");
        ExpectNear(scene.animation.keyframes[0].poses[0].angles, {10, 20, 30}, version + ", model's keyframe");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roots, OlderFigureScene,
    testing::Values(
        // The sample figure of those versions: its file turned back, its root ROT 90 0 -90, standing.
        OlderFigureCase{"sampleRoot", "[0, 0, 0]", "[90, 0, -90]", {{-10, 0, 0}, {0, -3, 0}}, {{0, 0, 10}, {3, 0, 0}}},
        // An unturned root moved by (1, 0, 0): its move entered three times, twice turned.
        OlderFigureCase{"movedRoot", "[1, 0, 0]", "[0, 0, 0]", {{0, 0, 0}, {0, 0, 1}}, {{1, 0, -2}, {1, 1, -2}}},
        // A root turned a quarter about z, unmoved: a half turn, the turn, then the quarter turn.
        OlderFigureCase{"turnedRoot", "[0, 0, 0]", "[0, 0, 90]", {{1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {-1, 0, 0}}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(NewerFigureScene, AFileOfThisVersionKeepsItsRootAsWritten) {
    const std::string text = SceneText("1.5", "[1, 2, 3]", "[90, 0, -90]");
    doc::SceneRecord scene;
    const doc::SceneReadResult result = doc::ReadSceneJson(text.data(), text.size(), scene);
    ASSERT_TRUE(result.ok()) << result.reason;
    ASSERT_EQ(scene.objects.size(), 2u);
    ExpectNear(scene.objects[1].skeleton.root.trans, {1, 2, 3}, "root trans");
    ExpectNear(scene.objects[1].skeleton.root.rot, {90, 0, -90}, "root rot");
    ExpectNear(scene.animation.keyframes.at(0).poses.at(1).angles, {90, 0, -90}, "keyframe angles");
}

} // namespace
