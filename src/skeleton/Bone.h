// One bone of a skeleton: id, name, tree links, rest transform, matrix and vertex weights.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CBone {
public:
    CBone();
    CBone(const CBone &) = delete;
    CBone &operator=(const CBone &) = delete;

    // The values a bones-file section gives its bone; id and name stay.
    void ResetForSection();
    bool HasWeights() const { return !weights.empty(); }

    // The two weights the system writes: a vertex follows the bone fully, or not at all.
    static constexpr float kOwnedWeight = 1.0f;
    static constexpr float kFreeWeight = 0.0f;

    std::int32_t id;
    std::string name;
    CBone *parent;  // links own nothing
    CBone *child;   // first child; the others follow through their sibling links
    CBone *sibling; // next child of the same parent
    Vector3 scale;
    Vector3 rot;   // degrees about x, y and z
    Vector3 trans; // from the parent's frame
    Matrix4 matrix;
    // Least and most degrees per axis that drags, the Position dialog and in-betweens hold rot to
    // (see skel::HoldToLimits); both 0 on an axis: it turns freely.
    Vector3 rotMin;
    Vector3 rotMax;
    bool ikRoot;                // an IK drag below it turns the bones up to this one, itself included
    std::vector<float> weights; // one per mesh vertex, or empty when the bone has no list
    // A bone imported with its file's bind pose takes its vertices into its frame through the
    // inverse of its matrix in that pose, so that pose gives the file's mesh back; any other bone
    // turns them about its trans.
    bool bound;
    Matrix4 bindInverse;
};
