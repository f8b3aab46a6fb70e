// Types shared by all scene code: vectors, matrices, the view's enumerations, window rectangles.
#pragma once

#include <cstdint>

struct Vector3 {
    float x, y, z;
};

// Sixteen floats in OpenGL's column-major order; elements 12, 13, 14 hold the translation.
struct Matrix4 {
    float m[16];
};

namespace scene {

// 32-bit values, as the scene's interfaces and records hold them.
enum class ObjectKind : std::int32_t { Model = 0, Figure = 1, Light = 2 };

enum class RenderMode : std::int32_t { Wireframe = 1, WireframeNoBack = 2, Shaded = 3, Textured = 4 };

// Front and Back came after Custom: the values the others had stay theirs.
enum class ViewOrientation : std::int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3, Custom = 4, Front = 5, Back = 6 };

enum class EditTool : std::int32_t { DefaultSelect = 0, Select = 1, Move = 2, Rotate = 3, Size = 4 };

enum class AxisLock : std::int32_t { X = 0, Y = 1, Z = 2, XY = 3 };

// Picking exists only while a picking pass draws in feedback mode.
enum class SelectionMode : std::int32_t { View = 0, Objects = 1, Vertex = 2, Bones = 3, Camera = 4, Picking = 5 };

enum class PickOp : std::int32_t { AddInRect = 0, RemoveInRect = 1, SelectAll = 2, DeselectAll = 3 };

} // namespace scene

// Client pixel, or OpenGL window point (origin bottom left, y upward) where so stated.
struct WindowPoint {
    std::int32_t x, y;
};

// OpenGL window coordinates, normalised: left <= right, top <= bottom.
struct WindowRect {
    std::int32_t left, top, right, bottom;
};
