// Matrix products and the elementary transforms.
#include "skeleton/Matrix4Math.h"

#include "scene/VectorMath.h"

#include <cmath>

namespace {

// Builds, multiplies and inverts column-major matrices, with the move in m[12] to m[14]. The
// elementary builders start from the identity and overwrite just the entries they need, the
// rotations sharing one sine and cosine step. Both inverses take the last row as 0, 0, 0, 1; only
// the affine one can fail.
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

// Order matters: a move by (1, 0, 0) times a 90 degree turn about z takes the point (1, 0, 0) to
// (0, 1, 0), then to (1, 1, 0).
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
    // The minus sits below the diagonal here, unlike for x and z, because a right-hand turn about
    // y carries z toward x: at 90 degrees (0, 0, 1) becomes (1, 0, 0).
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
    // Reads the transposed turn from out, so the loop above must be finished. For a 90 degree turn
    // about z with move (5, 0, 0), the transposed turn gives (0, -5, 0) and the inverse move is
    // (0, 5, 0).
    for (int r = 0; r < 3; ++r)
        out.m[12 + r] = -(out.m[r] * m.m[12] + out.m[4 + r] * m.m[13] + out.m[8 + r] * m.m[14]);
    return out;
}

bool InvertAffineMatrix(const Matrix4 &m, Matrix4 &out) {
    // The 3 x 3 part inverted by its cofactors (in double), then the move taken back through it.
    auto at = [&m](int r, int c) { return static_cast<double>(m.m[c * 4 + r]); };
    double inverse[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Row and column are swapped here, so the cofactors land already transposed, and
            // wrapping by % 3 brings their signs along. For r = 0, c = 1 the entry is at(2, 1) *
            // at(0, 2) - at(2, 2) * at(0, 1).
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inverse[r][c] = at(r1, c1) * at(r2, c2) - at(r1, c2) * at(r2, c1);
        }
    const double determinant = at(0, 0) * inverse[0][0] + at(0, 1) * inverse[1][0] + at(0, 2) * inverse[2][0];
    // Far below any scale a file would use, far above rounding.
    constexpr double kFlat = 1e-12;
    // The negated comparison refuses a NaN determinant too. A scale of 0.001 on all three axes
    // gives 1e-9 and still passes.
    if (!(std::fabs(determinant) > kFlat))
        return false;
    Matrix4 result = IdentityMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            result.m[c * 4 + r] = static_cast<float>(inverse[r][c] / determinant);
    for (int r = 0; r < 3; ++r) {
        double moved = 0.0;
        for (int c = 0; c < 3; ++c)
            moved += inverse[r][c] / determinant * at(c, 3);
        result.m[12 + r] = static_cast<float>(-moved);
    }
    // Written once m is no longer read, so out may be the same matrix as m.
    out = result;
    return true;
}
