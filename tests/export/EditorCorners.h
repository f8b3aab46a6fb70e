// The figure's corners as its draw places them at a frame, and their comparison with a glTF file's posed corners.
#pragma once

#include "anim/Animation.h"
#include "skeleton/Figure.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace exporttest {

constexpr double kPositionTolerance = 1e-3; // scene units

// Where the figure's draw puts each triangle corner at frame: the posed vertices under the root
// bone's transform, in scene units.
std::vector<Vector3> EditorCorners(CFigure &figure, const anim::CAnimation &animation, std::int32_t frame);

// Each of the file's corners (glTF's axes, metresPerUnit to the unit) within kPositionTolerance of
// the editor's; else the worst one, said.
::testing::AssertionResult SameCorners(const std::vector<std::array<double, 3>> &file, double metresPerUnit,
                                       const std::vector<Vector3> &editor);

} // namespace exporttest
