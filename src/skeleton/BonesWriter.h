// A skeleton as the text of a bones file that the reader reads back to the same skeleton.
#pragma once

#include "fw/core/FileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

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

// The skeleton's bones file at path, whole or not at all, never over one of inputs (the figure's
// model and skin); renumbered as WrittenBones says.
fw::FileWriteError WriteBonesFile(const CSkeleton &skeleton, const std::string &path,
                                  const std::vector<std::string> &inputs, std::int32_t &renumbered);

} // namespace bonesformat
