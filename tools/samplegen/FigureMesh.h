// The figure's mesh at rest, in display coordinates, with the body part of every vertex.
#pragma once

#include "samplegen/FigureDesign.h"
#include "samplegen/Md2MeshBuilder.h"

#include <vector>

struct FigureMesh {
    Md2MeshBuilder geometry;
    std::vector<FigurePart> vertexPart;   // one per vertex of geometry
    std::vector<VertexRange> pieceRanges; // one per entry of FigurePieces()
};

FigureMesh BuildFigureMesh();
