// The glTF export against the view's own drawing: every vertex where the object's draw puts it (GL feedback).
#include <gtest/gtest.h>

#include "FeedbackCapture.h"
#include "GltfReadBack.h"
#include "OffscreenGL.h"
#include "SampleFigure.h"
#include "export/GltfAxes.h"
#include "export/GltfObjectExport.h"
#include "export/GltfWriter.h"
#include "scene/EditContext.h"
#include "skeleton/Figure.h"

#include <cmath>

using namespace exporttest;
using feedbacktest::FeedbackRecord;

namespace {

// The orthographic box the draw is captured in, in scene units, and the viewport's side.
constexpr double kHalf = 64.0;
constexpr int kViewSide = 1024;
constexpr double kTolerance = 1e-3; // scene units

struct DrawnCase {
    const char *name;
    bool figure;
    double metresPerUnit;
};

class GltfAsDrawn : public ::testing::TestWithParam<DrawnCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        feedbacktest::SetOrthoView(kViewSide, kViewSide, -kHalf, kHalf, -kHalf, kHalf, -kHalf, kHalf);
    }

    // Each MD2 vertex where the object's picking pass puts it, back in scene units.
    std::vector<std::array<double, 3>> Drawn(CModel &object) {
        EditContext ctx{};
        ctx.selectionMode = scene::SelectionMode::Picking;
        ctx.frameIndex = kShownFrameIndex;
        const std::vector<FeedbackRecord> records =
            feedbacktest::CaptureFeedback(GL_3D, [&] { EXPECT_EQ(object.Draw(&ctx), 1); });
        std::vector<std::array<double, 3>> out(static_cast<std::size_t>(object.GetVertexCount()));
        for (std::size_t i = 0; i + 1 < records.size(); ++i)
            if (records[i].kind == FeedbackRecord::Marker && records[i + 1].kind == FeedbackRecord::Point) {
                const feedbacktest::FeedbackVertex &v = records[i + 1].vertices[0];
                const std::size_t index = static_cast<std::size_t>(records[i].marker);
                if (index < out.size())
                    // Window to scene: the viewport and glOrtho undone (its depth runs against z).
                    out[index] = {-kHalf + 2.0 * kHalf * v.x / kViewSide, -kHalf + 2.0 * kHalf * v.y / kViewSide,
                                  -(2.0 * v.z - 1.0) * kHalf};
            }
        return out;
    }

    testsupport::OffscreenGL gl;
};

TEST_P(GltfAsDrawn, EveryCornerOfTheStillExportIsWhereTheViewDrawsIt) {
    const DrawnCase &row = GetParam();
    std::unique_ptr<CModel> object;
    anim::CAnimation animation;
    if (row.figure) {
        auto figure = std::make_unique<CFigure>();
        ASSERT_TRUE(LoadSampleFigure(*figure));
        CSkeleton &skeleton = figure->skeleton;
        skeleton.FindBoneByName("Head", &skeleton.root)->rot = {10.0f, -20.0f, 35.0f};
        skeleton.FindBoneByName("LeftArm", &skeleton.root)->rot.y += 50.0f;
        skeleton.FindBoneByName("Torso", &skeleton.root)->trans.y += 1.5f;
        // Moved and turned as a drag leaves it.
        skeleton.root.trans = {4.0f, -3.0f, 2.0f};
        skeleton.root.rot.y += 30.0f;
        object = std::move(figure);
    } else {
        object = std::make_unique<CModel>();
        ASSERT_EQ(object->LoadModel(SamplePath("model.md2")), 1);
        object->position = {6.0f, -2.0f, 9.0f};
        object->angles[0] = 25.0f;
        object->angles[1] = -40.0f;
        object->angles[2] = 15.0f;
    }
    animation.AddMissingObjects({object.get()});
    animation.ShowFrame(0, {object.get()});

    GltfObjectRequest request;
    request.metresPerUnit = row.metresPerUnit;
    GltfScene scene;
    scene.objects.emplace_back();
    std::vector<std::string> notes;
    ASSERT_TRUE(PlanGltfObject(*object, animation, request, scene.objects[0], notes).Ok());
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodeGltf(scene, GltfFileKind::Binary, bytes).Ok());
    const GltfReadBack file(bytes);
    ASSERT_TRUE(file.ok) << file.error;
    int meshNode = -1;
    for (std::size_t i = 0; i < file.model.nodes.size(); ++i)
        if (file.model.nodes[i].mesh >= 0)
            meshNode = static_cast<int>(i);
    ASSERT_GE(meshNode, 0);
    std::vector<GltfTransform> locals;
    ASSERT_TRUE(file.LocalsAt(0.0, locals));
    const std::vector<std::array<double, 3>> corners = file.PosedCorners(meshNode, file.Globals(locals));

    const std::vector<std::array<double, 3>> drawn = Drawn(*object);
    ASSERT_EQ(corners.size(), static_cast<std::size_t>(3 * object->mesh.triangleCount));
    const GltfAxes axes(row.metresPerUnit);
    double worst = 0.0;
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        const std::array<double, 3> &view =
            drawn[static_cast<std::size_t>(object->mesh.triangles[corner / 3].vertex[corner % 3])];
        const std::array<double, 3> scene = axes.ScenePoint(corners[corner]);
        for (std::size_t axis = 0; axis < 3; ++axis)
            worst = std::max(worst, std::fabs(scene[axis] - view[axis]));
    }
    EXPECT_LE(worst, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Rows, GltfAsDrawn,
                         ::testing::Values(DrawnCase{"posed_figure", true, 1.0 / 32.0},
                                           DrawnCase{"placed_crate", false, 1.0 / 32.0},
                                           DrawnCase{"placed_crate_in_metres", false, 1.0}),
                         [](const ::testing::TestParamInfo<DrawnCase> &info) { return std::string(info.param.name); });

} // namespace
