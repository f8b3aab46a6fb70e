// The sample prop for the model command: a wooden crate and its skin.
#pragma once

#include "samplegen/Md2Model.h"
#include "samplegen/PcxImage8.h"

constexpr const char *kCrateSkinName = "model.pcx";

Md2Model BuildCrateModel();
PcxImage8 BuildCrateSkin();
