// How selected vertices are weighted to a bone, and how a vertex's weights are made to add up to one.
#pragma once

#include "skeleton/SkeletonEdit.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CSkeleton;

namespace skel {

constexpr float kMinWeight = 0.0f;
constexpr float kMaxWeight = 1.0f;

// Gives each selected vertex (selected[v] != 0, v below count) weight on the bone at place, and
// answers what changed (already applied). Weight 1 makes the bone the vertex's only one, as
// "Assign vertices" always has. Below 1 the other bones keep their weights; with normalise they
// share the rest (1 - weight) in the proportions they had, and a vertex no other bone held gives
// the rest to the default bone. Refuses the root, a bone that has no weight list, and a weight
// outside 0 to 1.
EditRefusal AssignWeights(CSkeleton &skeleton, const std::int32_t *selected, std::size_t count, std::int32_t place,
                          float weight, bool normalise, std::vector<WeightChange> &changes);

// Makes the weights of each selected vertex add up to 1 over the bones below the root, in the
// proportions they had; a vertex that no bone holds goes wholly to the default bone.
std::vector<WeightChange> NormaliseWeights(CSkeleton &skeleton, const std::int32_t *selected, std::size_t count);

// The place of the bone that weighs most on vertex (the earlier place on a tie), or kNoParent
// when no bone below the root holds it.
std::int32_t StrongestBone(const CSkeleton &skeleton, std::size_t vertex);

} // namespace skel
