// The sample figure's three files in memory: its MD2 mesh, its bones file and its skin.
#pragma once

#include "samplegen/BonesFileModel.h"
#include "samplegen/Md2Model.h"
#include "samplegen/PcxImage8.h"

constexpr const char *kFigureSkinName = "figure.pcx";

Md2Model BuildFigureModel();
BonesFileModel BuildFigureBones();
PcxImage8 BuildFigureSkin();
