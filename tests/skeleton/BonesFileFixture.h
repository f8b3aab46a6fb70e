// Test helpers for bones files: files written from text, and the tree described as one line.
#pragma once

#include "skeleton/Skeleton.h"

#include <string>

namespace bonestest {

// Writes text to a fresh file in the test's temporary folder and answers its path.
std::string WriteTempFile(const std::string &text);

// The tree from bone: "Name#id w{owned vertices} [children...]", siblings separated by ", ".
// Owned vertices are runs of weight 1.0 ("0-3,7"); "w-" marks a bone without a weight list.
std::string DescribeTree(const CBone *bone);

} // namespace bonestest
