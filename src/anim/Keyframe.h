// One keyframe: its name, how long it holds, its in-betweens, the run it starts, and the pose of every object it knows.
#pragma once

#include "anim/Pose.h"

#include <cstdint>
#include <map>
#include <string>

namespace anim {

struct Keyframe {
    std::string name;
    std::int32_t hold = 0;  // frames it stays on after its own
    std::int32_t steps = 0; // in-betweens to the next keyframe (from the last: back to the first, when looping)
    std::string run;        // the run that starts here ("stand", "run"); empty: the run before goes on
    // By CSceneObject::serial; an object added later joins every keyframe as it stands then.
    std::map<std::uint64_t, ObjectPose> poses;
};

} // namespace anim
