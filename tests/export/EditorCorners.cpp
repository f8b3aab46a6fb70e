// The editor's posed corners of a figure, and the largest gap to a file's.
#include "EditorCorners.h"

#include "anim/PoseCapture.h"
#include "anim/PosedVertices.h"
#include "export/GltfAxes.h"
#include "scene/VectorMath.h"
#include "skeleton/BoneTransform.h"

#include <algorithm>
#include <cmath>

namespace exporttest {

std::vector<Vector3> EditorCorners(CFigure &figure, const anim::CAnimation &animation, std::int32_t frame) {
    std::vector<Vector3> posed;
    EXPECT_TRUE(anim::PosedVertices(animation, frame, figure, posed, anim::PoseSpace::Drawn));
    const anim::ObjectPose before = anim::CaptureObjectPose(figure);
    anim::ApplyObjectPose(figure, animation.PoseAt(frame, figure));
    const Matrix4 root = BoneLocalMatrix(figure.skeleton.root);
    anim::ApplyObjectPose(figure, before);
    std::vector<Vector3> corners;
    for (std::int32_t n = 0; n < figure.mesh.triangleCount; ++n)
        for (int c = 0; c < MeshTriangle::kCorners; ++c) {
            Vector3 drawn;
            TransformPoint(root, posed[static_cast<std::size_t>(figure.mesh.triangles[n].vertex[c])], drawn);
            corners.push_back(drawn);
        }
    return corners;
}

::testing::AssertionResult SameCorners(const std::vector<std::array<double, 3>> &file, double metresPerUnit,
                                       const std::vector<Vector3> &editor) {
    if (file.size() != editor.size())
        return ::testing::AssertionFailure() << file.size() << " corners in the file, " << editor.size() << " drawn";
    const GltfAxes axes(metresPerUnit);
    double worst = 0.0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        const std::array<double, 3> scene = axes.ScenePoint(file[i]);
        const double d = std::max(
            {std::fabs(scene[0] - editor[i].x), std::fabs(scene[1] - editor[i].y), std::fabs(scene[2] - editor[i].z)});
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > kPositionTolerance)
        return ::testing::AssertionFailure() << "corner " << at << " is " << worst << " units from the editor's";
    return ::testing::AssertionSuccess();
}

} // namespace exporttest
