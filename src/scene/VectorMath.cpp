// Vector routines: the sums are formed in a fixed order so results match the drawing code's.
#include "scene/VectorMath.h"

#include <cmath>

namespace {

float NormalizeThree(float &x, float &y, float &z) {
    float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f)
        return 0.0f;
    x /= length;
    y /= length;
    z /= length;
    return length;
}

} // namespace

bool SameVector(const Vector3 &a, const Vector3 &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void CopyVector(const Vector3 &source, Vector3 &destination) {
    destination.x = source.x;
    destination.y = source.y;
    destination.z = source.z;
}

void TransformPoint(const Matrix4 &matrix, const Vector3 &point, Vector3 &out) {
    const float *m = matrix.m;
    // Computed into a local so that an aliased out cannot spoil the later components.
    Vector3 result;
    result.x = m[8] * point.z + m[4] * point.y + m[0] * point.x + m[12];
    result.y = m[9] * point.z + m[5] * point.y + m[1] * point.x + m[13];
    result.z = m[10] * point.z + m[6] * point.y + m[2] * point.x + m[14];
    out = result;
}

float Normalize(float values[3]) { return NormalizeThree(values[0], values[1], values[2]); }

float Normalize(Vector3 &vector) { return NormalizeThree(vector.x, vector.y, vector.z); }

void AddScaled(const Vector3 &base, float s, const Vector3 &direction, Vector3 &out) {
    out.x = base.x + s * direction.x;
    out.y = base.y + s * direction.y;
    out.z = base.z + s * direction.z;
}

void TurnAboutAxis(int axis, float degrees, Vector3 &v) {
    constexpr float kRadiansPerDegree = 0.017453292f;
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    const Vector3 in = v;
    switch (axis) {
    case 0:
        v = {in.x, c * in.y - s * in.z, s * in.y + c * in.z};
        break;
    case 1:
        v = {c * in.x + s * in.z, in.y, -s * in.x + c * in.z};
        break;
    default:
        v = {c * in.x - s * in.y, s * in.x + c * in.y, in.z};
        break;
    }
}
