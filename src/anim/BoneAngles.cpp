// Bone angle interpolation: the quaternion slerp, then a choice among the equivalent angle triples.
#include "anim/BoneAngles.h"

#include "anim/Quaternion.h"
#include "skeleton/BoneLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace anim {

namespace {

constexpr double kFullTurn = 360.0;
constexpr double kHalfTurn = 180.0;
// An angle held to a limit weighs this much more than the same distance from the straight blend.
constexpr double kClampPenalty = 1000.0;

double Get(const Vector3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

struct AxisRange {
    bool limited;
    double lower;
    double upper;
};

AxisRange RangeFor(const BoneAngleLimits &limits, const Vector3 &from, const Vector3 &to, int axis) {
    const double lower = Get(limits.lower, axis);
    const double upper = Get(limits.upper, axis);
    if (!skel::IsLimitedAxis(static_cast<float>(lower), static_cast<float>(upper)))
        return {false, 0.0, 0.0};
    const double a = Get(from, axis);
    const double b = Get(to, axis);
    return {true, std::min({lower, a, b}), std::max({upper, a, b})};
}

// The angle plus whole turns nearest reference, inside the range when a turn count puts it there.
struct AxisChoice {
    double angle;
    double penalty;
};

AxisChoice ChooseTurns(double angle, double reference, const AxisRange &range) {
    const double nearest = angle + kFullTurn * std::round((reference - angle) / kFullTurn);
    if (!range.limited)
        return {nearest, std::fabs(nearest - reference)};
    AxisChoice best{0.0, std::numeric_limits<double>::infinity()};
    for (int turns = -2; turns <= 2; ++turns) {
        const double candidate = nearest + turns * kFullTurn;
        const double held = std::clamp(candidate, range.lower, range.upper);
        const double penalty = kClampPenalty * std::fabs(candidate - held) + std::fabs(held - reference);
        if (penalty < best.penalty)
            best = {held, penalty};
    }
    return best;
}

} // namespace

Vector3 InterpolateBoneAngles(const Vector3 &from, const Vector3 &to, double t, const BoneAngleLimits &limits) {
    if (!(t > 0.0))
        return from;
    if (t >= 1.0)
        return to;
    // The straight blend, with to's angles first brought within a half turn of from's.
    double reference[3];
    for (int axis = 0; axis < 3; ++axis) {
        const double a = Get(from, axis);
        double b = Get(to, axis);
        b += kFullTurn * std::round((a - b) / kFullTurn);
        reference[axis] = a + t * (b - a);
    }
    const Quaternion turn = Slerp(QuaternionFromBoneAngles(from), QuaternionFromBoneAngles(to), t);
    const Vector3 first = BoneAnglesFromQuaternion(turn, reference[0]);
    // The same turn by the other triple: x and z half a turn on, y mirrored about a quarter turn.
    const Vector3 second = {static_cast<float>(first.x + kHalfTurn), static_cast<float>(kHalfTurn - first.y),
                            static_cast<float>(first.z + kHalfTurn)};
    Vector3 best = from;
    double bestPenalty = std::numeric_limits<double>::infinity();
    for (const Vector3 &candidate : {first, second}) {
        double angles[3];
        double penalty = 0.0;
        for (int axis = 0; axis < 3; ++axis) {
            const AxisChoice choice =
                ChooseTurns(Get(candidate, axis), reference[axis], RangeFor(limits, from, to, axis));
            angles[axis] = choice.angle;
            penalty += choice.penalty;
        }
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            best = {static_cast<float>(angles[0]), static_cast<float>(angles[1]), static_cast<float>(angles[2])};
        }
    }
    return best;
}

} // namespace anim
