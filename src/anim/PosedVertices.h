// The vertices of one object at one frame of the animation, for whatever writes the frames out.
#pragma once

#include "anim/Animation.h"
#include "scene/SceneTypes.h"

#include <cstdint>
#include <vector>

class CSceneObject;

namespace anim {

// Where a figure's posed vertices lie: as its draw deforms them (with the bone matrices its last
// draw computed), or as the bones stand now, where a figure with no bone turned gives its MD2
// frame back (what an MD2 file stores). Both are in the mesh's own axes.
enum class PoseSpace { Drawn, Mesh };

// out = the object's vertices at frame of animation, exactly as its draw computes them there
// (the pose's MD2 frame, deformed by the bones for a figure), in the object's own space: its
// placement (a model's position and angles, a figure's root bone) is not applied. The object
// is left as it was. false, out empty, for an object without a mesh frame.
bool PosedVertices(const CAnimation &animation, std::int32_t frame, CSceneObject &object, std::vector<Vector3> &out,
                   PoseSpace space = PoseSpace::Drawn);

} // namespace anim
