// The sample figure and prop: closed outward meshes on painted skin, a standing frame 194, bones that fit the editor.
#include "BonesTestParser.h"
#include "EditorFigureMath.h"
#include "Md2TestReader.h"
#include "MeshChecks.h"
#include "PcxTestDecoder.h"
#include "SampleBytes.h"

#include "samplegen/FigurePose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

constexpr std::size_t kStandingFrame = kFigureStandingFrame;

// Uses EXPECT because ASSERT needs a function that returns void. The reader fills its output only
// on success, so a file that cannot be read comes back empty, and callers must check its counts
// before they index into it.
Md2TestFile ReadSampleMd2(const std::string &name) {
    Md2TestFile file;
    std::string error;
    EXPECT_TRUE(ReadMd2ForTest(SampleBytes(name), file, error)) << name << ": " << error;
    return file;
}

PcxTestImage ReadSamplePcx(const std::string &name) {
    PcxTestImage image;
    std::string error;
    EXPECT_TRUE(DecodePcxForTest(SampleBytes(name), image, error)) << name << ": " << error;
    return image;
}

BonesTestFile ReadSampleBones() {
    const std::vector<std::uint8_t> &bytes = SampleBytes("figure.bon");
    BonesTestFile file;
    std::string error;
    EXPECT_TRUE(ParseBonesForTest(std::string(bytes.begin(), bytes.end()), file, error)) << error;
    return file;
}

double Distance(const Point &a, const Point &b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The editor shows an MD2 in its own axes, Quake II's: z up, facing +x.
Point Shown(const std::array<float, 3> &file) { return {file[0], file[1], file[2]}; }

// The bounds are inclusive: the tests compare them with GE and LE.
struct SampleCase {
    const char *mesh;
    const char *skin;
    std::int32_t minFrames;
    std::int32_t minVertices, maxVertices;
    std::size_t minSampledColours; // distinct skin colours under the triangles' centres
};

class SampleMesh : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleMesh, IsClosedWithOutwardFacesInEveryPiece) {
    const Md2TestFile file = ReadSampleMd2(GetParam().mesh);
    // Has to stop the test on failure: with no frames, the size minus one below would wrap round
    // to a huge number.
    ASSERT_GE(file.Field(md2field::FrameCount), GetParam().minFrames);
    EXPECT_GE(file.Field(md2field::VertexCount), GetParam().minVertices);
    EXPECT_LE(file.Field(md2field::VertexCount), GetParam().maxVertices);
    EXPECT_TRUE(EveryEdgeMeetsItsReverse(file));
    // The figure is measured in its standing frame; a mesh with a single frame falls back to frame
    // 0.
    const std::size_t shown = std::min<std::size_t>(kStandingFrame, file.frames.size() - 1);
    const std::vector<double> volumes = PieceVolumes(file, shown);
    // The volumes are signed, so one threshold above zero catches a piece turned inside out as
    // well as one with no thickness.
    for (std::size_t piece = 0; piece < volumes.size(); ++piece)
        EXPECT_GT(volumes[piece], 1.0) << "piece " << piece << " faces inward or is flat";
}

TEST_P(SampleMesh, NamesItsSkinAndMapsEveryTriangleOntoPaintedPixels) {
    const Md2TestFile file = ReadSampleMd2(GetParam().mesh);
    const PcxTestImage skin = ReadSamplePcx(GetParam().skin);
    // Compares the whole list, so a second skin name fails as well as a wrong one.
    ASSERT_EQ(file.skinNames, std::vector<std::string>{GetParam().skin});
    EXPECT_EQ(file.Field(md2field::SkinWidth), skin.width);
    EXPECT_EQ(file.Field(md2field::SkinHeight), skin.height);
    for (const auto &coord : file.texCoords) {
        // Inside the skin: a coordinate of its width is past its last texel (one engine moves it to 0).
        EXPECT_GE(coord[0], 0);
        EXPECT_LT(coord[0], skin.width);
        EXPECT_GE(coord[1], 0);
        EXPECT_LT(coord[1], skin.height);
    }
    // The figure skin's free rows keep the background colour, as its last pixel shows; no triangle may sample it.
    const std::uint8_t unused = skin.pixels.back();
    std::set<std::uint8_t> sampled;
    for (const auto &triangle : file.triangles) {
        double s = 0, t = 0;
        // Entries 3 to 5 of a triangle index the texture coordinates. Adding a third of each
        // corner gives the centre: corners at s = 0, 30 and 60 give 30.
        for (std::size_t k = 3; k < 6; ++k) {
            s += file.texCoords[static_cast<std::size_t>(triangle[k])][0] / 3.0;
            t += file.texCoords[static_cast<std::size_t>(triangle[k])][1] / 3.0;
        }
        // The cast drops the fraction and so picks the texel that holds the centre. The range
        // checks above do not stop the test, so the clamp keeps a centre past the right or bottom
        // edge within the pixels.
        const auto x = std::min(static_cast<std::int32_t>(s), skin.width - 1);
        const auto y = std::min(static_cast<std::int32_t>(t), skin.height - 1);
        // Pixels lie row by row: in a skin 100 wide, x = 5 and y = 2 is pixel 205.
        const std::uint8_t index = skin.pixels[static_cast<std::size_t>(y * skin.width + x)];
        if (std::string(GetParam().mesh) == "figure.md2") {
            EXPECT_NE(index, unused) << "triangle samples the unused skin at " << x << ", " << y;
        }
        sampled.insert(index);
    }
    EXPECT_GE(sampled.size(), GetParam().minSampledColours) << "textured mode would look like a flat fill";
}

// The figure needs 195 frames because its standing frame is number 194, counted from 0. GoogleTest
// allows only letters, digits and underscores in these names, so the first five characters are
// used, which leaves off the dot; they must differ between the samples.
INSTANTIATE_TEST_SUITE_P(Samples, SampleMesh,
                         ::testing::Values(SampleCase{"figure.md2", "figure.pcx", 195, 200, 600, 8},
                                           SampleCase{"model.md2", "model.pcx", 1, 8, 64, 2}),
                         [](const auto &info) { return std::string(info.param.mesh).substr(0, 5); });

TEST(FigureFrames, StandingFrameIsSymmetricAndTheIdleFramesSwayGently) {
    const Md2TestFile file = ReadSampleMd2("figure.md2");
    ASSERT_GT(file.frames.size(), kStandingFrame);
    // Half a packing step per axis, for the vertex and for its mirror image.
    const double tolerance = 0.2;
    // Mirrors each vertex in the plane y = 0, finds the vertex nearest to that image and returns
    // the worst such distance. The image of (2, 3, 10) is (2, -3, 10). Any vertex may serve as the
    // partner, so the mesh need not list its two halves in matching order.
    auto asymmetry = [&](std::size_t frame) {
        std::vector<Point> shown;
        for (const auto &position : file.frames[frame].positions)
            shown.push_back(Shown(position));
        double worst = 0;
        for (const Point &p : shown) {
            double nearest = 1e9;
            for (const Point &q : shown)
                nearest = std::min(nearest, Distance({p[0], -p[1], p[2]}, q));
            worst = std::max(worst, nearest);
        }
        return worst;
    };
    EXPECT_LT(asymmetry(kStandingFrame), tolerance);
    // This is the counterpart of the check above: a figure that never moved would pass that one,
    // but fails here.
    EXPECT_GT(asymmetry(kStandingFrame - 12), 0.3) << "a quarter period away the figure should lean";

    // The largest move of any vertex between two neighbouring frames. The lower bound demands
    // visible motion, the upper one rules out jumps. The reader gives every frame the same number
    // of positions, so one index means the same vertex in both frames.
    double largestStep = 0;
    for (std::size_t f = 1; f < file.frames.size(); ++f)
        for (std::size_t v = 0; v < file.frames[f].positions.size(); ++v)
            largestStep = std::max(
                largestStep, Distance(Shown(file.frames[f].positions[v]), Shown(file.frames[f - 1].positions[v])));
    EXPECT_GT(largestStep, 0.2);
    EXPECT_LT(largestStep, 1.0);
}

TEST(FigureBones, ListEachBodyPartWholeUnderOneBone) {
    const Md2TestFile mesh = ReadSampleMd2("figure.md2");
    const BonesTestFile bones = ReadSampleBones();
    // The checks below read sections 0 and 1 directly.
    ASSERT_GE(bones.sections.size(), 2u);
    const auto vertices = static_cast<std::size_t>(mesh.Field(md2field::VertexCount));
    // The root's number must equal the count of sections below it: 7 in a file of 8 sections.
    EXPECT_EQ(bones.sections[0].number, static_cast<std::int32_t>(bones.sections.size()) - 1);
    EXPECT_FALSE(bones.sections[0].parent);
    EXPECT_TRUE(bones.sections[0].assign.empty());
    EXPECT_TRUE(bones.sections[1].assign.empty()) << "ASSIGN in the default bone's section takes its vertices away";

    // Starts with the root's id so that bones may hang from the root.
    std::set<std::int32_t> ids{bones.sections[0].id.value_or(0)};
    std::vector<std::int32_t> owner(vertices, 1); // section of the bone each vertex follows; the default bone's first
    std::vector<std::int32_t> listings(vertices, 0);
    for (std::size_t s = 1; s < bones.sections.size(); ++s) {
        const BonesTestSection &section = bones.sections[s];
        ASSERT_TRUE(section.id && section.name && section.parent) << "section " << s;
        // The parent is looked up before the bone's own id goes in, so a bone that names itself as
        // its parent fails.
        EXPECT_EQ(ids.count(*section.parent), 1u) << *section.name << " hangs from no earlier bone";
        EXPECT_TRUE(ids.insert(*section.id).second) << "id " << *section.id << " used twice";
        for (std::int32_t v : section.assign) {
            // A bad index must end the test here, before it is used on the two vectors below.
            ASSERT_GE(v, 0);
            ASSERT_LT(static_cast<std::size_t>(v), vertices);
            owner[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(s);
            ++listings[static_cast<std::size_t>(v)];
        }
    }
    // A vertex listed twice would get weight 1 from two bones in EditorFigureMath, and the shifts
    // of both would be added to it.
    EXPECT_TRUE(std::all_of(listings.begin(), listings.end(), [](std::int32_t n) { return n <= 1; }));
    // Every piece of the mesh follows exactly one bone, and every bone that lists vertices gets whole pieces.
    const std::vector<std::int32_t> piece = PieceOfEachVertex(mesh);
    // Gathers the set of owning sections for each piece; a piece with two owners would be torn
    // apart as soon as one of them turned.
    std::map<std::int32_t, std::set<std::int32_t>> ownersOfPiece;
    for (std::size_t v = 0; v < vertices; ++v)
        ownersOfPiece[piece[v]].insert(owner[v]);
    std::set<std::int32_t> owningSections;
    for (const auto &[p, owners] : ownersOfPiece) {
        EXPECT_EQ(owners.size(), 1u) << "piece " << p << " is split between bones";
        owningSections.insert(*owners.begin());
    }
    EXPECT_EQ(owningSections.count(1), 1u) << "the default bone should keep the pelvis";
    // Sections that own no vertex are not counted here, so a bone without a part of its own does
    // not break the check.
    EXPECT_EQ(owningSections.size(), 7u) << "pelvis, torso, head, two arms, two legs";
}

// GoogleTest builds a new fixture for each test, so each starts from bones as the file gives them.
// The four members belong together: frame is the standing frame of mesh, and drawn is that frame
// as math places it with no bone turned, one point for each vertex in the same order.
class FigureInEditor : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = ReadSampleMd2("figure.md2");
        ASSERT_GT(mesh.frames.size(), kStandingFrame);
        std::string error;
        // Must succeed before DrawnMesh, which looks up a weight for every vertex of the frame. A
        // failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(math.Load(ReadSampleBones(), mesh.Field(md2field::VertexCount), error)) << error;
        frame = mesh.frames[kStandingFrame].positions;
        drawn = math.DrawnMesh(frame);
    }

    // Returns the first bone with a weight on the vertex, or BoneCount(), one past the last index,
    // if there is none. As long as the first bone lists no vertices itself, every vertex has an
    // owner, because it keeps what no other bone claims.
    std::size_t Owner(std::size_t vertex) const {
        for (std::size_t b = 0; b < math.BoneCount(); ++b)
            if (math.OwnsVertex(b, vertex))
                return b;
        return math.BoneCount();
    }

    Md2TestFile mesh;
    EditorFigureMath math;
    std::vector<std::array<float, 3>> frame;
    std::vector<Point> drawn;
};

TEST_F(FigureInEditor, ShowsTheStandingFrameUprightAndWhole) {
    double low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
    for (std::size_t v = 0; v < drawn.size(); ++v) {
        const Point expected = Shown(frame[v]);
        // At rest, the trans of the bones and the placement by the root must cancel out, so each
        // vertex has to appear just where the MD2 frame has it.
        EXPECT_LT(Distance(drawn[v], expected), 1e-3) << "vertex " << v << " leaves its place at rest";
        for (std::size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], drawn[v][k]);
            high[k] = std::max(high[k], drawn[v][k]);
        }
    }
    // Scene z is up on the screen: a standing figure is tall in z, wide in y (the arms), thin in x.
    EXPECT_GT(high[2] - low[2], 1.5 * (high[1] - low[1]));
    // A figure 48 units tall must therefore be less than 16 deep and, by the line above, less than
    // 32 wide.
    EXPECT_GT(high[2] - low[2], 3.0 * (high[0] - low[0]));
    std::map<std::string, double> meanHeight;
    std::map<std::string, std::int32_t> count;
    for (std::size_t v = 0; v < drawn.size(); ++v) {
        meanHeight[math.BoneName(Owner(v))] += drawn[v][2];
        ++count[math.BoneName(Owner(v))];
    }
    // Turns the sums into means in place. Both maps were filled in the same loop, so no count is
    // zero.
    for (auto &[name, height] : meanHeight)
        height /= count[name];
    // A name the bones file lacks would be added by the lookup with height 0.
    EXPECT_GT(meanHeight["Head"], meanHeight["Torso"]);
    EXPECT_GT(meanHeight["Torso"], meanHeight["Pelvis"]);
    EXPECT_GT(meanHeight["Pelvis"], meanHeight["LeftLeg"]);
    EXPECT_NEAR(meanHeight["LeftLeg"], meanHeight["RightLeg"], 0.01);
}

TEST_F(FigureInEditor, FacesPlusXWithItsLeftHandTowardsPlusY) {
    // Quake II's models look along +x: the toes reach forward of the heels, and the left arm
    // hangs on the +y side.
    double lowest = 1e9;
    // The lowest point has to be known before the next loop can tell which vertices belong to the
    // feet.
    for (const Point &p : drawn)
        lowest = std::min(lowest, p[2]);
    double footFront = -1e9, footBack = 1e9;
    std::map<std::string, double> meanY;
    std::map<std::string, std::int32_t> count;
    for (std::size_t v = 0; v < drawn.size(); ++v) {
        // Vertices within one unit of the lowest point count as the soles.
        if (drawn[v][2] < lowest + 1.0) {
            footFront = std::max(footFront, drawn[v][0]);
            footBack = std::min(footBack, drawn[v][0]);
        }
        meanY[math.BoneName(Owner(v))] += drawn[v][1];
        ++count[math.BoneName(Owner(v))];
    }
    EXPECT_GT(footFront, 1.0);
    // With the toes at x = 6 and the heels at -3, 6 exceeds 4 and the check passes; with the heels
    // at -5.5 the limit is 6.5 and it fails.
    EXPECT_GT(footFront, -footBack + 1.0) << "the feet reach as far back as forward";
    // If no vertex followed the bone, this would be 0 / 0, a NaN, and the comparison would fail.
    EXPECT_GT(meanY["LeftArm"] / count["LeftArm"], 2.0);
    EXPECT_LT(meanY["RightArm"] / count["RightArm"], -2.0);
}

TEST_F(FigureInEditor, DrawsEveryBoneOnTheJointOfItsPart) {
    for (std::size_t b = 0; b < math.BoneCount(); ++b) {
        double low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9}, nearest = 1e9;
        const Point bone = math.DrawnBone(b);
        bool owns = false;
        for (std::size_t v = 0; v < drawn.size(); ++v) {
            if (Owner(v) != b)
                continue;
            owns = true;
            nearest = std::min(nearest, Distance(drawn[v], bone));
            for (std::size_t k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], drawn[v][k]);
                high[k] = std::max(high[k], drawn[v][k]);
            }
        }
        // Without vertices the box still has its starting values, so there is nothing to compare
        // the bone with.
        if (!owns)
            continue;
        for (std::size_t k = 0; k < 3; ++k) {
            // The joint may lie slightly outside the box around its part, up to 0.6 on each axis.
            EXPECT_GE(bone[k], low[k] - 0.6) << math.BoneName(b) << " axis " << k;
            EXPECT_LE(bone[k], high[k] + 0.6) << math.BoneName(b) << " axis " << k;
        }
        // The box alone would accept a bone in the middle of a large part; a joint must also be
        // near some vertex of it.
        EXPECT_LT(nearest, 3.0) << math.BoneName(b) << " lies far inside its part, not at its joint";
    }
}

TEST_F(FigureInEditor, TurningABoneTurnsItsPartsAboutTheBoneAndNothingElse) {
    for (std::size_t b = 0; b < math.BoneCount(); ++b) {
        // A new copy for each bone keeps the turns from adding up and leaves math at rest for
        // comparison.
        EditorFigureMath turned = math;
        // Unequal turns about all three axes, so a mistake about any one of them can show.
        turned.SetRot(b, {25.0f, -35.0f, 40.0f});
        const std::vector<Point> moved = turned.DrawnMesh(frame);
        // Taken from the unturned bones; the next line checks that the bone's own turn has left
        // its origin there.
        const Point pivot = math.DrawnBone(b);
        EXPECT_LT(Distance(turned.DrawnBone(b), pivot), 1e-6) << math.BoneName(b);
        for (std::size_t v = 0; v < drawn.size(); ++v) {
            if (math.InSubtree(Owner(v), b)) {
                // A turn keeps every distance to its pivot, so the distance is compared and not
                // the position. Vertices of the bones below must keep it too, as they are carried
                // along.
                EXPECT_NEAR(Distance(moved[v], pivot), Distance(drawn[v], pivot), 1e-3)
                    << math.BoneName(b) << " tears vertex " << v << " from its part";
            } else {
                // Vertices outside the subtree have no turned bone on their path, so they must
                // stay put, under a much tighter limit.
                EXPECT_LT(Distance(moved[v], drawn[v]), 1e-6) << math.BoneName(b) << " moves vertex " << v;
            }
        }
    }
}

} // namespace
