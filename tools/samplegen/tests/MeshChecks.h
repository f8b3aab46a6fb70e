// Shape checks on a decoded MD2 mesh: connected pieces, closed surfaces, outward faces.
#pragma once

#include "Md2TestReader.h"

#include <cstdint>
#include <vector>

// The piece number of every vertex: vertices joined by triangles share a piece.
std::vector<std::int32_t> PieceOfEachVertex(const Md2TestFile &file);

// Each edge of every triangle appears once the other way round in another triangle.
bool EveryEdgeMeetsItsReverse(const Md2TestFile &file);

// Six times the signed volume of each piece in a frame, with the corners taken in reverse file order,
// the order in which readers hand them to OpenGL: positive when the faces point outward.
std::vector<double> PieceVolumes(const Md2TestFile &file, std::size_t frame);
