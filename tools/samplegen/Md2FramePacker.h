// Packs float vertex positions into an MD2 frame: per-axis scale and translate from the frame's bounds.
#pragma once

#include "samplegen/Md2Model.h"
#include "samplegen/SampleVec3.h"

#include <string>
#include <vector>

Md2Frame PackMd2Frame(const std::string &name, const std::vector<SampleVec3> &positions);
