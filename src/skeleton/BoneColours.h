// The colours that tell bones apart where vertices are coloured by the bone that moves them most.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>

// A colour per array place, hues a golden angle apart so that neighbours differ; every place
// has its own for the first few hundred. Vertices no bone holds are grey.
Vector3 BoneColour(std::int32_t place);
constexpr Vector3 kUnweightedVertexColour = {0.5f, 0.5f, 0.5f};
// The selected bone's vertices are drawn in white, larger.
constexpr Vector3 kSelectedBoneVertexColour = {1.0f, 1.0f, 1.0f};
constexpr float kWeightPointSize = 3.0f;
constexpr float kSelectedWeightPointSize = 6.0f;
