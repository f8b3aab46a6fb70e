// What a glTF export writes: each object's mesh, skin texture, joints, weights and keyed poses, in glTF's axes.
#pragma once

#include "anim/Quaternion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One node's local transform: translation, then rotation, then scale, as glTF composes them.
struct GltfTransform {
    std::array<double, 3> translation{0.0, 0.0, 0.0};
    anim::Quaternion rotation{1.0, 0.0, 0.0, 0.0};
    std::array<double, 3> scale{1.0, 1.0, 1.0};
};

// Weights for four joints of the object's skin, summing to 1; joint 0 is the object's root node,
// joint 1 + i its bone i. Slots past the used ones hold joint 0 with weight 0.
struct GltfVertexWeights {
    static constexpr int kSlots = 4;
    std::array<std::uint16_t, kSlots> joints{};
    std::array<float, kSlots> weights{};
};

struct GltfJoint {
    std::string name;
    std::int32_t parent = -1; // index of the parent joint; -1: the object's root node
    // A bone of a bones file turns the bound mesh about this point; a bone imported with its
    // file's bind pose has none (bound), its own frame taking the mesh wherever it is posed.
    std::array<double, 3> bindPivot{};
    bool bound = false;
    std::array<double, 16> inverseBind{}; // column-major: the bound mesh into the joint's frame
};

struct GltfMeshData {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> texCoords; // skin pixels over the skin's size, origin top left
    std::vector<std::uint32_t> indices;          // three per triangle, counter-clockwise from outside
    std::vector<std::int32_t> sourceVertices;    // the MD2 vertex each vertex was made from
    // Morph targets: each one's position offsets from the positions above, one per vertex, and
    // the weights the mesh shows them with when nothing animates them.
    std::vector<std::vector<std::array<float, 3>>> morphTargets;
    std::vector<float> morphWeights;
};

struct GltfObject {
    std::string name;
    GltfMeshData mesh;
    std::vector<std::uint8_t> skinPng;      // the skin as a PNG file; empty: no texture
    std::vector<GltfJoint> joints;          // a figure's bones in its skeleton's order; empty for a model
    std::vector<GltfVertexWeights> weights; // one per mesh vertex when there are joints
    GltfTransform placement;                // the root node at rest
    std::vector<GltfTransform> jointRest;   // each joint's node at rest
    // Keyed poses when the export is animated: the placement at every frame time, the joints at
    // every key time ([key][joint]).
    std::vector<GltfTransform> placementKeys;
    // With morph targets: their weights at every frame time ([frame][target]), shown stepwise.
    std::vector<std::vector<float>> morphWeightKeys;
    std::vector<std::vector<GltfTransform>> jointKeys;
    // The joints at every frame time ([frame][joint]), and for each joint whether its translation,
    // rotation and scale take them: those the keys' interpolation would not play as the editor
    // does (a moved pivot, a scaled parent, an angle held at its limit).
    std::vector<std::vector<GltfTransform>> jointFrameKeys;
    std::vector<std::array<bool, 3>> jointChannelsPerFrame;
};

// One glTF animation: a run of the editor's animation, its keys and frames as index ranges
// [begin, end) of the scene's key and frame times, its times counted from startTime.
struct GltfClip {
    std::string name;
    std::size_t keyBegin = 0;
    std::size_t keyEnd = 0;
    std::size_t frameBegin = 0;
    std::size_t frameEnd = 0;
    double startTime = 0.0;
};

struct GltfScene {
    std::vector<GltfObject> objects;
    // Empty: no animation. Key times (keyframes, hold ends, the loop's return) in seconds,
    // increasing; frame times, every frame of the animation, likewise.
    std::string animationName;
    std::vector<double> keyTimes;
    std::vector<double> frameTimes;
    // One animation each; empty: one animation of every key and frame, named animationName.
    std::vector<GltfClip> clips;
};
