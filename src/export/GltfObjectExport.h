// An object of the scene made ready for the glTF writer: its mesh, skin weights, joints and keyed poses.
#pragma once

#include "anim/Animation.h"
#include "export/GltfExportCheck.h"
#include "export/GltfScene.h"

#include <cstdint>
#include <string>
#include <vector>

class CModel;

// A key of the export: its time in seconds and the animation frame whose pose it takes.
struct GltfKey {
    double time = 0.0;
    std::int32_t frame = 0;
};

// The joints are keyed at each keyframe's frame and at the end of its hold (a hold is the same
// pose twice), the placements at every frame; a looping animation comes back to its first pose
// one frame after its last. Times are frames over the animation's rate.
struct GltfTimeline {
    std::vector<GltfKey> keys;
    std::vector<GltfKey> frames;
};
GltfTimeline PlanGltfTimeline(const anim::CAnimation &animation);

struct GltfObjectRequest {
    std::int32_t frame = 0;                 // the pose of a still export; ignored when animated
    const GltfTimeline *timeline = nullptr; // null: a still export
    double metresPerUnit = 1.0;
    bool md2FramesAsMorphTargets = false; // for a model with more than one MD2 frame
};

// object at the request's frame, or bound at the animation's first frame and keyed along the
// timeline. A figure becomes a skinned mesh: its root node is its placement as the views draw it,
// one joint per bone below it. The object is left as it was. notes receives what the file cannot
// hold exactly (weights past four, the MD2 frames of other keyframes), once each. A model asked
// for morph targets has its first MD2 frame as the mesh, every later one as a target, and the
// frame shown as its weights (a figure's frames follow its bones instead). The skin's PNG is the
// caller's to add.
GltfExportCheck PlanGltfObject(CModel &object, const anim::CAnimation &animation, const GltfObjectRequest &request,
                               GltfObject &out, std::vector<std::string> &notes);
