// The skeleton a figure gets without a bones file: a root and one default bone that owns every vertex.
#pragma once

#include <cstdint>

class CSkeleton;

namespace skel {

constexpr const char *kBareRootName = "Root";
constexpr const char *kBareDefaultBoneName = "Body";

// What a bones file of a root (id 0) and one bone under it (id 1) would give, read for a mesh of
// vertexCount vertices.
void MakeBareSkeleton(CSkeleton &skeleton, std::int32_t vertexCount);

} // namespace skel
