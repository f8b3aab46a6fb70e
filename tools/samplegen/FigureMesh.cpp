// Builds every piece of the figure in table order and remembers which part each vertex belongs to.
#include "samplegen/FigureMesh.h"

FigureMesh BuildFigureMesh() {
    FigureMesh mesh;
    for (const FigurePiece &piece : FigurePieces()) {
        const VertexRange range = mesh.geometry.AddRingStack(piece.shape);
        mesh.pieceRanges.push_back(range);
        mesh.vertexPart.insert(mesh.vertexPart.end(), static_cast<std::size_t>(range.count), piece.part);
    }
    return mesh;
}
