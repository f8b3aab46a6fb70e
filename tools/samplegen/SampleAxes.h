// The figure's file axes: Quake II's, into which the design's coordinates are turned.
#pragma once

#include "samplegen/SampleVec3.h"

// The editor draws an MD2 in its own axes with z up, as Quake II does, and a figure's bones in the
// same axes from its root. Quake II models face +x with their left hand towards +y, so the file
// takes the design (z up, facing -x, right hand towards +y) turned half round about z.
SampleVec3 FigureFileFromDisplay(SampleVec3 display);
