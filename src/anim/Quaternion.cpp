// Quaternion arithmetic in double precision, so repeated conversions keep bones steady.
#include "anim/Quaternion.h"

#include "scene/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace anim {

namespace {

// Closer than this the two turns are nearly one: a straight blend avoids dividing by sin(0).
constexpr double kNearlySameTurn = 0.9995;
// |sin y| beyond this is a quarter turn about y, where x and z turn about one axis.
constexpr double kGimbalSine = 0.9999995;

Quaternion Normalized(const Quaternion &q) {
    const double length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (!(length > 0.0))
        return {1.0, 0.0, 0.0, 0.0};
    return {q.w / length, q.x / length, q.y / length, q.z / length};
}

double Degrees(double radians) { return radians / kRadiansPerDegree; }

// Into (-180, 180].
double WrapHalfTurn(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped <= -180.0)
        wrapped += 360.0;
    else if (wrapped > 180.0)
        wrapped -= 360.0;
    return wrapped;
}

} // namespace

Quaternion QuaternionFromBoneAngles(const Vector3 &degrees) {
    const double hx = static_cast<double>(degrees.x) * kRadiansPerDegree / 2.0;
    const double hy = static_cast<double>(degrees.y) * kRadiansPerDegree / 2.0;
    const double hz = static_cast<double>(degrees.z) * kRadiansPerDegree / 2.0;
    const double cx = std::cos(hx), sx = std::sin(hx);
    const double cy = std::cos(hy), sy = std::sin(hy);
    const double cz = std::cos(hz), sz = std::sin(hz);
    // qz · qy · qx: the x turn acts on a point first, as in L(b).
    return {cz * cy * cx + sz * sy * sx, cz * cy * sx - sz * sy * cx, cz * sy * cx + sz * cy * sx,
            sz * cy * cx - cz * sy * sx};
}

Vector3 BoneAnglesFromQuaternion(const Quaternion &input, double xHint) {
    const Quaternion q = Normalized(input);
    const double sinY = std::clamp(2.0 * (q.w * q.y - q.z * q.x), -1.0, 1.0);
    if (std::fabs(sinY) > kGimbalSine) {
        // Rz(z) · Ry(±90) · Rx(x) = Rz(z ∓ x) · Ry(±90): only that difference (or sum) is known.
        const double r01 = 2.0 * (q.x * q.y - q.w * q.z);
        const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
        const double combined = Degrees(std::atan2(-r01, r11));
        const double x = WrapHalfTurn(xHint);
        const double z = sinY > 0.0 ? combined + x : combined - x;
        return {static_cast<float>(x), static_cast<float>(sinY > 0.0 ? 90.0 : -90.0),
                static_cast<float>(WrapHalfTurn(z))};
    }
    const double x = std::atan2(2.0 * (q.w * q.x + q.y * q.z), 1.0 - 2.0 * (q.x * q.x + q.y * q.y));
    const double y = std::asin(sinY);
    const double z = std::atan2(2.0 * (q.w * q.z + q.x * q.y), 1.0 - 2.0 * (q.y * q.y + q.z * q.z));
    return {static_cast<float>(Degrees(x)), static_cast<float>(Degrees(y)), static_cast<float>(Degrees(z))};
}

double QuaternionDot(const Quaternion &a, const Quaternion &b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

Quaternion Slerp(const Quaternion &from, const Quaternion &to, double t) {
    const Quaternion a = Normalized(from);
    Quaternion b = Normalized(to);
    double dot = QuaternionDot(a, b);
    // q and -q are the same turn; the one nearer a gives the shorter arc.
    if (dot < 0.0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        dot = -dot;
    }
    double wa = 1.0 - t;
    double wb = t;
    if (dot < kNearlySameTurn) {
        const double theta = std::acos(std::min(dot, 1.0));
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalized({wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z});
}

} // namespace anim
