// How the editor turns a figure's mesh, and the root rotation that puts the skeleton onto it.
#pragma once

#include "samplegen/SampleVec3.h"

// A figure's bone matrices start with the view's base turn (-90 degrees about x, then 90 about z,
// mapping (x, y, z) to (-y, z, -x)); the skeleton's own drawing has no such turn. A root bone with
// ROT 90 0 -90 undoes it, so that bones and mesh meet, and both then show the file's coordinates
// turned once by the base turn. The figure's file therefore stores its vertices turned back:
// display coordinates have z up, the figure facing -x and its right hand towards +y.
SampleVec3 FigureFileFromDisplay(SampleVec3 display);
SampleVec3 FigureDisplayFromFile(SampleVec3 file);

constexpr float kFigureRootRotX = 90.0f;
constexpr float kFigureRootRotY = 0.0f;
constexpr float kFigureRootRotZ = -90.0f;
