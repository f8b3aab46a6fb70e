// A strict bones-file parser of the tests' own: a line the format would skip or read loosely is an error here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Triple = std::array<float, 3>;

struct BonesTestSection {
    std::string remark;
    std::optional<std::int32_t> id;
    std::optional<std::string> name;
    std::optional<std::int32_t> number;
    std::optional<std::int32_t> parent;
    std::optional<Triple> trans, rot, rotMin, rotMax, scale;
    std::vector<std::int32_t> assign;
};

struct BonesTestFile {
    std::vector<BonesTestSection> sections; // the root's first
};

// true and the sections in out; false and the line and reason in error.
bool ParseBonesForTest(const std::string &text, BonesTestFile &out, std::string &error);
