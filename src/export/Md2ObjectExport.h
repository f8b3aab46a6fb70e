// An object of the scene made ready for the MD2 writer: its mesh, skin name and every frame posed.
#pragma once

#include "anim/Animation.h"
#include "export/Md2ExportCheck.h"
#include "export/Md2ExportModel.h"
#include "export/Md2ExportSettings.h"
#include "mesh/Model.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The frames an export takes: each animation frame's keyframe name and its run's name (empty, or
// missing at the end, where no run has begun), and the object's posed vertices at frame i (false
// when they cannot be made).
struct Md2AnimationFrames {
    std::vector<std::string> keyframeNames;
    std::vector<std::string> runNames;
    std::function<bool(std::int32_t frame, std::vector<Vector3> &vertices)> pose;
};

// Every frame of the animation (keyframes, holds and in-betweens), each named after its run or,
// before the first run, after the keyframe at or before it, posed in the mesh's own axes. Both must outlive the frames.
// An animation whose keyframes do not know the object gives the object as it stands, one frame per animation frame.
Md2AnimationFrames AnimationFrames(const anim::CAnimation &animation, CModel &object);

struct Md2ExportPlan {
    Md2ExportModel model;
    std::vector<std::string> warnings; // for the user to accept or decline; the file is still possible
};

// Gathers and checks everything before a byte is written; md2Path is where the file will go,
// which the skin's relative name needs.
Md2ExportCheck PlanMd2Export(CModel &object, const Md2AnimationFrames &frames, const Md2ExportSettings &settings,
                             const std::string &md2Path, Md2ExportPlan &plan);
