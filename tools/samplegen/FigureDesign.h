// The sample figure as designed, in display coordinates (z up, facing -x, right hand towards +y): pieces and bones.
#pragma once

#include "samplegen/RingStack.h"
#include "samplegen/SampleVec3.h"

#include <cstdint>
#include <optional>
#include <vector>

enum class FigurePart : std::int32_t { Pelvis, Torso, Head, RightArm, LeftArm, RightLeg, LeftLeg };
constexpr std::int32_t kFigurePartCount = 7;

// What the skin shows on a piece.
enum class PieceLook { Pelvis, Torso, Neck, Head, Arm, Hand, Leg, Foot };

struct FigurePiece {
    FigurePart part;
    PieceLook look;
    RingStack shape;
};

// Bones in file order; parent is an index into the same list, or kRootParent for the root bone.
struct FigureBone {
    const char *name;
    SampleVec3 joint;
    std::int32_t parent;
    std::optional<FigurePart> owns; // the part whose vertices follow this bone; tip bones own none
    float rotLimit;                 // written as ROT_MIN and ROT_MAX, which the editor keeps but never applies
};

constexpr std::int32_t kRootParent = -1;
constexpr std::int32_t kFigureSkinSize = 256;

const std::vector<FigurePiece> &FigurePieces();
const std::vector<FigureBone> &FigureBones();
// The joint of the bone that owns the part.
SampleVec3 PartJoint(FigurePart part);
