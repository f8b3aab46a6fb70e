// The glTF animations of an export: one per run of the editor's animation, each a part of its keys and frames.
#pragma once

#include "anim/Animation.h"
#include "export/GltfObjectExport.h"
#include "export/GltfScene.h"

#include <vector>

// One clip per run, named after it, with the keys and frames of the run's frames; a run that ends
// on in-betweens also takes the next key, which they lead to, and the last run takes the loop's
// return. Frames before the first run make a clip named after the first keyframe. Each clip's
// times start at its first frame. No runs: no clips (one animation for the whole).
std::vector<GltfClip> PlanGltfClips(const anim::CAnimation &animation, const GltfTimeline &timeline);
