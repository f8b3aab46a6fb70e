// Matrix products and the elementary transforms.
#include "skeleton/Matrix4Math.h"

#include "scene/VectorMath.h"

#include <cmath>

namespace {

struct SineCosine {
    float s, c;
};

SineCosine SineCosineOfDegrees(float degrees) {
    const double radians = static_cast<double>(degrees) * kRadiansPerDegree;
    return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}

} // namespace

Matrix4 IdentityMatrix() {
    Matrix4 out{};
    out.m[0] = out.m[5] = out.m[10] = out.m[15] = 1.0f;
    return out;
}

Matrix4 MultiplyMatrices(const Matrix4 &a, const Matrix4 &b) {
    Matrix4 out{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            out.m[column * 4 + row] = sum;
        }
    return out;
}

Matrix4 TranslationMatrix(const Vector3 &offset) {
    Matrix4 out = IdentityMatrix();
    out.m[12] = offset.x;
    out.m[13] = offset.y;
    out.m[14] = offset.z;
    return out;
}

Matrix4 ScaleMatrix(const Vector3 &factors) {
    Matrix4 out = IdentityMatrix();
    out.m[0] = factors.x;
    out.m[5] = factors.y;
    out.m[10] = factors.z;
    return out;
}

Matrix4 RotationAboutX(float degrees) {
    const SineCosine a = SineCosineOfDegrees(degrees);
    Matrix4 out = IdentityMatrix();
    out.m[5] = a.c;
    out.m[6] = a.s;
    out.m[9] = -a.s;
    out.m[10] = a.c;
    return out;
}

Matrix4 RotationAboutY(float degrees) {
    const SineCosine a = SineCosineOfDegrees(degrees);
    Matrix4 out = IdentityMatrix();
    out.m[0] = a.c;
    out.m[2] = -a.s;
    out.m[8] = a.s;
    out.m[10] = a.c;
    return out;
}

Matrix4 RotationAboutZ(float degrees) {
    const SineCosine a = SineCosineOfDegrees(degrees);
    Matrix4 out = IdentityMatrix();
    out.m[0] = a.c;
    out.m[1] = a.s;
    out.m[4] = -a.s;
    out.m[5] = a.c;
    return out;
}

Matrix4 InvertRigidMatrix(const Matrix4 &m) {
    // Column-major: element (row r, column c) is m[c * 4 + r]; the turn's inverse is its transpose.
    Matrix4 out = IdentityMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[c * 4 + r] = m.m[r * 4 + c];
    for (int r = 0; r < 3; ++r)
        out.m[12 + r] = -(out.m[r] * m.m[12] + out.m[4 + r] * m.m[13] + out.m[8 + r] * m.m[14]);
    return out;
}
