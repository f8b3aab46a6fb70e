// Rotation limits compared round the turn, so that 300 degrees lies within -60 to 60.
#include "skeleton/BoneLimits.h"

#include "skeleton/Bone.h"

#include <cmath>

namespace skel {

namespace {

constexpr float kTurn = 360.0f;

// How far degrees lies from target, the shorter way round.
float TurnDistance(float degrees, float target) { return std::fabs(std::remainder(degrees - target, kTurn)); }

} // namespace

bool IsLimitedAxis(float least, float most) { return !(least == 0.0f && most == 0.0f) && least <= most; }

float HoldToLimit(float degrees, float least, float most, bool &held) {
    held = false;
    if (!IsLimitedAxis(least, most) || most - least >= kTurn || !std::isfinite(degrees))
        return degrees;
    if (degrees >= least && degrees <= most)
        return degrees;
    // The turn of degrees at or above least, then whether it still reaches past most.
    const float lifted = least + std::fmod(std::fmod(degrees - least, kTurn) + kTurn, kTurn);
    if (lifted <= most)
        return lifted;
    held = true;
    return TurnDistance(degrees, least) <= TurnDistance(degrees, most) ? least : most;
}

HeldAngles HoldToLimits(const Vector3 &angles, const Vector3 &rotMin, const Vector3 &rotMax) {
    HeldAngles result;
    result.angles.x = HoldToLimit(angles.x, rotMin.x, rotMax.x, result.held[0]);
    result.angles.y = HoldToLimit(angles.y, rotMin.y, rotMax.y, result.held[1]);
    result.angles.z = HoldToLimit(angles.z, rotMin.z, rotMax.z, result.held[2]);
    return result;
}

HeldAngles HoldToLimits(const CBone &bone, const Vector3 &angles) {
    return HoldToLimits(angles, bone.rotMin, bone.rotMax);
}

} // namespace skel
