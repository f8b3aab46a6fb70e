// The view's guides: a ground grid and the scene's axes, drawn in scene coordinates and never picked.
#pragma once

namespace glview {

// A Quake II player stands 24 units below its model's origin: the grid lies on that floor.
constexpr float kGroundHeight = -24.0f;
constexpr float kGridSpacing = 8.0f;
constexpr int kGridCellsEachWay = 8;
constexpr float kAxisLength = 32.0f;

// Lines on the ground plane z = kGroundHeight, the two through the origin brighter. Draws with
// the depth test the render mode has, so solid objects hide what lies behind them; leaves every
// other GL state as it found it.
void DrawGroundGrid();
// x red, y green, z blue, from the point of the ground under the origin, kAxisLength long.
void DrawAxes();

} // namespace glview
