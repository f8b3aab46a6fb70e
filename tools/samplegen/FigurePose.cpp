// Rigid turns of the body parts about their joints, each part carried by its parent, then a sway of the whole body.
#include "samplegen/FigurePose.h"

#include <array>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.0f;

// Amplitudes in degrees; every motion is a sine of the idle phase, so all vanish at the standing frame.
constexpr float kBodySway = 1.5f;
constexpr float kTorsoLean = 2.0f;
constexpr float kHeadTurn = 8.0f;
constexpr float kHeadNod = 3.0f;
constexpr float kArmSwing = 6.0f;
// The height of the feet's lowest rings in the figure's design. If the legs change length there,
// this must change too, or the body sways about a point off the ground.
constexpr SampleVec3 kFeetCentre = {0.0f, 0.0f, -22.0f};

using Matrix3 = std::array<float, 9>; // row-major

Matrix3 Identity() { return {1, 0, 0, 0, 1, 0, 0, 0, 1}; }

// The product applies b first and a second. out starts at zero because the loop adds into it.
Matrix3 Multiply(const Matrix3 &a, const Matrix3 &b) {
    Matrix3 out{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int k = 0; k < 3; ++k)
                out[row * 3 + column] += a[row * 3 + k] * b[k * 3 + column];
    return out;
}

SampleVec3 Apply(const Matrix3 &m, SampleVec3 p) {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
            m[6] * p.x + m[7] * p.y + m[8] * p.z};
}

// A positive angle turns y towards z; AboutY turns z towards x, and AboutZ turns x towards y.
Matrix3 AboutX(float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {1, 0, 0, 0, c, -s, 0, s, c};
}

Matrix3 AboutY(float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {c, 0, s, 0, 1, 0, -s, 0, c};
}

Matrix3 AboutZ(float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {c, -s, 0, s, c, 0, 0, 0, 1};
}

// p -> turn (p - pivot) + pivot, composed as a matrix and an offset.
struct RigidMotion {
    Matrix3 turn = Identity();
    SampleVec3 offset;

    SampleVec3 Move(SampleVec3 p) const { return Apply(turn, p) + offset; }
};

// Multiplied out, turn (p - pivot) + pivot is turn p + (pivot - turn pivot); the bracket is the
// offset. The pivot itself does not move.
RigidMotion TurnAbout(const Matrix3 &turn, SampleVec3 pivot) { return {turn, pivot - Apply(turn, pivot)}; }

// outer after inner
RigidMotion Then(const RigidMotion &outer, const RigidMotion &inner) {
    // outer (inner p) is outer.turn (inner.turn p + inner.offset) + outer.offset, so the inner
    // offset has to be turned as well. Swapping the arguments gives a different motion.
    return {Multiply(outer.turn, inner.turn), Apply(outer.turn, inner.offset) + outer.offset};
}

// The result is indexed by the value of FigurePart, so a new part needs both a larger
// kFigurePartCount and an entry of its own below.
std::array<RigidMotion, kFigurePartCount> PartMotions(std::int32_t frame) {
    // Zero at the standing frame and one full turn after kIdlePeriodFrames, so the motion repeats
    // without a jump. Earlier frames simply get a negative phase.
    const float phase =
        2.0f * kPi * static_cast<float>(frame - kFigureStandingFrame) / static_cast<float>(kIdlePeriodFrames);
    const float once = std::sin(phase);
    // Runs through two cycles per period; it is back at zero when once reaches its peak, so lean
    // and sway do not peak together.
    const float twice = std::sin(2.0f * phase);

    const RigidMotion body = TurnAbout(AboutX(kBodySway * once), kFeetCentre);
    // The joint is given in its rest position. That is right because the inner turn happens first,
    // in rest coordinates, and the body's sway then carries the result along.
    const RigidMotion torso = Then(body, TurnAbout(AboutY(kTorsoLean * twice), PartJoint(FigurePart::Torso)));
    // The nod comes first and the turn to the side second, so the nod's axis turns with the head.
    const Matrix3 headTurn = Multiply(AboutZ(kHeadTurn * once), AboutY(kHeadNod * twice));

    std::array<RigidMotion, kFigurePartCount> motions;
    // Pelvis and legs have no turn of their own and follow the sway as one rigid piece.
    motions[static_cast<std::size_t>(FigurePart::Pelvis)] = body;
    motions[static_cast<std::size_t>(FigurePart::RightLeg)] = body;
    motions[static_cast<std::size_t>(FigurePart::LeftLeg)] = body;
    motions[static_cast<std::size_t>(FigurePart::Torso)] = torso;
    motions[static_cast<std::size_t>(FigurePart::Head)] = Then(torso, TurnAbout(headTurn, PartJoint(FigurePart::Head)));
    motions[static_cast<std::size_t>(FigurePart::RightArm)] =
        Then(torso, TurnAbout(AboutY(kArmSwing * once), PartJoint(FigurePart::RightArm)));
    // The opposite angle makes the arms swing against each other, one forward while the other goes
    // back.
    motions[static_cast<std::size_t>(FigurePart::LeftArm)] =
        Then(torso, TurnAbout(AboutY(-kArmSwing * once), PartJoint(FigurePart::LeftArm)));
    return motions;
}

} // namespace

std::vector<SampleVec3> PoseFigureFrame(const FigureMesh &mesh, std::int32_t frame) {
    // Worked out once per frame; the loop then only looks up the motion of each vertex's part.
    const std::array<RigidMotion, kFigurePartCount> motions = PartMotions(frame);
    const std::vector<SampleVec3> &rest = mesh.geometry.Positions();
    std::vector<SampleVec3> posed(rest.size());
    // vertexPart must have an entry for each rest position, in the same order, which
    // BuildFigureMesh sees to. The posed list keeps that order too, so the mesh's triangles fit
    // every frame.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // The rest pose is kept exactly, not re-derived through identity turns.
        posed[i] = frame == kFigureStandingFrame ? rest[i]
                                                 : motions[static_cast<std::size_t>(mesh.vertexPart[i])].Move(rest[i]);
    }
    return posed;
}
