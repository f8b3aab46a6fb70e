// Small vector routines on Vector3 and Matrix4 shared by all scene code.
#pragma once

#include "scene/SceneTypes.h"

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// Every component equal, exactly: whether an edit changed anything.
bool SameVector(const Vector3 &a, const Vector3 &b);

void CopyVector(const Vector3 &source, Vector3 &destination);

// out = matrix applied to point with its translation (column-major, elements 12..14 translate).
void TransformPoint(const Matrix4 &matrix, const Vector3 &point, Vector3 &out);

// Scales the three values to unit length and answers the length; a zero length leaves them.
float Normalize(float values[3]);
float Normalize(Vector3 &vector);

// out = base + s * direction, component by component; out may be base itself.
void AddScaled(const Vector3 &base, float s, const Vector3 &direction, Vector3 &out);

// Turns v right-handedly by degrees about the scene's x (axis 0), y (1) or z (2) axis, as glRotatef would.
void TurnAboutAxis(int axis, float degrees, Vector3 &v);
