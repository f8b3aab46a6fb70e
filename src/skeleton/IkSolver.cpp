// Cyclic coordinate descent on bone angles: each joint in turn aims the tip at the target, then keeps to its limits.
#include "skeleton/IkSolver.h"

#include "scene/VectorMath.h"
#include "skeleton/BoneLimits.h"
#include "skeleton/Matrix4Math.h"

#include <algorithm>
#include <cmath>

namespace skel {

namespace {

constexpr double kDegreesPerRadian = 1.0 / kRadiansPerDegree;
// Below this the aim and the pointer's direction are taken as one: no turn.
constexpr double kSmallestTurnRadians = 1e-7;
constexpr double kHalfTurnRadians = 3.14159265358979323846;
// |cos y| under this: the x and z turns act about the same axis, and x is taken as 0.
constexpr double kGimbalCosine = 1e-6;

Vector3 Sub(const Vector3 &a, const Vector3 &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const Vector3 &a, const Vector3 &b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }
Vector3 Cross(const Vector3 &a, const Vector3 &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vector3 &v) { return std::sqrt(Dot(v, v)); }

Vector3 Transform(const Matrix4 &m, const Vector3 &p) {
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12], m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
            m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}
// The turn's transpose applied: a direction of the frame's parent in the frame's own axes.
Vector3 IntoFrame(const Matrix4 &m, const Vector3 &v) {
    return {m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z, m.m[4] * v.x + m.m[5] * v.y + m.m[6] * v.z,
            m.m[8] * v.x + m.m[9] * v.y + m.m[10] * v.z};
}

Matrix4 Turn(const Vector3 &angles) {
    return MultiplyMatrices(MultiplyMatrices(RotationAboutZ(angles.z), RotationAboutY(angles.y)),
                            RotationAboutX(angles.x));
}

// The turn by radians about a unit axis (Rodrigues), as a column-major matrix.
Matrix4 AxisTurn(const Vector3 &axis, double radians) {
    const double c = std::cos(radians), s = std::sin(radians), t = 1.0 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    Matrix4 m = IdentityMatrix();
    m.m[0] = float(t * x * x + c);
    m.m[1] = float(t * x * y + s * z);
    m.m[2] = float(t * x * z - s * y);
    m.m[4] = float(t * x * y - s * z);
    m.m[5] = float(t * y * y + c);
    m.m[6] = float(t * y * z + s * x);
    m.m[8] = float(t * x * z + s * y);
    m.m[9] = float(t * y * z - s * x);
    m.m[10] = float(t * z * z + c);
    return m;
}

// The nearest angle to reference that turns as angle does (a whole number of turns apart).
double NearestTurn(double angle, double reference) { return angle + 360.0 * std::round((reference - angle) / 360.0); }

// The angles about z, y and x (applied in that order, as Turn composes them) of a pure turn,
// each taken as near the previous angles as the same turn allows.
Vector3 AnglesOf(const Matrix4 &m, const Vector3 &previous) {
    // Rz(c) Ry(b) Rx(a): row 2 is (-sin b, cos b sin a, cos b cos a); column 0 is cos b (cos c, sin c).
    const double sinB = std::clamp(-double(m.m[2]), -1.0, 1.0);
    const double b = std::asin(sinB);
    double a = 0.0, c = 0.0;
    if (std::cos(b) > kGimbalCosine) {
        a = std::atan2(m.m[6], m.m[10]);
        c = std::atan2(m.m[1], m.m[0]);
    } else {
        c = std::atan2(-m.m[4], m.m[5]);
    }
    return {float(NearestTurn(a * kDegreesPerRadian, previous.x)),
            float(NearestTurn(b * kDegreesPerRadian, previous.y)),
            float(NearestTurn(c * kDegreesPerRadian, previous.z))};
}

// Frame j (with its own turn) for every joint, in the base's coordinates.
std::vector<Matrix4> JointFrames(const IkChain &chain) {
    std::vector<Matrix4> frames;
    frames.reserve(chain.joints.size());
    Matrix4 frame = chain.base;
    for (const IkJoint &joint : chain.joints) {
        frame = MultiplyMatrices(MultiplyMatrices(frame, TranslationMatrix(joint.offset)), Turn(joint.angles));
        frames.push_back(frame);
    }
    return frames;
}

// Turns joint j so that the tip points at target from its joint, held to its limits.
void AimJoint(IkChain &chain, std::size_t j, const Vector3 &target) {
    const std::vector<Matrix4> frames = JointFrames(chain);
    const Matrix4 &frame = frames[j];
    const Vector3 pivot = {frame.m[12], frame.m[13], frame.m[14]};
    Vector3 toTip = Sub(Transform(frames.back(), chain.tip), pivot);
    Vector3 toTarget = Sub(target, pivot);
    const double tipLength = Length(toTip), targetLength = Length(toTarget);
    if (tipLength == 0.0 || targetLength == 0.0)
        return;
    // In the joint's own axes, where its turn is applied last.
    Vector3 from = IntoFrame(frame, toTip), to = IntoFrame(frame, toTarget);
    Normalize(from);
    Normalize(to);
    Vector3 axis = Cross(from, to);
    const double sine = Length(axis);
    const double cosine = Dot(from, to);
    double radians = std::atan2(sine, cosine);
    if (sine < kSmallestTurnRadians) {
        if (cosine > 0.0)
            return;
        // Straight away from the target (a stretched arm aimed at its own shoulder): any axis
        // across the aim turns it round; the next joints then bend from there.
        axis = Cross(from, std::fabs(from.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
        radians = kHalfTurnRadians;
    }
    Normalize(axis);
    IkJoint &joint = chain.joints[j];
    const Matrix4 turned = MultiplyMatrices(Turn(joint.angles), AxisTurn(axis, radians));
    const Vector3 angles = AnglesOf(turned, joint.angles);
    joint.angles = HoldToLimits(angles, joint.lower, joint.upper).angles;
}

} // namespace

Vector3 IkTipPosition(const IkChain &chain) {
    if (chain.joints.empty())
        return Transform(chain.base, chain.tip);
    return Transform(JointFrames(chain).back(), chain.tip);
}

IkOutcome SolveIk(IkChain &chain, const Vector3 &target) {
    IkOutcome outcome;
    outcome.distance = float(Length(Sub(IkTipPosition(chain), target)));
    while (outcome.iterations < kMaxIkIterations && outcome.distance > kIkTolerance && !chain.joints.empty()) {
        for (std::size_t j = chain.joints.size(); j-- > 0;)
            AimJoint(chain, j, target);
        ++outcome.iterations;
        outcome.distance = float(Length(Sub(IkTipPosition(chain), target)));
    }
    return outcome;
}

} // namespace skel
