// A convex piece of a mesh as a stack of horizontal polygon rings, capped at both ends, and its skin areas.
#pragma once

#include <cstdint>
#include <vector>

struct SkinRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A ring at height z around (centreX, centreY); halfX and halfY are the distances from the centre
// to the flat faces along x and y.
struct Ring {
    float z = 0.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float halfX = 0.0f;
    float halfY = 0.0f;
};

// Wrap lays the side area once around the piece; EachFace gives every side face the whole area.
enum class SideMapping { Wrap, EachFace };

struct RingStack {
    std::int32_t sides = 4;  // faces around; with 4 the rings are rectangles
    std::vector<Ring> rings; // from the joint end outwards; at least two
    SkinRect sideArea;       // s around the piece, t along it from the first ring
    SkinRect startCap;       // planar map of the first ring's cap
    SkinRect endCap;         // and of the last ring's
    SideMapping mapping = SideMapping::Wrap;
};

// Ring vertex k lies at angle (2k + 1) x pi / sides from +x towards +y, so side face j, between
// vertices j and j + 1, faces the angle 2 (j + 1) x pi / sides: with 4 sides, face 1 faces -x.
float RingVertexAngle(std::int32_t sides, std::int32_t vertex);
float SideFaceAngle(std::int32_t sides, std::int32_t face);
