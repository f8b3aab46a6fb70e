// Formats a bones definition file: the header line, sections, attribute lines "KEYWORD value".
#pragma once

#include "samplegen/BonesFileModel.h"

#include <cstdint>
#include <string>

// 1 and the text in out; 0 (out untouched) when the model cannot be read back as written:
// a text with a line break, a name with blanks at either end, a PARENT naming no earlier bone,
// an ASSIGN in the root's or the default bone's section, or a negative ASSIGN index.
std::int32_t FormatBonesFile(const BonesFileModel &model, std::string &out);
std::int32_t WriteBonesFile(const std::string &path, const BonesFileModel &model);
