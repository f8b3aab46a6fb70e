// A skeleton as plain records (bones by array place, parents by index) and the tree linked back from them.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CBone;
class CSkeleton;

namespace skel {

// A bone's link into the tree: a bone of the array by index, the root, or no parent at all
// (a bone that a bones file never linked; it is kept but neither drawn nor searched).
constexpr std::int32_t kParentIsRoot = -1;
constexpr std::int32_t kNoParent = -2;

// A bone by its place: the root, or an index into the bone array.
constexpr std::int32_t kRootPlace = -1;

struct BoneRecord {
    std::int32_t id = 0;
    std::string name;
    std::int32_t parent = kNoParent; // the root's own record ignores it
    Vector3 trans{0, 0, 0};
    Vector3 rot{0, 0, 0};
    Vector3 scale{1, 1, 1};
    Vector3 rotMin{0, 0, 0};
    Vector3 rotMax{0, 0, 0};
    bool ikRoot = false;
    std::vector<float> weights; // empty, or one per vertex of the skeleton
    bool bound = false;         // an imported bone: bindInverse takes its vertices into its frame
    Matrix4 bindInverse{};
};

struct SkeletonRecord {
    std::int32_t vertexCount = 0;
    BoneRecord root;
    std::vector<BoneRecord> bones; // in the figure's array order; bones[0] is the default bone
};

// The bone at place (kRootPlace or an array index); null past the array's end, so that places
// from kRootPlace on visit every bone.
CBone *BoneAtPlace(CSkeleton &skeleton, std::int32_t place);
const CBone *BoneAtPlace(const CSkeleton &skeleton, std::int32_t place);
// The place of a bone of skeleton.
std::int32_t PlaceOfBone(const CSkeleton &skeleton, const CBone *bone);
// The place of bone's parent: an array index, kParentIsRoot, or kNoParent.
std::int32_t ParentPlaceOf(const CSkeleton &skeleton, const CBone &bone);

// The bone's values, without its parent.
void RecordBone(const CBone &bone, BoneRecord &record);
void RecordSkeleton(const CSkeleton &skeleton, SkeletonRecord &record);
// The bone's values from the record, with no links.
void FillBone(CBone &bone, BoneRecord record);
// The record's tree, linked as the bones reader links it: each bone, in array order, at the head
// of its parent's children, so the sibling order comes back as it was. Matrices computed.
// A record the caller no longer needs is best moved in: its weight lists then change hands.
void BuildSkeleton(CSkeleton &skeleton, SkeletonRecord record);
// Links the array's bones afresh from parents (one place per array bone), in the same way.
// Parents must form a tree; the caller has checked that.
void LinkBones(CSkeleton &skeleton, const std::vector<std::int32_t> &parents);
// The parent place of every array bone.
std::vector<std::int32_t> ParentPlaces(const CSkeleton &skeleton);

} // namespace skel
