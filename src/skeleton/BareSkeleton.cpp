// A root and a default bone, as the bones reader would build them.
#include "skeleton/BareSkeleton.h"

#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonRecord.h"

#include <algorithm>
#include <utility>

namespace skel {

void MakeBareSkeleton(CSkeleton &skeleton, std::int32_t vertexCount) {
    SkeletonRecord record;
    record.vertexCount = std::max<std::int32_t>(vertexCount, 0);
    const std::size_t count = static_cast<std::size_t>(record.vertexCount);
    record.root.id = 0;
    record.root.name = kBareRootName;
    record.root.weights.assign(count, CBone::kFreeWeight);
    BoneRecord body;
    body.id = 1;
    body.name = kBareDefaultBoneName;
    body.parent = kParentIsRoot;
    body.weights.assign(count, CBone::kOwnedWeight);
    record.bones.push_back(std::move(body));
    BuildSkeleton(skeleton, std::move(record));
    skeleton.bonesPath.clear();
}

} // namespace skel
