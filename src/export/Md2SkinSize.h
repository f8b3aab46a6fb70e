// The skin size an export writes, and the texture coordinates moved from the source's skin size to it.
#pragma once

#include "mesh/Mesh.h"

#include <cstdint>
#include <string>
#include <vector>

struct Md2SkinSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What the export knows of the skins: the size the source's coordinates were made for (0 or less
// when it gives none) and the chosen skin's, when it is known (the texture shown, or an 8-bit PCX).
struct Md2SkinSizes {
    Md2SkinSize source;
    bool skinKnown = false;
    Md2SkinSize skin;
};

// The known skin's size; without one the source's; when the source gives none either, the
// smallest size that holds every coordinate of triangles.
Md2SkinSize WrittenMd2SkinSize(const Md2SkinSizes &sizes, const std::vector<MeshTriangle> &triangles);

// The texel of a to-sized skin that covers the centre of texel in a from-sized skin (the nearest
// texel), held inside the to-sized skin. A from size of 0 or less is taken as the to size.
MeshTexel ScaleMd2Texel(MeshTexel texel, Md2SkinSize from, Md2SkinSize to);
void ScaleMd2Texels(std::vector<MeshTriangle> &triangles, Md2SkinSize from, Md2SkinSize to);
