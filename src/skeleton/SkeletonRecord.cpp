// Skeletons to records and back; the one place where bones are linked from their parents' places.
#include "skeleton/SkeletonRecord.h"

#include "skeleton/Skeleton.h"

#include <algorithm>
#include <utility>

namespace skel {

// Converts between the linked bone tree and flat records in which a parent is named by its array
// index, -1 for the root or -2 for none. Recording copies each bone's values and works out the
// parent's place from its pointer; building fills the bones, hands the places to LinkBones and
// then computes the matrices. Places are array indices, so they hold only until bones are inserted
// or removed.
CBone *BoneAtPlace(CSkeleton &skeleton, std::int32_t place) {
    if (place == kRootPlace)
        return &skeleton.root;
    if (place < 0 || place >= skeleton.boneCount || !skeleton.bones)
        return nullptr;
    return &skeleton.bones[place];
}

const CBone *BoneAtPlace(const CSkeleton &skeleton, std::int32_t place) {
    return BoneAtPlace(const_cast<CSkeleton &>(skeleton), place);
}

std::int32_t PlaceOfBone(const CSkeleton &skeleton, const CBone *bone) {
    if (bone == &skeleton.root || !skeleton.bones)
        return kRootPlace;
    // Plain pointer distance, so bone must belong to this skeleton's array.
    return static_cast<std::int32_t>(bone - skeleton.bones.get());
}

std::int32_t ParentPlaceOf(const CSkeleton &skeleton, const CBone &bone) {
    if (!bone.parent)
        return kNoParent;
    if (bone.parent == &skeleton.root)
        return kParentIsRoot;
    const std::int32_t count = skeleton.bones ? skeleton.boneCount : 0;
    const std::ptrdiff_t index = skeleton.bones ? bone.parent - skeleton.bones.get() : -1;
    // A parent pointer that falls outside the array counts as no parent.
    return index >= 0 && index < count ? static_cast<std::int32_t>(index) : kNoParent;
}

std::vector<std::int32_t> ParentPlaces(const CSkeleton &skeleton) {
    const std::int32_t count = skeleton.bones ? std::max<std::int32_t>(skeleton.boneCount, 0) : 0;
    std::vector<std::int32_t> parents(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        parents[static_cast<std::size_t>(i)] = ParentPlaceOf(skeleton, skeleton.bones[i]);
    return parents;
}

void RecordBone(const CBone &bone, BoneRecord &record) {
    record.id = bone.id;
    record.name = bone.name;
    record.trans = bone.trans;
    record.rot = bone.rot;
    record.scale = bone.scale;
    record.rotMin = bone.rotMin;
    record.rotMax = bone.rotMax;
    record.ikRoot = bone.ikRoot;
    // Copied, so the record keeps its own weight list when the bone is later changed or removed.
    record.weights = bone.weights;
    record.bound = bone.bound;
    record.bindInverse = bone.bindInverse;
}

void RecordSkeleton(const CSkeleton &skeleton, SkeletonRecord &record) {
    record.vertexCount = skeleton.vertexCount;
    RecordBone(skeleton.root, record.root);
    const std::vector<std::int32_t> parents = ParentPlaces(skeleton);
    record.bones.resize(parents.size());
    for (std::size_t i = 0; i < parents.size(); ++i) {
        RecordBone(skeleton.bones[i], record.bones[i]);
        record.bones[i].parent = parents[i];
    }
}

void FillBone(CBone &bone, BoneRecord record) {
    bone.ResetForSection();
    bone.id = record.id;
    bone.name = std::move(record.name);
    bone.trans = record.trans;
    bone.rot = record.rot;
    bone.scale = record.scale;
    bone.rotMin = record.rotMin;
    bone.rotMax = record.rotMax;
    bone.ikRoot = record.ikRoot;
    bone.weights = std::move(record.weights);
    bone.bound = record.bound;
    bone.bindInverse = record.bindInverse;
}

void LinkBones(CSkeleton &skeleton, const std::vector<std::int32_t> &parents) {
    skeleton.root.child = nullptr;
    const std::size_t count =
        skeleton.bones ? static_cast<std::size_t>(std::max<std::int32_t>(skeleton.boneCount, 0)) : 0;
    // All links are cleared before any is made: a parent may stand later in the array, and
    // clearing it then would drop children already hung from it.
    for (std::size_t i = 0; i < count; ++i) {
        CBone &bone = skeleton.bones[i];
        bone.parent = nullptr;
        bone.child = nullptr;
        bone.sibling = nullptr;
    }
    for (std::size_t i = 0; i < count && i < parents.size(); ++i) {
        const std::int32_t parentIndex = parents[i];
        CBone *parent = parentIndex == kParentIsRoot ? &skeleton.root
                        : parentIndex >= 0 && static_cast<std::size_t>(parentIndex) < count
                            ? &skeleton.bones[static_cast<std::size_t>(parentIndex)]
                            : nullptr;
        // A bone with no valid parent place stays in the array but is out of reach from the root.
        if (!parent)
            continue;
        CBone &bone = skeleton.bones[i];
        bone.parent = parent;
        // The old first child must become the sibling before the head is replaced. Parents {-1, 0,
        // 0} leave bone 2 as the first child of bone 0, with bone 1 as its sibling.
        bone.sibling = parent->child;
        parent->child = &bone;
    }
}

void BuildSkeleton(CSkeleton &skeleton, SkeletonRecord record) {
    skeleton.Clear();
    skeleton.vertexCount = record.vertexCount;
    FillBone(skeleton.root, std::move(record.root));
    const std::size_t count = record.bones.size();
    if (count > 0)
        skeleton.bones.reset(new CBone[count]);
    // LinkBones reads this count, so it is set before linking.
    skeleton.boneCount = static_cast<std::int32_t>(count);
    std::vector<std::int32_t> parents(count);
    for (std::size_t i = 0; i < count; ++i) {
        parents[i] = record.bones[i].parent;
        FillBone(skeleton.bones[i], std::move(record.bones[i]));
    }
    // Waits until the loop has filled every bone, since FillBone resets a bone and a parent may
    // stand later in the array than its child.
    LinkBones(skeleton, parents);
    skeleton.ComputeMatrices();
}

} // namespace skel
