// A file's animations as runs of keyframes: one keyframe per key, a run named after each animation.
#pragma once

#include "anim/Keyframe.h"
#include "import/ImportedScene.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFigure;
class CSceneObject;

namespace doc {

struct ImportedKeyframes {
    std::vector<anim::Keyframe> keyframes; // in order, each run's first keyframe naming it
    std::size_t fileKeys = 0;              // the keys of all the file's animations
};

// The keyframes that follow existing for scene's animations, held so that existing and they make
// at most limit keyframes together. Each key of an animation is a keyframe named after its run
// ("walk1", "walk2", ...), with in-betweens for the time to the next key at rate frames per
// second; every figure in figures (made from scene) takes the bone values of the key, every other
// object of objects its pose as it stands.
ImportedKeyframes KeyframesOfAnimations(const import::ImportedScene &scene, const std::vector<CFigure *> &figures,
                                        const std::vector<CSceneObject *> &objects,
                                        const std::vector<anim::Keyframe> &existing, std::int32_t rate,
                                        std::size_t limit);

// A run name made of an animation's name: its letters, digits and '_' (at most room of them;
// "anim" when none), unlike every name of taken.
std::string RunNameFor(const std::string &animationName, std::size_t room, const std::vector<std::string> &taken);

} // namespace doc
