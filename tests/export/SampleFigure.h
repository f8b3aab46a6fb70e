// The sample figure (mesh, bones, skin size) loaded for export tests, without a GL context.
#pragma once

#include "SamplePath.h"

#include "anim/Animation.h"
#include "export/Md2ObjectExport.h"
#include "skeleton/Figure.h"

#include <string>

namespace exporttest {

using testsupport::SamplePath;

// figure.md2 with figure.bon; the skin is named and sized as LoadSkin would leave it, without
// uploading it. False when a sample file cannot be read.
bool LoadSampleFigure(CFigure &figure);

// Each of the figure's own MD2 frames in turn, deformed by the bones as they stand, in mesh axes;
// every frame takes the keyframe name given.
Md2AnimationFrames EveryMeshFrame(CFigure &figure, const std::string &keyframe);

// 200 frames: the figure at rest ("idle1"), then with its head and right arm turned ("idle2"),
// 99 in-betweens each way, looping. The figure is left showing the first frame.
void MakeSampleAnimation(CFigure &figure, anim::CAnimation &animation);

// The frame every view shows until the animation picks another.
constexpr std::int32_t kShownFrame = 194;

} // namespace exporttest
