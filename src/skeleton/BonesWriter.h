// A skeleton as the text of a bones file that the reader reads back to the same skeleton.
#pragma once

#include <cstdint>
#include <string>

class CSkeleton;

namespace bonesformat {

struct WrittenBones {
    std::string text;
    // Bones that shared an id with an earlier one and were written with a fresh id, so that
    // every PARENT line finds its own parent.
    std::int32_t renumbered = 0;
};

// Sections in an order where each parent comes before its children (the default bone first,
// the others in array order where the tree allows); numbers in the C locale's shortest form that
// reads back to the same float; ASSIGN lines for the weight-1 vertices, WEIGHT lines for the rest.
WrittenBones WriteBonesText(const CSkeleton &skeleton);

} // namespace bonesformat
