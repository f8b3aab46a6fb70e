// Union-find over triangle corners, a directed-edge count, and the divergence-theorem volume.
#include "MeshChecks.h"

#include <map>
#include <numeric>
#include <utility>

namespace {

std::int32_t Find(std::vector<std::int32_t> &parent, std::int32_t v) {
    while (parent[static_cast<std::size_t>(v)] != v)
        v = parent[static_cast<std::size_t>(v)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(v)])];
    return v;
}

} // namespace

std::vector<std::int32_t> PieceOfEachVertex(const Md2TestFile &file) {
    const auto count = static_cast<std::size_t>(file.Field(md2field::VertexCount));
    std::vector<std::int32_t> parent(count);
    std::iota(parent.begin(), parent.end(), 0);
    for (const auto &triangle : file.triangles)
        for (std::size_t k = 1; k < 3; ++k)
            parent[static_cast<std::size_t>(Find(parent, triangle[k]))] = Find(parent, triangle[0]);
    std::map<std::int32_t, std::int32_t> number;
    std::vector<std::int32_t> piece(count);
    for (std::size_t v = 0; v < count; ++v) {
        const std::int32_t root = Find(parent, static_cast<std::int32_t>(v));
        piece[v] = number.emplace(root, static_cast<std::int32_t>(number.size())).first->second;
    }
    return piece;
}

bool EveryEdgeMeetsItsReverse(const Md2TestFile &file) {
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> edges;
    for (const auto &triangle : file.triangles)
        for (std::size_t k = 0; k < 3; ++k)
            ++edges[{triangle[k], triangle[(k + 1) % 3]}];
    for (const auto &[edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1)
            return false;
    }
    return true;
}

std::vector<double> PieceVolumes(const Md2TestFile &file, std::size_t frame) {
    const std::vector<std::int32_t> piece = PieceOfEachVertex(file);
    std::int32_t pieces = 0;
    for (std::int32_t p : piece)
        pieces = std::max(pieces, p + 1);
    std::vector<double> volume(static_cast<std::size_t>(pieces), 0.0);
    const auto &at = file.frames[frame].positions;
    for (const auto &triangle : file.triangles) {
        const auto &a = at[static_cast<std::size_t>(triangle[2])];
        const auto &b = at[static_cast<std::size_t>(triangle[1])];
        const auto &c = at[static_cast<std::size_t>(triangle[0])];
        const double cross[3] = {double(b[1]) * c[2] - double(b[2]) * c[1], double(b[2]) * c[0] - double(b[0]) * c[2],
                                 double(b[0]) * c[1] - double(b[1]) * c[0]};
        volume[static_cast<std::size_t>(piece[static_cast<std::size_t>(triangle[0])])] +=
            a[0] * cross[0] + a[1] * cross[1] + a[2] * cross[2];
    }
    return volume;
}
