// A Z-up model as Quake II games ship them, as a model and as a figure: upright in the views, exported in its own axes.
#include "MessageRecorder.h"
#include "OffscreenGL.h"

#include "anim/Animation.h"
#include "export/Md2ObjectExport.h"
#include "export/Md2Writer.h"
#include "glview/OpenGLView.h"
#include "mesh/Mesh.h"
#include "skeleton/BareSkeleton.h"
#include "skeleton/Figure.h"
#include "ui/OrientationPresets.h"
#include "ui/ViewCamera.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Square, as the views' fixed projection aspect is: what stands tall is tall on the screen.
constexpr int kWidth = 200;
constexpr int kHeight = 200;

// A soldier-sized column, as a game's model stands: feet at z = -24, head at 32, 10 deep along
// x (where it looks), 16 wide along y, the toes a little forward.
const std::vector<Vector3> kColumn = {{-5, -8, -24}, {7, -8, -24}, {7, 8, -24}, {-5, 8, -24},
                                      {-5, -8, 32},  {5, -8, 32},  {5, 8, 32},  {-5, 8, 32}};

// Its six faces, two triangles each, counter-clockwise seen from outside.
std::vector<MeshTriangle> ColumnTriangles() {
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    std::vector<MeshTriangle> out;
    for (const auto &q : quads) {
        out.push_back(MeshTriangle{{q[0], q[1], q[2]}, {{0, 0}, {7, 0}, {7, 7}}});
        out.push_back(MeshTriangle{{q[0], q[2], q[3]}, {{0, 0}, {7, 7}, {0, 7}}});
    }
    return out;
}

// The column as an MD2 file written by our writer and read back by the editor's reader.
std::string WriteColumnMd2() {
    Md2ExportModel model;
    model.vertexCount = static_cast<std::int32_t>(kColumn.size());
    model.triangles = ColumnTriangles();
    model.skinWidth = 8;
    model.skinHeight = 8;
    model.frames.push_back({"stand01", kColumn});
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(EncodeMd2(model, Md2BoxMode::PerFrame, bytes).Ok());
    const std::string path =
        (std::filesystem::temp_directory_path() / ("upright-column-" + std::to_string(::getpid()) + ".md2")).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

struct DrawnBox {
    int width = 0;
    int height = 0;
};

// The extent of what the object draws in a view at the preset.
DrawnBox DrawAt(CModel &object, scene::ViewOrientation orientation) {
    COpenGLView view;
    view.InitGL(scene::RenderMode::Shaded);
    glViewport(0, 0, kWidth, kHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EditContext ctx{};
    ctx.renderMode = scene::RenderMode::Shaded;
    ctx.selectionMode = scene::SelectionMode::Objects;
    ctx.frameIndex = kShownFrameIndex;
    ApplyOrientationPreset(*FindOrientationPreset(orientation), ctx);
    LoadCameraTransform(ctx);
    object.Draw(&ctx);
    glFinish();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t *p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            if (p[0] || p[1] || p[2]) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    return right < 0 ? DrawnBox{} : DrawnBox{right - left + 1, top - bottom + 1};
}

enum class Kind { Model, Figure };

class UprightColumn : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        path = WriteColumnMd2();
        if (GetParam() == Kind::Figure) {
            auto figure = std::make_unique<CFigure>();
            ASSERT_EQ(figure->LoadModel(path), 1);
            // As an import or a figure without a bones file gets it: a root and a default bone.
            skel::MakeBareSkeleton(figure->skeleton, figure->GetVertexCount());
            object = std::move(figure);
        } else {
            object = std::make_unique<CModel>();
            ASSERT_EQ(object->LoadModel(path), 1);
        }
    }
    void TearDown() override { std::remove(path.c_str()); }

    testsupport::OffscreenGL gl{kWidth, kHeight};
    testsupport::MessageRecorder quiet;
    std::string path;
    std::unique_ptr<CModel> object;
};

TEST_P(UprightColumn, StandsUprightFromTheSideAndShowsItsFootprintFromAboveAndBelow) {
    for (const scene::ViewOrientation side : {scene::ViewOrientation::Left, scene::ViewOrientation::Right}) {
        const DrawnBox box = DrawAt(*object, side);
        ASSERT_GT(box.width, 0) << "nothing drawn";
        // 56 units tall, 16 wide as seen along x.
        EXPECT_GT(box.height, 2 * box.width) << "lies on its side: " << box.width << " x " << box.height;
    }
    for (const scene::ViewOrientation end : {scene::ViewOrientation::Top, scene::ViewOrientation::Bottom}) {
        const DrawnBox box = DrawAt(*object, end);
        ASSERT_GT(box.width, 0) << "nothing drawn";
        // Seen along z: the 12 x 16 footprint with the sides in perspective around it, never the
        // long shape of the 56 units of its height.
        EXPECT_LT(box.height, box.width * 2) << box.width << " x " << box.height;
        EXPECT_LT(box.width, box.height * 2) << box.width << " x " << box.height;
    }
}

TEST_P(UprightColumn, ExportsInItsOwnAxesUnchanged) {
    const anim::CAnimation asItStands;
    Md2ExportSettings settings;
    Md2ExportPlan plan;
    ASSERT_TRUE(PlanMd2Export(*object, AnimationFrames(asItStands, *object), settings, path, plan).Ok());
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodeMd2(plan.model, settings.box, bytes).Ok());
    CMesh back;
    ASSERT_EQ(back.LoadFromMemory(bytes.data(), bytes.size()), 1);
    ASSERT_EQ(back.vertexCount, static_cast<std::int32_t>(kColumn.size()));
    // Within the packing step of a 56-unit box (about 0.22 units), twice quantised.
    for (std::size_t i = 0; i < kColumn.size(); ++i) {
        const Vector3 &v = back.frames[0][i];
        EXPECT_NEAR(v.x, kColumn[i].x, 0.25f) << "vertex " << i;
        EXPECT_NEAR(v.y, kColumn[i].y, 0.25f) << "vertex " << i;
        EXPECT_NEAR(v.z, kColumn[i].z, 0.25f) << "vertex " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UprightColumn, testing::Values(Kind::Model, Kind::Figure),
                         [](const auto &info) { return info.param == Kind::Model ? "model" : "figure"; });

} // namespace
