// The figure's measurements and skin layout: one table of pieces, one of bones.
#include "samplegen/FigureDesign.h"

namespace {

// Side areas and 16-pixel cap squares on the 256 x 256 skin; the rows below 192 stay free.
constexpr std::int32_t kCap = 16;

// Sets everything but the mapping, which keeps RingStack's default. The rings are taken by value,
// so they can be moved in.
RingStack Stack(std::int32_t sides, std::vector<Ring> rings, SkinRect side, SkinRect startCap, SkinRect endCap) {
    RingStack stack;
    stack.sides = sides;
    stack.rings = std::move(rings);
    stack.sideArea = side;
    stack.startCap = startCap;
    stack.endCap = endCap;
    return stack;
}

SkinRect CapAt(std::int32_t x, std::int32_t y) { return {x, y, kCap, kCap}; }

// The left side mirrors the right across y = 0.
std::vector<Ring> Mirrored(std::vector<Ring> rings) {
    // Works on its own copy, so the right side's rings stay as they are. Only the centre changes
    // sign, 8.25 to -8.25; radii and ring order are kept.
    for (Ring &ring : rings)
        ring.centreY = -ring.centreY;
    return rings;
}

std::vector<FigurePiece> MakePieces() {
    // Rings run from the shoulder down, heights 17 to 3. The arm's joint in MakeBones, at y 8.25
    // and z 16, lies inside the top of this stack; move both together.
    const std::vector<Ring> rightArm = {{17.0f, 0.0f, 8.25f, 1.6f, 1.6f},
                                        {12.0f, 0.0f, 8.5f, 1.45f, 1.4f},
                                        {7.0f, 0.0f, 8.75f, 1.3f, 1.2f},
                                        {3.0f, 0.0f, 9.0f, 1.1f, 1.0f}};
    // The hand starts at 3.25, a little above the arm's end at 3, so no gap opens between the two
    // pieces. Neck and head overlap their neighbours in the same way.
    const std::vector<Ring> rightHand = {{3.25f, 0.0f, 9.1f, 0.9f, 0.6f}, {0.5f, 0.0f, 9.1f, 0.8f, 0.5f}};
    // The first ring at -2 is inside the pelvis, which reaches down to -3, so the hip stays
    // covered while the leg turns.
    const std::vector<Ring> rightLeg = {{-2.0f, 0.0f, 2.75f, 1.9f, 1.9f},
                                        {-8.0f, 0.0f, 2.8f, 1.8f, 1.7f},
                                        {-14.0f, 0.0f, 2.85f, 1.5f, 1.4f},
                                        {-20.0f, 0.0f, 2.9f, 1.3f, 1.2f}};
    // The centres shift towards -x, the way the figure faces, so the toes stick out in front. The
    // lowest ring, at -22, is the height the pose code takes as the ground.
    const std::vector<Ring> rightFoot = {{-20.0f, -1.0f, 2.9f, 2.4f, 1.4f}, {-22.0f, -1.2f, 2.9f, 2.8f, 1.5f}};

    // The order here sets the order of the vertices and of the piece ranges in FigureMesh. No two
    // skin areas overlap, so each piece can be painted without touching another: the arms, for
    // example, take x 0 to 64 and 64 to 128 from row 112 down to 192.
    return {
        {FigurePart::Pelvis, PieceLook::Pelvis,
         Stack(8, {{2.0f, 0.0f, 0.0f, 2.4f, 4.4f}, {0.0f, 0.0f, 0.0f, 2.7f, 5.0f}, {-3.0f, 0.0f, 0.0f, 2.5f, 4.6f}},
               {128, 0, 128, 32}, CapAt(160, 48), CapAt(176, 48))},
        {FigurePart::Torso, PieceLook::Torso,
         Stack(8,
               {{2.0f, 0.0f, 0.0f, 2.4f, 4.3f},
                {6.0f, 0.0f, 0.0f, 2.6f, 4.7f},
                {11.0f, 0.0f, 0.0f, 2.9f, 5.9f},
                {15.0f, 0.0f, 0.0f, 3.0f, 6.5f},
                {17.0f, 0.0f, 0.0f, 2.4f, 5.2f}},
               {0, 0, 128, 64}, CapAt(128, 48), CapAt(144, 48))},
        {FigurePart::Head, PieceLook::Neck,
         Stack(8, {{16.5f, 0.0f, 0.0f, 1.3f, 1.3f}, {18.75f, 0.0f, 0.0f, 1.2f, 1.2f}}, {128, 32, 64, 16},
               CapAt(192, 48), CapAt(208, 48))},
        {FigurePart::Head, PieceLook::Head,
         Stack(4, {{18.5f, 0.0f, 0.0f, 2.6f, 2.5f}, {22.0f, 0.0f, 0.0f, 3.0f, 2.9f}, {25.5f, 0.0f, 0.0f, 2.7f, 2.6f}},
               {0, 64, 128, 48}, CapAt(224, 48), CapAt(240, 48))},
        {FigurePart::RightArm, PieceLook::Arm, Stack(8, rightArm, {0, 112, 64, 80}, CapAt(128, 96), CapAt(144, 96))},
        {FigurePart::RightArm, PieceLook::Hand, Stack(4, rightHand, {192, 32, 32, 16}, CapAt(128, 80), CapAt(144, 80))},
        {FigurePart::LeftArm, PieceLook::Arm,
         Stack(8, Mirrored(rightArm), {64, 112, 64, 80}, CapAt(160, 96), CapAt(176, 96))},
        {FigurePart::LeftArm, PieceLook::Hand,
         Stack(4, Mirrored(rightHand), {224, 32, 32, 16}, CapAt(160, 80), CapAt(176, 80))},
        {FigurePart::RightLeg, PieceLook::Leg, Stack(8, rightLeg, {128, 112, 64, 80}, CapAt(192, 96), CapAt(208, 96))},
        {FigurePart::RightLeg, PieceLook::Foot, Stack(4, rightFoot, {128, 64, 64, 16}, CapAt(192, 80), CapAt(208, 80))},
        {FigurePart::LeftLeg, PieceLook::Leg,
         Stack(8, Mirrored(rightLeg), {192, 112, 64, 80}, CapAt(224, 96), CapAt(240, 96))},
        {FigurePart::LeftLeg, PieceLook::Foot,
         Stack(4, Mirrored(rightFoot), {192, 64, 64, 16}, CapAt(224, 80), CapAt(240, 80))},
    };
}

// Every bone that owns vertices hangs from the pelvis at the origin: a bone moves its vertices by
// its matrix applied to (position - its own TRANS), so a part stays on its place only when its
// bone's parent sits at the origin. Tip bones give each limb a child, without which its bone
// draws no shape and cannot be picked.
std::vector<FigureBone> MakeBones() {
    constexpr float kTrunkLimit = 45.0f;
    constexpr float kLimbLimit = 120.0f;
    constexpr float kHeadLimit = 60.0f;
    // Used for the bones that own no part.
    constexpr float kNoLimit = 0.0f;
    // Parents are positions in this list: 3 is Head, 5 RightArm, 7 LeftArm, 9 RightLeg and 11
    // LeftLeg. A bone inserted in the middle shifts all later positions, and the numbers must
    // follow. Each parent must also stand before its children, as the bones file accepts only a
    // PARENT already written.
    return {
        {"Pelvis", {0.0f, 0.0f, 0.0f}, kRootParent, FigurePart::Pelvis, kTrunkLimit},
        {"Torso", {0.0f, 0.0f, 2.0f}, 0, FigurePart::Torso, kTrunkLimit},
        {"Neck", {0.0f, 0.0f, 17.0f}, 1, std::nullopt, kNoLimit},
        {"Head", {0.0f, 0.0f, 17.0f}, 0, FigurePart::Head, kHeadLimit},
        {"HeadTop", {0.0f, 0.0f, 25.5f}, 3, std::nullopt, kNoLimit},
        {"RightArm", {0.0f, 8.25f, 16.0f}, 0, FigurePart::RightArm, kLimbLimit},
        {"RightHand", {0.0f, 9.0f, 0.5f}, 5, std::nullopt, kNoLimit},
        {"LeftArm", {0.0f, -8.25f, 16.0f}, 0, FigurePart::LeftArm, kLimbLimit},
        {"LeftHand", {0.0f, -9.0f, 0.5f}, 7, std::nullopt, kNoLimit},
        {"RightLeg", {0.0f, 2.75f, -2.5f}, 0, FigurePart::RightLeg, kLimbLimit},
        {"RightFoot", {0.0f, 3.0f, -22.0f}, 9, std::nullopt, kNoLimit},
        {"LeftLeg", {0.0f, -2.75f, -2.5f}, 0, FigurePart::LeftLeg, kLimbLimit},
        {"LeftFoot", {0.0f, -3.0f, -22.0f}, 11, std::nullopt, kNoLimit},
    };
}

} // namespace

// Built on the first call and then shared, so the reference stays good until the program ends.
const std::vector<FigurePiece> &FigurePieces() {
    static const std::vector<FigurePiece> pieces = MakePieces();
    return pieces;
}

const std::vector<FigureBone> &FigureBones() {
    static const std::vector<FigureBone> bones = MakeBones();
    return bones;
}

// An empty owns never equals a part, so tip bones are passed over. Each of the seven parts is
// owned by exactly one bone; RightArm, for instance, gives (0, 8.25, 16). A part added without an
// owner would get the default vector from the last line.
SampleVec3 PartJoint(FigurePart part) {
    for (const FigureBone &bone : FigureBones())
        if (bone.owns == part)
            return bone.joint;
    return {};
}
