// A glTF file read by tinygltf and posed as a reader would: node transforms at a key time, skinned positions.
#pragma once

#include "export/GltfTransform.h"

#include <tiny_gltf.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace exporttest {

class GltfReadBack {
public:
    // Reads GLB or JSON bytes; ok false (and error said) when tinygltf refuses them.
    explicit GltfReadBack(const std::vector<std::uint8_t> &bytes);

    bool ok = false;
    std::string error;
    tinygltf::Model model;

    // Every node's local transform at time (seconds) of animation 0: a channel's value at the key
    // of that time, the node's own without a channel. False when a channel has no key there.
    bool LocalsAt(double time, std::vector<GltfTransform> &locals) const;
    // The same at any time within the animation, as a viewer plays it: each channel between its
    // two keys around time, translations and scales in a straight line, rotations by slerp.
    void InterpolatedLocalsAt(double time, std::vector<GltfTransform> &locals) const;
    // The node's own transform, as the file gives it.
    GltfTransform NodeTransform(int node) const;
    // Each node's matrix in the scene from the locals.
    std::vector<GltfMatrix> Globals(const std::vector<GltfTransform> &locals) const;
    // The morph weights of node's mesh at time: a weights channel's key there, else the mesh's own.
    std::vector<double> MorphWeightsAt(double time, int node) const;
    // Positions of the mesh of node (its first primitive), its morph targets added by weights,
    // skinned by its skin with the globals, or as its node places them without a skin; in the
    // primitive's index order, one per corner.
    std::vector<std::array<double, 3>> PosedCorners(int node, const std::vector<GltfMatrix> &globals,
                                                    const std::vector<double> &weights = {}) const;

    // An accessor's values as doubles, components in a row; empty for a type not read here.
    std::vector<double> Values(int accessor) const;
    int FindNode(const std::string &name) const;
};

} // namespace exporttest
