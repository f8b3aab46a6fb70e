// Inverse kinematics for a chain of bones: cyclic coordinate descent within each joint's angle limits.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>
#include <vector>

namespace skel {

// A drag's solve stops after this many passes up the chain, or once the tip is this close.
constexpr std::int32_t kMaxIkIterations = 20;
constexpr float kIkTolerance = 0.01f;

// One joint of a chain, listed from the chain's root down. Its frame is the one before it (the
// chain's base for the first), moved by offset, then turned about z, y and x by angles in degrees:
// a bone's local transform.
struct IkJoint {
    Vector3 offset;
    Vector3 angles;
    // Per axis: the range the angle is held to, by the rule every other bone edit keeps
    // (skeleton/BoneLimits.h: both 0, or lower above upper, turns freely).
    Vector3 lower;
    Vector3 upper;
};

struct IkChain {
    Matrix4 base;                // the frame the first joint hangs from
    std::vector<IkJoint> joints; // root first
    Vector3 tip;                 // the point that follows the pointer, in the last joint's frame
};

struct IkOutcome {
    std::int32_t iterations = 0; // passes up the chain made
    float distance = 0.0f;       // from the tip to the target at the end
};

// Where the tip stands, in the base's coordinates.
Vector3 IkTipPosition(const IkChain &chain);

// Turns the joints (angles only; offsets stay) so that the tip comes as near target as the
// limits allow. Cyclic coordinate descent: from the last joint up to the first, each joint turns
// the tip straight toward the target and is then held to its limits; passes repeat until the tip
// is within kIkTolerance or kMaxIkIterations passes were made. It was chosen over FABRIK because
// it works on the angles themselves: a limit is one clamp of the angle just changed, and the
// joints keep the offsets (bone lengths) they have, where FABRIK moves points and must fit
// angles and limits back to them. A target out of reach leaves the chain stretched toward it.
IkOutcome SolveIk(IkChain &chain, const Vector3 &target);

} // namespace skel
