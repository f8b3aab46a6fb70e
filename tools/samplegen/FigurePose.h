// The figure's idle animation: a gentle sway that passes through the rest pose at the standing frame.
#pragma once

#include "samplegen/FigureMesh.h"
#include "samplegen/SampleVec3.h"

#include <cstdint>
#include <vector>

// The editor shows frame 194 of every mesh; it must exist and show the figure standing at rest.
constexpr std::int32_t kFigureFrameCount = 200;
constexpr std::int32_t kFigureStandingFrame = 194;
constexpr std::int32_t kIdlePeriodFrames = 50;

// The vertex positions of one frame, in display coordinates.
std::vector<SampleVec3> PoseFigureFrame(const FigureMesh &mesh, std::int32_t frame);
