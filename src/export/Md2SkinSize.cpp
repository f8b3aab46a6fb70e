// Choosing the written skin size and mapping texels onto it by their centres.
#include "export/Md2SkinSize.h"

#include <algorithm>
#include <cmath>

namespace {

bool Given(Md2SkinSize size) { return size.width > 0 && size.height > 0; }

std::int32_t ScaleAxis(std::int32_t value, std::int32_t from, std::int32_t to) {
    const double centre = (static_cast<double>(value) + 0.5) * to / from;
    const double texel = std::floor(centre);
    return static_cast<std::int32_t>(std::clamp(texel, 0.0, static_cast<double>(to - 1)));
}

} // namespace

Md2SkinSize WrittenMd2SkinSize(const Md2SkinSizes &sizes, const std::vector<MeshTriangle> &triangles) {
    if (sizes.skinKnown && Given(sizes.skin))
        return sizes.skin;
    if (Given(sizes.source))
        return sizes.source;
    Md2SkinSize holding{1, 1};
    for (const MeshTriangle &triangle : triangles)
        for (const MeshTexel &texel : triangle.texel) {
            holding.width = std::max(holding.width, texel.s + 1);
            holding.height = std::max(holding.height, texel.t + 1);
        }
    return holding;
}

MeshTexel ScaleMd2Texel(MeshTexel texel, Md2SkinSize from, Md2SkinSize to) {
    if (!Given(to))
        return texel;
    if (!Given(from))
        from = to;
    return {ScaleAxis(texel.s, from.width, to.width), ScaleAxis(texel.t, from.height, to.height)};
}

void ScaleMd2Texels(std::vector<MeshTriangle> &triangles, Md2SkinSize from, Md2SkinSize to) {
    for (MeshTriangle &triangle : triangles)
        for (MeshTexel &texel : triangle.texel)
            texel = ScaleMd2Texel(texel, from, to);
}
