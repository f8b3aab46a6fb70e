// An imported bone tree as a figure's skeleton: the bind pose as its rest pose, the file's weights, poses from frames.
#pragma once

#include "anim/Pose.h"
#include "import/ImportedScene.h"

#include <cstddef>
#include <string>
#include <vector>

class CSkeleton;

namespace doc {

// The most bones an imported figure may hold, and the most weight entries (bones times vertices)
// of its skeleton: what a scene file's skeleton holds.
constexpr std::size_t kMaxImportedBones = 4096;
constexpr std::size_t kMaxImportedWeightEntries = 8388608;

// A mesh of an object and where its vertices start among the object's.
struct RiggedPart {
    const import::ImportedMesh *mesh = nullptr;
    std::size_t firstVertex = 0;
};

// Why scene's bones cannot rig an object of vertexCount vertices (too many of them for a figure or
// for its weight lists, no full stop), or empty.
std::string ImportedRigFault(const import::ImportedScene &scene, std::size_t vertexCount);

// skeleton becomes scene's bone tree under a root at rest: each bone's trans, rot and scale
// relative to its parent put it where the bind pose has it, and its vertices enter its frame
// through the inverse of that, so the rest pose draws the meshes as the file has them. The
// parts' weights follow, made to add up to 1 at every vertex (a vertex no bone moves goes to the
// first bone). The rig must have passed ImportedRigFault.
void BuildImportedSkeleton(const import::ImportedScene &scene, const std::vector<RiggedPart> &parts,
                           std::size_t vertexCount, CSkeleton &skeleton);

// The bone values that put every bone of a skeleton BuildImportedSkeleton made of bones at frames
// (one per bone, as ImportedBone::bind), in the figure's own axes.
std::vector<anim::BonePose> ImportedBonePoses(const std::vector<import::ImportedBone> &bones, const Matrix4 *frames);

} // namespace doc
