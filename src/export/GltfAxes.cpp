// Scene to glTF axes: the cyclic exchange of x, y and z, and the unit's size.
#include "export/GltfAxes.h"

#include <cstddef>

GltfAxes::Vec GltfAxes::Direction(const Vec &s) { return {s[1], s[2], s[0]}; }

GltfAxes::Vec GltfAxes::SceneDirection(const Vec &g) { return {g[2], g[0], g[1]}; }

GltfAxes::Vec GltfAxes::Point(const Vec &scene) const {
    const Vec d = Direction(scene);
    return {d[0] * metresPerUnit, d[1] * metresPerUnit, d[2] * metresPerUnit};
}

GltfAxes::Vec GltfAxes::ScenePoint(const Vec &gltf) const {
    const Vec d = SceneDirection(gltf);
    return {d[0] / metresPerUnit, d[1] / metresPerUnit, d[2] / metresPerUnit};
}

anim::Quaternion GltfAxes::Turn(const anim::Quaternion &q) {
    // The axis turns with the frame; the angle stays.
    const Vec axis = Direction({q.x, q.y, q.z});
    return {q.w, axis[0], axis[1], axis[2]};
}

std::array<double, 16> GltfAxes::Map(const Matrix4 &m) const {
    // glTF's axis i is the scene's axis from[i]; element (row r, column c) is m[c * 4 + r].
    constexpr int from[3] = {1, 2, 0};
    std::array<double, 16> out{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[static_cast<std::size_t>(c * 4 + r)] = m.m[from[c] * 4 + from[r]];
    for (int r = 0; r < 3; ++r)
        out[static_cast<std::size_t>(12 + r)] = m.m[12 + from[r]] * metresPerUnit;
    out[15] = 1.0;
    return out;
}
