// The half turn about z as a plain coordinate shuffles, exact in floating point.
#include "samplegen/SampleAxes.h"

SampleVec3 FigureFileFromDisplay(SampleVec3 display) { return {-display.x, -display.y, display.z}; }
