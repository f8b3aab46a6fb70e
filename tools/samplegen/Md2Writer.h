// Serialises an Md2Model into MD2 bytes: the header, then skins, texture coordinates, triangles, frames, GL commands.
#pragma once

#include "samplegen/Md2Model.h"

#include <cstdint>
#include <string>
#include <vector>

// Enforce keeps to the format's limits and refuses dangling indices; Ignore writes any model whose frames agree
// on their vertex count, so that hostile files can be made with consistent offsets.
enum class Md2Limits { Enforce, Ignore };

// 1 and the file image in out, or 0 with out untouched.
std::int32_t SerializeMd2(const Md2Model &model, Md2Limits limits, std::vector<std::uint8_t> &out);
std::int32_t WriteMd2File(const std::string &path, const Md2Model &model);
