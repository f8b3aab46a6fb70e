// The IK chain of a skeleton's bone handed to the solver in scene coordinates, its angles written back.
#include "skeleton/SkeletonIk.h"

#include "skeleton/Matrix4Math.h"
#include "skeleton/Skeleton.h"

namespace skel {

namespace {

// Without a marked IK root a drag turns the bone and the one it hangs from.
constexpr std::size_t kDefaultChainBones = 2;

Vector3 EndOffset(const CBone &bone) { return bone.child ? bone.child->trans : Vector3{0, 0, 0}; }

Vector3 Origin(const Matrix4 &m, const Vector3 &p) {
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12], m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
            m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}

} // namespace

std::vector<CBone *> IkChainBones(CSkeleton &skeleton, CBone &bone) {
    std::vector<CBone *> upward;
    bool marked = false;
    for (CBone *at = &bone; at && at != &skeleton.root; at = at->parent) {
        upward.push_back(at);
        if (at->ikRoot) {
            marked = true;
            break;
        }
    }
    if (!marked && upward.size() > kDefaultChainBones)
        upward.resize(kDefaultChainBones);
    return std::vector<CBone *>(upward.rbegin(), upward.rend());
}

Vector3 BoneEndInScene(const CSkeleton &skeleton, const CBone &bone) {
    return Origin(skeleton.DrawnFrame(IdentityMatrix(), bone), EndOffset(bone));
}

IkOutcome PullBoneEnd(CSkeleton &skeleton, CBone &bone, const Vector3 &target) {
    const std::vector<CBone *> bones = IkChainBones(skeleton, bone);
    if (bones.empty())
        return {};
    IkChain chain;
    chain.base = skeleton.DrawnFrame(IdentityMatrix(), *bones.front()->parent);
    for (const CBone *link : bones)
        chain.joints.push_back({link->trans, link->rot, link->rotMin, link->rotMax});
    chain.tip = EndOffset(bone);
    const IkOutcome outcome = SolveIk(chain, target);
    for (std::size_t i = 0; i < bones.size(); ++i)
        bones[i]->rot = chain.joints[i].angles;
    skeleton.ComputeMatrices();
    return outcome;
}

} // namespace skel
