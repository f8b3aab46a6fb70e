// Ring stacks into MD2 tables: side quads as two triangles, caps as fans around a centre vertex.
#include "samplegen/Md2MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

SampleVec3 RingVertex(const Ring &ring, std::int32_t sides, std::int32_t vertex) {
    // Corners sit beyond the half widths so that the faces, not the corners, touch them.
    const float toCorner = 1.0f / std::cos(kPi / static_cast<float>(sides));
    const float angle = RingVertexAngle(sides, vertex);
    return {ring.centreX + ring.halfX * std::cos(angle) * toCorner,
            ring.centreY + ring.halfY * std::sin(angle) * toCorner, ring.z};
}

SampleVec3 RingCentre(const Ring &ring) { return {ring.centreX, ring.centreY, ring.z}; }

// A texel of the area [start, start + extent): its far edge is the last texel's, never the one
// past it, which lies outside a skin whose edge the area reaches.
std::int32_t Lerp(std::int32_t start, std::int32_t extent, float fraction) {
    const std::int32_t texel = start + static_cast<std::int32_t>(std::lround(static_cast<float>(extent) * fraction));
    return std::min(texel, start + std::max(extent - 1, 0));
}

// Where each ring lies along the piece, from 0 at the first ring to 1 at the last, by the distance between centres.
std::vector<float> RingFractions(const RingStack &stack) {
    std::vector<float> along(stack.rings.size(), 0.0f);
    for (std::size_t i = 1; i < stack.rings.size(); ++i) {
        const SampleVec3 step = RingCentre(stack.rings[i]) - RingCentre(stack.rings[i - 1]);
        along[i] = along[i - 1] + std::sqrt(Dot(step, step));
    }
    const float length = along.back();
    for (float &value : along)
        value = length > 0.0f ? value / length : 0.0f;
    return along;
}

} // namespace

float RingVertexAngle(std::int32_t sides, std::int32_t vertex) {
    return static_cast<float>(2 * vertex + 1) * kPi / static_cast<float>(sides);
}

float SideFaceAngle(std::int32_t sides, std::int32_t face) {
    return static_cast<float>(2 * (face + 1)) * kPi / static_cast<float>(sides);
}

std::int16_t Md2MeshBuilder::AddVertex(SampleVec3 position) {
    positions.push_back(position);
    return static_cast<std::int16_t>(positions.size() - 1);
}

std::int16_t Md2MeshBuilder::TexCoordIndex(std::int32_t s, std::int32_t t) {
    const auto key = std::make_pair(s, t);
    const auto found = texCoordIndex.find(key);
    if (found != texCoordIndex.end())
        return found->second;
    texCoords.push_back({static_cast<std::int16_t>(s), static_cast<std::int16_t>(t)});
    const auto index = static_cast<std::int16_t>(texCoords.size() - 1);
    texCoordIndex.emplace(key, index);
    return index;
}

void Md2MeshBuilder::AddTriangle(const std::int16_t (&vertex)[3], const std::int16_t (&texCoord)[3],
                                 SampleVec3 inside) {
    const SampleVec3 a = positions[static_cast<std::size_t>(vertex[0])];
    const SampleVec3 b = positions[static_cast<std::size_t>(vertex[1])];
    const SampleVec3 c = positions[static_cast<std::size_t>(vertex[2])];
    const SampleVec3 normal = Cross(b - a, c - a);
    const SampleVec3 outward = (a + b + c) * (1.0f / 3.0f) - inside;
    Md2Triangle triangle;
    // Counter-clockwise from outside as given: swap two corners to make it clockwise.
    const bool flip = Dot(normal, outward) > 0.0f;
    const int order[3] = {0, flip ? 2 : 1, flip ? 1 : 2};
    for (int corner = 0; corner < 3; ++corner) {
        triangle.vertex[corner] = vertex[order[corner]];
        triangle.texCoord[corner] = texCoord[order[corner]];
    }
    triangles.push_back(triangle);
}

void Md2MeshBuilder::AddCap(const RingStack &stack, std::int32_t ringIndex, const SkinRect &area,
                            std::int16_t firstVertex, SampleVec3 inside) {
    const Ring &ring = stack.rings[static_cast<std::size_t>(ringIndex)];
    const std::int16_t centre = AddVertex(RingCentre(ring));
    const float toCorner = 1.0f / std::cos(kPi / static_cast<float>(stack.sides));
    auto capCoord = [&](std::int32_t vertex) {
        // The ring's corners land on the edges of the area.
        const float angle = RingVertexAngle(stack.sides, vertex);
        const float u = 0.5f + 0.5f * std::cos(angle) * toCorner;
        const float v = 0.5f + 0.5f * std::sin(angle) * toCorner;
        return TexCoordIndex(Lerp(area.x, area.width, u), Lerp(area.y, area.height, v));
    };
    const std::int16_t centreCoord = TexCoordIndex(Lerp(area.x, area.width, 0.5f), Lerp(area.y, area.height, 0.5f));
    for (std::int32_t k = 0; k < stack.sides; ++k) {
        const std::int32_t next = (k + 1) % stack.sides;
        const std::int16_t vertex[3] = {centre, static_cast<std::int16_t>(firstVertex + k),
                                        static_cast<std::int16_t>(firstVertex + next)};
        const std::int16_t texCoord[3] = {centreCoord, capCoord(k), capCoord(next)};
        AddTriangle(vertex, texCoord, inside);
    }
}

VertexRange Md2MeshBuilder::AddRingStack(const RingStack &stack) {
    VertexRange range;
    range.first = static_cast<std::int32_t>(positions.size());
    if (stack.rings.size() < 2 || stack.sides < 3)
        return range;

    const std::int32_t sides = stack.sides;
    const auto ringCount = static_cast<std::int32_t>(stack.rings.size());
    SampleVec3 inside;
    for (const Ring &ring : stack.rings)
        inside = inside + RingCentre(ring) * (1.0f / static_cast<float>(ringCount));

    const auto firstRingVertex = static_cast<std::int16_t>(positions.size());
    for (const Ring &ring : stack.rings)
        for (std::int32_t k = 0; k < sides; ++k)
            AddVertex(RingVertex(ring, sides, k));
    auto vertexAt = [&](std::int32_t ring, std::int32_t k) {
        return static_cast<std::int16_t>(firstRingVertex + ring * sides + k % sides);
    };

    const std::vector<float> along = RingFractions(stack);
    const SkinRect &area = stack.sideArea;
    for (std::int32_t i = 0; i + 1 < ringCount; ++i) {
        const std::int32_t t0 = Lerp(area.y, area.height, along[static_cast<std::size_t>(i)]);
        const std::int32_t t1 = Lerp(area.y, area.height, along[static_cast<std::size_t>(i) + 1]);
        for (std::int32_t k = 0; k < sides; ++k) {
            std::int32_t s0 = area.x;
            std::int32_t s1 = Lerp(area.x, area.width, 1.0f);
            if (stack.mapping == SideMapping::Wrap) {
                s0 = Lerp(area.x, area.width, static_cast<float>(k) / static_cast<float>(sides));
                s1 = Lerp(area.x, area.width, static_cast<float>(k + 1) / static_cast<float>(sides));
            }
            const std::int16_t low0 = TexCoordIndex(s0, t0), low1 = TexCoordIndex(s1, t0);
            const std::int16_t high0 = TexCoordIndex(s0, t1), high1 = TexCoordIndex(s1, t1);
            const std::int16_t first[3] = {vertexAt(i, k), vertexAt(i, k + 1), vertexAt(i + 1, k + 1)};
            const std::int16_t firstCoords[3] = {low0, low1, high1};
            AddTriangle(first, firstCoords, inside);
            const std::int16_t second[3] = {vertexAt(i, k), vertexAt(i + 1, k + 1), vertexAt(i + 1, k)};
            const std::int16_t secondCoords[3] = {low0, high1, high0};
            AddTriangle(second, secondCoords, inside);
        }
    }
    AddCap(stack, 0, stack.startCap, vertexAt(0, 0), inside);
    AddCap(stack, ringCount - 1, stack.endCap, vertexAt(ringCount - 1, 0), inside);

    range.count = static_cast<std::int32_t>(positions.size()) - range.first;
    return range;
}
