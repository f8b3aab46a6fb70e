// The base turn and its inverse as plain coordinate shuffles, exact in floating point.
#include "samplegen/SampleAxes.h"

SampleVec3 FigureFileFromDisplay(SampleVec3 display) { return {-display.z, -display.x, display.y}; }

SampleVec3 FigureDisplayFromFile(SampleVec3 file) { return {-file.y, file.z, -file.x}; }
