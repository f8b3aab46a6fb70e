// A bone's angles held to its rotation limits: the one rule the Position dialog, drags and in-betweens share.
#pragma once

#include "scene/SceneTypes.h"

class CBone;

namespace skel {

// An axis whose least and most limit are both 0 (a bones file gave none), or whose least lies
// above its most, turns freely.
bool IsLimitedAxis(float least, float most);

// degrees on one axis: an angle a whole number of turns from least to most comes back as that
// turn (330 for -60 to 60 is -30); one outside goes to the nearer limit round the turn, and held
// says so. A free axis keeps degrees as it is.
float HoldToLimit(float degrees, float least, float most, bool &held);

struct HeldAngles {
    Vector3 angles;
    bool held[3] = {false, false, false}; // x, y, z
    bool Any() const { return held[0] || held[1] || held[2]; }
};
// angles held axis by axis to the limits rotMin to rotMax.
HeldAngles HoldToLimits(const Vector3 &angles, const Vector3 &rotMin, const Vector3 &rotMax);
// The same with the bone's own limits.
HeldAngles HoldToLimits(const CBone &bone, const Vector3 &angles);

} // namespace skel
