// A skeleton's IK drag: the chain a bone's end pulls, and its bones turned so that the end follows a point.
#pragma once

#include "scene/SceneTypes.h"
#include "skeleton/IkSolver.h"

#include <vector>

class CBone;
class CSkeleton;

namespace skel {

// The bones a drag of bone's end turns, from the chain's root down to bone: bone and its parents
// up to the nearest one marked as an IK root (that one included), else bone and its parent. The
// skeleton's root bone, which places the figure, is never in it.
std::vector<CBone *> IkChainBones(CSkeleton &skeleton, CBone &bone);

// Where bone's end (its first child's joint; its own joint when it has no child) is drawn in the
// scene.
Vector3 BoneEndInScene(const CSkeleton &skeleton, const CBone &bone);

// Turns the chain of bone so that its end comes as near target (scene coordinates) as the
// chain's lengths and limits allow, then recomputes the matrices. Answers the solve's outcome.
IkOutcome PullBoneEnd(CSkeleton &skeleton, CBone &bone, const Vector3 &target);

} // namespace skel
