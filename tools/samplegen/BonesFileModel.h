// A bones definition file in memory: the root's section, then one section per array bone, in file order.
#pragma once

#include "samplegen/SampleVec3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BoneSection {
    std::string remark;                // the text after "#" on the section line
    std::vector<std::string> comments; // ";" lines written right after the section line
    std::int32_t id = 0;
    std::string name;
    std::optional<std::int32_t> parent; // id of a bone whose section and ID line come earlier
    std::optional<SampleVec3> trans;
    std::optional<SampleVec3> rot;
    std::optional<SampleVec3> rotMin;
    std::optional<SampleVec3> rotMax;
    std::optional<SampleVec3> scale;
    std::vector<std::int32_t> assign; // vertex indices this bone takes from the default bone
};

struct BonesFileModel {
    std::vector<std::string> headerComments; // ";" lines after the header line
    BoneSection root;                        // carries the NUMBER line: the count of bones below
    std::vector<BoneSection> bones;          // bones[0] is the default bone
};
