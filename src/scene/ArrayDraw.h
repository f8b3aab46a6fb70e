// Points and lines drawn from our own arrays, never between begin and end.
#pragma once

#include "scene/SceneTypes.h"

#include <GL/gl.h>
#include <cstdint>

namespace scene {

// The driver refills its buffer for begin/end vertices at every matrix change and keeps the
// retired ones: drawn that way, every pick and every drag left memory behind. These calls leave
// the client vertex-array state as they found it.

// count positions from points as primitive (points, lines, a strip).
void DrawPositions(GLenum primitive, const Vector3 *points, std::int32_t count);
// count positions in a plane, x and y after each other, as primitive.
void DrawPlanePositions(GLenum primitive, const GLfloat *xy, std::int32_t count);
// count points, each with its own colour: red, green, blue, then x, y, z.
void DrawColouredPoints(const GLfloat *colourAndPosition, std::int32_t count);
// The picking pass's points: marker i passed through before point i.
void DrawMarkedPoints(const Vector3 *points, std::int32_t count);

} // namespace scene
