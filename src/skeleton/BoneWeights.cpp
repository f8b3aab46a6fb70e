// Weight assignment and normalisation per vertex, over the bones below the root.
#include "skeleton/BoneWeights.h"

#include "skeleton/Skeleton.h"

#include <algorithm>

namespace skel {

namespace {

constexpr std::int32_t kDefaultPlace = 0;

std::int32_t ArrayCount(const CSkeleton &skeleton) {
    return skeleton.bones ? std::max<std::int32_t>(skeleton.boneCount, 0) : 0;
}

float WeightAt(const CBone &bone, std::size_t vertex) {
    return vertex < bone.weights.size() ? bone.weights[vertex] : CBone::kFreeWeight;
}

void SetWeight(CSkeleton &skeleton, std::int32_t place, std::size_t vertex, float weight,
               std::vector<WeightChange> &changes) {
    CBone &bone = skeleton.bones[place];
    if (vertex >= bone.weights.size() || bone.weights[vertex] == weight)
        return;
    changes.push_back({place, static_cast<std::int32_t>(vertex), bone.weights[vertex], weight});
    bone.weights[vertex] = weight;
}

// The weights of vertex on every bone but skip scaled so that they add up to total; with none,
// the default bone (unless it is skip) takes total.
void ShareAmongOthers(CSkeleton &skeleton, std::size_t vertex, std::int32_t skip, float total,
                      std::vector<WeightChange> &changes) {
    double others = 0.0;
    for (std::int32_t i = 0; i < ArrayCount(skeleton); ++i)
        if (i != skip)
            others += WeightAt(skeleton.bones[i], vertex);
    if (others > 0.0) {
        const double factor = total / others;
        for (std::int32_t i = 0; i < ArrayCount(skeleton); ++i)
            if (i != skip && WeightAt(skeleton.bones[i], vertex) != CBone::kFreeWeight)
                SetWeight(skeleton, i, vertex, static_cast<float>(WeightAt(skeleton.bones[i], vertex) * factor),
                          changes);
    } else if (skip != kDefaultPlace && ArrayCount(skeleton) > 0 && total > 0.0f) {
        SetWeight(skeleton, kDefaultPlace, vertex, total, changes);
    }
}

} // namespace

EditRefusal AssignWeights(CSkeleton &skeleton, const std::int32_t *selected, std::size_t count, std::int32_t place,
                          float weight, bool normalise, std::vector<WeightChange> &changes) {
    changes.clear();
    if (place == kRootPlace)
        return EditRefusal::RootBone;
    if (place < 0 || place >= ArrayCount(skeleton))
        return EditRefusal::NoSuchBone;
    if (!skeleton.bones[place].HasWeights())
        return EditRefusal::NoWeights;
    if (!(weight >= kMinWeight && weight <= kMaxWeight))
        return EditRefusal::BadWeight;
    const std::size_t end = std::min(count, skeleton.bones[place].weights.size());
    for (std::size_t v = 0; v < end; ++v) {
        if (!selected[v])
            continue;
        SetWeight(skeleton, place, v, weight, changes);
        if (weight == kMaxWeight) {
            for (std::int32_t i = 0; i < ArrayCount(skeleton); ++i)
                if (i != place)
                    SetWeight(skeleton, i, v, CBone::kFreeWeight, changes);
        } else if (normalise) {
            ShareAmongOthers(skeleton, v, place, kMaxWeight - weight, changes);
        }
    }
    return EditRefusal::None;
}

std::vector<WeightChange> NormaliseWeights(CSkeleton &skeleton, const std::int32_t *selected, std::size_t count) {
    std::vector<WeightChange> changes;
    const std::size_t end = std::min(count, static_cast<std::size_t>(std::max<std::int32_t>(skeleton.vertexCount, 0)));
    for (std::size_t v = 0; v < end; ++v)
        if (selected[v])
            ShareAmongOthers(skeleton, v, kRootPlace, kMaxWeight, changes);
    return changes;
}

std::int32_t StrongestBone(const CSkeleton &skeleton, std::size_t vertex) {
    std::int32_t strongest = kNoParent;
    float most = CBone::kFreeWeight;
    for (std::int32_t i = 0; i < ArrayCount(skeleton); ++i) {
        const float w = WeightAt(skeleton.bones[i], vertex);
        if (w > most) {
            most = w;
            strongest = i;
        }
    }
    return strongest;
}

} // namespace skel
