// A figure imported from a rigged glTF, exported again: its file poses as the editor does, its rest pose and inverse
// bind matrices those of the file it came from.
#include "EditorCorners.h"
#include "GltfReadBack.h"
#include "RiggedLegFixture.h"
#include "SceneFileFixtures.h"

#include "doc/gltfexport/GltfExportFile.h"
#include "export/GltfObjectExport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>

using docfixtures::ScratchFolder;
using exporttest::GltfReadBack;

namespace {

// Each parameterised case imports the fixture leg afresh, poses it, exports it to a scratch file,
// parses that file back and compares the corners skinned from its nodes and skin with the corners
// the editor computes for the same frame. One case walks an animation's keys and the frames
// between them, another takes a single posed frame with no animation. The last test compares the
// joints' own transforms and bind matrices with the source glTF instead of comparing vertices. The
// figure has to be imported before it is posed, and its pose must be in an animation before the
// export, which takes its poses from there.
constexpr double kRestTolerance = 1e-5; // metres, and quaternion and matrix elements

// A file that cannot be opened gives an empty vector here, not an error, so callers look at the
// parsed result's ok before using it.
std::vector<std::uint8_t> Bytes(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// tinygltf marks a node without a mesh by index -1, and 0 is a real mesh, hence the test for >= 0.
// The first such node wins; the exported figure is expected to have one.
int MeshNode(const GltfReadBack &file) {
    for (std::size_t i = 0; i < file.model.nodes.size(); ++i)
        if (file.model.nodes[i].mesh >= 0)
            return static_cast<int>(i);
    return -1;
}

// The inverse bind matrix the file's skin gives the joint node, by the node's name.
GltfMatrix InverseBindOf(const GltfReadBack &file, const std::string &name) {
    // A name that is no joint of the skin leaves the matrix all zeros. Multiplied by a rest frame
    // that gives 0 on the diagonal, so the rest test fails rather than passing by accident.
    GltfMatrix out{};
    const tinygltf::Skin &skin = file.model.skins.at(0);
    // The matrices come as one flat run of 16 values each, in the order of skin.joints and not of
    // the nodes: joint 2 owns elements 32 to 47.
    const std::vector<double> binds = file.Values(skin.inverseBindMatrices);
    for (std::size_t j = 0; j < skin.joints.size(); ++j)
        if (file.model.nodes[static_cast<std::size_t>(skin.joints[j])].name == name)
            for (std::size_t e = 0; e < 16; ++e)
                out[e] = binds[16 * j + e];
    return out;
}

struct ExportRow {
    const char *name;
    // Editor units times this are metres: 1/32 makes 32 units one metre.
    double metresPerUnit;
    const char *extension;
    bool toeBone; // a bone added in the editor, with no bind pose, below the imported ones
};

// gtest finds this by argument lookup and prints the row's name in place of the struct's raw
// bytes.
void PrintTo(const ExportRow &row, std::ostream *out) { *out << row.name; }

class ImportedRigExport : public ::testing::TestWithParam<ExportRow> {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests below may use figure
    // without a null check.
    void SetUp() override {
        std::string why;
        figure = gltffixture::ImportRiggedLeg(folder, why);
        ASSERT_NE(figure, nullptr) << why;
        ASSERT_EQ(figure->skeleton.boneCount, 3);
        for (std::int32_t b = 0; b < figure->skeleton.boneCount; ++b)
            ASSERT_TRUE(figure->skeleton.bones[b].bound) << figure->skeleton.bones[b].name;
        if (GetParam().toeBone) {
            ASSERT_TRUE(gltffixture::AddToeBone(*figure));
            // The new bone takes the place after the three imported ones, index 3, and must be
            // unbound, or the row would not cover a joint that has no bind matrix from the file.
            ASSERT_FALSE(figure->skeleton.bones[3].bound);
        }
    }

    ScratchFolder folder;
    // gtest builds a new fixture object for each test, so a pose or toe bone given to the figure
    // in one test does not reach the next.
    std::unique_ptr<CFigure> figure;
};

TEST_P(ImportedRigExport, EveryFrameSkinsToTheEditorsVertices) {
    const ExportRow &row = GetParam();
    anim::CAnimation animation;
    gltffixture::PoseRiggedLeg(*figure, animation);
    GltfExportSettings settings;
    settings.metresPerUnit = row.metresPerUnit;
    doc::GltfExportSummary summary;
    const std::string path = folder.PathOf(std::string("out") + row.extension);
    const GltfExportCheck check = doc::ExportGltfFile({figure.get()}, animation, 0, settings, path, &summary);
    ASSERT_TRUE(check.Ok()) << check.message;
    // The streamed front() is evaluated only when the expectation fails, that is, when notes has
    // at least one entry.
    EXPECT_TRUE(summary.notes.empty()) << summary.notes.front();

    const GltfReadBack file(Bytes(path));
    ASSERT_TRUE(file.ok) << file.error;
    ASSERT_EQ(file.model.animations.size(), 1u);
    const int mesh = MeshNode(file);
    ASSERT_GE(mesh, 0);
    // Planned from the same animation, the timeline pairs each time in the file with the editor
    // frame to compare it with.
    const GltfTimeline timeline = PlanGltfTimeline(animation);
    // Without more frames than keys, the second loop would only visit the keys again and
    // interpolation would go untested.
    ASSERT_GT(timeline.frames.size(), timeline.keys.size());
    for (const GltfKey &key : timeline.keys) {
        std::vector<GltfTransform> locals;
        ASSERT_TRUE(file.LocalsAt(key.time, locals)) << "no key at " << key.time;
        // The file's corners are in metres and the editor's in its own units, so the row's scale
        // goes into the comparison.
        EXPECT_TRUE(exporttest::SameCorners(file.PosedCorners(mesh, file.Globals(locals)), row.metresPerUnit,
                                            exporttest::EditorCorners(*figure, animation, key.frame)))
            << "key at frame " << key.frame;
    }
    // Between the keys a viewer interpolates: the in-betweens too are the editor's.
    for (const GltfKey &frame : timeline.frames) {
        std::vector<GltfTransform> locals;
        file.InterpolatedLocalsAt(frame.time, locals);
        EXPECT_TRUE(exporttest::SameCorners(file.PosedCorners(mesh, file.Globals(locals)), row.metresPerUnit,
                                            exporttest::EditorCorners(*figure, animation, frame.frame)))
            << "frame " << frame.frame;
    }
}

TEST_P(ImportedRigExport, AStillExportOfAPosedFrameSkinsToTheEditorsVertices) {
    const ExportRow &row = GetParam();
    anim::CAnimation animation;
    gltffixture::PoseRiggedLeg(*figure, animation);
    // The last keyframe alone: its pose is the rest of the file, which the inverse binds do not undo.
    const std::int32_t frame = animation.FirstFrameOf(2);
    // The empty animation takes in the pose the figure has at that moment, so ShowFrame has to
    // come first. PoseRiggedLeg leaves the figure at frame 0, and in the other order the still
    // would hold the unposed leg.
    anim::CAnimation still;
    const std::vector<CSceneObject *> objects = {figure.get()};
    animation.ShowFrame(frame, objects);
    still.AddMissingObjects(objects);
    GltfExportSettings settings;
    settings.metresPerUnit = row.metresPerUnit;
    const std::string path = folder.PathOf(std::string("still") + row.extension);
    ASSERT_TRUE(doc::ExportGltfFile({figure.get()}, still, 0, settings, path).Ok());
    const GltfReadBack file(Bytes(path));
    ASSERT_TRUE(file.ok) << file.error;
    // With one keyframe nothing moves, so the pose has to sit in the nodes' own transforms.
    EXPECT_TRUE(file.model.animations.empty());
    std::vector<GltfTransform> locals;
    ASSERT_TRUE(file.LocalsAt(0.0, locals));
    // The expected corners come from the full animation, not from the still one, so a pose lost on
    // the way into the still shows up as a difference.
    EXPECT_TRUE(exporttest::SameCorners(file.PosedCorners(MeshNode(file), file.Globals(locals)), row.metresPerUnit,
                                        exporttest::EditorCorners(*figure, animation, frame)));
}

// The row's name ends the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ImportedRigExport,
                         ::testing::Values(ExportRow{"quake_units_binary", 1.0 / 32.0, ".glb", false},
                                           ExportRow{"metre_units_json", 1.0, ".gltf", false},
                                           ExportRow{"added_toe_bone", 1.0 / 32.0, ".glb", true}),
                         [](const ::testing::TestParamInfo<ExportRow> &info) { return std::string(info.param.name); });

// Imported at 32 units to the metre and exported at the same scale, the joints stand as in the
// file they came from and are bound by its matrices: a viewer's bind pose is the file's.
TEST(ImportedRigExportRest, TheJointsRestPoseAndInverseBindsAreTheFilesOwn) {
    ScratchFolder folder;
    std::string why;
    std::unique_ptr<CFigure> figure = gltffixture::ImportRiggedLeg(folder, why);
    ASSERT_NE(figure, nullptr) << why;
    // ImportRiggedLeg writes its source under this fixed name, and it is still in the folder to be
    // read.
    const GltfReadBack source(Bytes(folder.PathOf("leg.gltf")));
    ASSERT_TRUE(source.ok) << source.error;
    anim::CAnimation animation;
    gltffixture::PoseRiggedLeg(*figure, animation);
    const std::string path = folder.PathOf("out.glb");
    ASSERT_TRUE(doc::ExportGltfFile({figure.get()}, animation, 0, GltfExportSettings(), path).Ok());
    const GltfReadBack file(Bytes(path));
    ASSERT_TRUE(file.ok) << file.error;

    // One entry per node in node order, so that globals can be indexed by the node numbers
    // FindNode returns.
    std::vector<GltfTransform> rest;
    for (std::size_t i = 0; i < file.model.nodes.size(); ++i)
        rest.push_back(file.NodeTransform(static_cast<int>(i)));
    const std::vector<GltfMatrix> globals = file.Globals(rest);
    for (const char *name : {"hip", "knee", "ankle"}) {
        SCOPED_TRACE(name);
        const int theirs = source.FindNode(name);
        const int ours = file.FindNode(name);
        ASSERT_GE(theirs, 0);
        ASSERT_GE(ours, 0);
        const GltfTransform want = source.NodeTransform(theirs);
        const GltfTransform got = file.NodeTransform(ours);
        // A quaternion and its negative are the same turn. For the hip's 30 degrees about z,
        // (0.966, 0, 0, 0.259) and (-0.966, 0, 0, -0.259) have the dot product -1, and the sign
        // turns the second into the first before the elements are compared.
        const double sign = anim::QuaternionDot(want.rotation, got.rotation) < 0.0 ? -1.0 : 1.0;
        EXPECT_NEAR(sign * got.rotation.w, want.rotation.w, kRestTolerance);
        EXPECT_NEAR(sign * got.rotation.x, want.rotation.x, kRestTolerance);
        EXPECT_NEAR(sign * got.rotation.y, want.rotation.y, kRestTolerance);
        EXPECT_NEAR(sign * got.rotation.z, want.rotation.z, kRestTolerance);
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(got.translation[c], want.translation[c], kRestTolerance) << "translation " << c;
            EXPECT_NEAR(got.scale[c], want.scale[c], kRestTolerance) << "scale " << c;
        }
        const GltfMatrix bind = InverseBindOf(file, name);
        const GltfMatrix fileBind = InverseBindOf(source, name);
        // Posed at rest, the joint's frame undoes its inverse bind matrix.
        const GltfMatrix undone = MultiplyGltfMatrices(globals[static_cast<std::size_t>(ours)], bind);
        // Of the 16 elements the diagonal ones are 0, 5, 10 and 15, the multiples of five; the
        // product must be the identity.
        for (std::size_t e = 0; e < 16; ++e) {
            EXPECT_NEAR(bind[e], fileBind[e], kRestTolerance) << "inverse bind element " << e;
            EXPECT_NEAR(undone[e], e % 5 == 0 ? 1.0 : 0.0, kRestTolerance) << "rest times inverse bind element " << e;
        }
    }
}

} // namespace
