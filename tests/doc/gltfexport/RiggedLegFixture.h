// A small rigged glTF written for the tests (a leg of three turned bones), imported as the editor imports it, and
// posed.
#pragma once

#include "SceneFileFixtures.h"

#include "anim/Animation.h"
#include "skeleton/Figure.h"

#include <memory>
#include <string>

namespace gltffixture {

// A three-sided leg of four rings on the chain hip, knee, ankle, each joint turned in its rest
// pose (the ankle also scaled), its rings weighted to one bone or shared by two, the inverse bind
// matrices those of the rest pose; JSON glTF with its buffer inside, written into folder as name.
std::string WriteRiggedLeg(const docfixtures::ScratchFolder &folder, const std::string &name);

// The leg read through assimp and made a figure, its bones bound to the file's bind pose; null
// when the import failed (the reason in why).
std::unique_ptr<CFigure> ImportRiggedLeg(const docfixtures::ScratchFolder &folder, std::string &why);

// A bone added in the editor below the ankle, with no bind pose of the file's: it shares the
// last ring (the vertices the ankle alone holds) half and half with the ankle. False when the
// edit was refused.
bool AddToeBone(CFigure &figure);

// Three keyframes, looping, a few in-betweens apart: the leg as imported, then with knee and hip
// turned, then with the ankle moved and scaled, the hip turned another way and the figure
// placed away from the origin and turned (and a toe bone, when added, turned too).
void PoseRiggedLeg(CFigure &figure, anim::CAnimation &animation);

} // namespace gltffixture
