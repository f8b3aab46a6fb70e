// Bones definition files ("*.bon"): line syntax, keywords, limits and the number syntax of values.
//
// Layout, one item per text line:
//   BONES                      header, exactly, nothing trimmed
//   # remark                   section line: starts the next bone (first: the root, then bones[0], ...)
//   ; remark                   comment; blank lines are skipped too
//   KEYWORD value              attribute of the current bone; keyword case-insensitive, one space
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bonesformat {

constexpr const char *kHeader = "BONES";
constexpr char kSectionMark = '#';
constexpr char kCommentMark = ';';
// Separates keyword from value, and vertex indices from each other.
constexpr char kSeparator = ' ';

constexpr const char *kKeywordId = "ID";          // integer
constexpr const char *kKeywordName = "NAME";      // rest of the line
constexpr const char *kKeywordNumber = "NUMBER";  // integer: bones besides the root, root section only
constexpr const char *kKeywordRot = "ROT";        // three numbers, degrees
constexpr const char *kKeywordRotMin = "ROT_MIN"; // three numbers, degrees, stored only
constexpr const char *kKeywordRotMax = "ROT_MAX"; // three numbers, degrees, stored only
constexpr const char *kKeywordTrans = "TRANS";    // three numbers, mesh units
constexpr const char *kKeywordScale = "SCALE";    // three numbers, factors
constexpr const char *kKeywordParent = "PARENT";  // integer: id of a bone already in the tree
constexpr const char *kKeywordAssign = "ASSIGN";  // vertex indices
// Our extension: pairs of a vertex index and its weight on this bone ("WEIGHT 12 0.5 13 0.25").
// Applied once the whole file is read, so they hold over what ASSIGN lines did to the default bone.
// A reader that does not know the keyword skips the line, as it skips every unknown one: it reads
// the weight-1 vertices from the ASSIGN lines and leaves every other vertex on the default bone.
constexpr const char *kKeywordWeight = "WEIGHT";
// Our extension: "IK_ROOT 1" ends an IK drag's chain at this bone (itself included); other readers skip it.
constexpr const char *kKeywordIkRoot = "IK_ROOT";

// Most bones a NUMBER line may ask for. Far beyond any figure; it keeps the recursion through
// the tree shallow and the picking buffer (14 points of 6 floats per bone) small.
constexpr std::int32_t kMaxBoneCount = 4096;

// An integer as atol reads it: blanks, a sign, digits up to the first other character; no
// digits read 0. Values beyond 32 bits saturate. Reads only within text, which needs no end mark.
std::int32_t ReadInteger(std::string_view text);

// Up to three numbers as sscanf reads "%f %f %f", always with '.' as the decimal point.
// Stores the numbers read into values, leaves the rest, and answers how many were read.
int ReadThreeNumbers(const std::string &text, float values[3]);

} // namespace bonesformat
