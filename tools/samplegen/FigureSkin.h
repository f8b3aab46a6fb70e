// Paints the figure's 8-bit skin: clothes, skin, hair and a face, shaded face by face.
#pragma once

#include "samplegen/PcxImage8.h"

PcxImage8 PaintFigureSkin();
