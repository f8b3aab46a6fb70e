// Column-major 4 x 4 matrix arithmetic with the meaning of OpenGL's matrix calls.
#pragma once

#include "scene/SceneTypes.h"

Matrix4 IdentityMatrix();
// a · b: b is applied to a point first, as a glMultMatrix of b onto a.
Matrix4 MultiplyMatrices(const Matrix4 &a, const Matrix4 &b);
Matrix4 TranslationMatrix(const Vector3 &offset);
Matrix4 ScaleMatrix(const Vector3 &factors);
// Right-hand rotations by degrees about one coordinate axis, as glRotatef gives them.
Matrix4 RotationAboutX(float degrees);
Matrix4 RotationAboutY(float degrees);
Matrix4 RotationAboutZ(float degrees);
// The inverse of a matrix made of turns and moves only (no scale or shear): transposed turn,
// moved back.
Matrix4 InvertRigidMatrix(const Matrix4 &m);
// The inverse of a matrix of turns, moves and scales (its last row 0, 0, 0, 1); false, out
// untouched, when it flattens space (a scale of 0).
bool InvertAffineMatrix(const Matrix4 &m, Matrix4 &out);
