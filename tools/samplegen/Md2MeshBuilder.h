// Collects vertices, texture coordinates and outward-facing triangles of ring-stack pieces into MD2 tables.
#pragma once

#include "samplegen/Md2Model.h"
#include "samplegen/RingStack.h"
#include "samplegen/SampleVec3.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct VertexRange {
    std::int32_t first = 0;
    std::int32_t count = 0;
};

class Md2MeshBuilder {
public:
    // The piece's vertices follow those of earlier pieces; the range says where.
    VertexRange AddRingStack(const RingStack &stack);

    const std::vector<SampleVec3> &Positions() const { return positions; }
    const std::vector<Md2TexCoord> &TexCoords() const { return texCoords; }
    const std::vector<Md2Triangle> &Triangles() const { return triangles; }

private:
    std::int16_t AddVertex(SampleVec3 position);
    std::int16_t TexCoordIndex(std::int32_t s, std::int32_t t);
    // Stores the corners clockwise seen from outside, judged against a point inside the convex piece.
    void AddTriangle(const std::int16_t (&vertex)[3], const std::int16_t (&texCoord)[3], SampleVec3 inside);
    void AddCap(const RingStack &stack, std::int32_t ringIndex, const SkinRect &area, std::int16_t firstVertex,
                SampleVec3 inside);

    std::vector<SampleVec3> positions;
    std::vector<Md2TexCoord> texCoords;
    std::vector<Md2Triangle> triangles;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int16_t> texCoordIndex;
};
