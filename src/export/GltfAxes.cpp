// Scene to glTF axes: the cyclic exchange of x, y and z, and the unit's size.
#include "export/GltfAxes.h"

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
