// Undo steps on a figure's bones: a pose (bone drag), a pose with its limits (Position dialog), vertex weights
// (Assign).
#pragma once

#include "doc/undo/ChangeValueCommand.h"
#include "scene/SceneTypes.h"
#include "skeleton/SkeletonEdit.h"

#include <cstdint>
#include <string>
#include <vector>

class CBone;
class CFigure;
class CSkeleton;

namespace doc {

// A bone of a skeleton by its place: kRootBone, or an index into the bone array; null past the
// array's end, so that places from kRootBone on visit every bone.
constexpr std::int32_t kRootBone = -1;
CBone *BoneAt(CSkeleton &skeleton, std::int32_t place);
// The place of a bone of skeleton.
std::int32_t PlaceOf(const CSkeleton &skeleton, const CBone *bone);

struct BonePose {
    Vector3 rot;
    Vector3 trans;
};
bool operator==(const BonePose &a, const BonePose &b);
inline bool operator!=(const BonePose &a, const BonePose &b) { return !(a == b); }

struct BonePoseChange {
    CFigure *figure;   // a link; the document or a later step owns it
    std::int32_t bone; // place in the figure's skeleton
    BonePose before;
    BonePose after;
};

class CBonePoseCommand : public CChangeValueCommand<BonePoseChange> {
public:
    using CChangeValueCommand::CChangeValueCommand;

    // Keyframes hold every bone's pose, the root's as the figure's placement.
    bool ChangesPoses() const override { return true; }
    void WritePoses(anim::CAnimation &animation, std::int32_t keyframe, bool forward) const override;

protected:
    void SetValue(const BonePoseChange &change, const BonePose &value) override;
    void AfterSetValues() override;
};

// A bone's pose with its rotation limits: what the Position dialog sets, as one step.
struct BoneSettings {
    BonePose pose;
    Vector3 rotMin;
    Vector3 rotMax;
    bool ikRoot = false; // IK drags below it turn the bones up to it
};
struct BoneSettingsChange {
    CFigure *figure;   // a link; the document or a later step owns it
    std::int32_t bone; // place in the figure's skeleton
    BoneSettings before;
    BoneSettings after;
};

class CBoneSettingsCommand : public CChangeValueCommand<BoneSettingsChange> {
public:
    using CChangeValueCommand::CChangeValueCommand;

    // Keyframes hold the pose; the limits are the skeleton's own.
    bool ChangesPoses() const override;
    void WritePoses(anim::CAnimation &animation, std::int32_t keyframe, bool forward) const override;

protected:
    void SetValue(const BoneSettingsChange &change, const BoneSettings &value) override;
    void AfterSetValues() override;
};

// A weight of one vertex on the bone at a place, before and after.
using WeightChange = skel::WeightChange;

class CWeightsCommand : public CChangeValueCommand<WeightChange> {
public:
    CWeightsCommand(CVorpelanDoc &document, const std::string &name, CFigure &figure,
                    std::vector<WeightChange> changes);

protected:
    void SetValue(const WeightChange &change, const float &value) override;

private:
    CFigure &figure;
};

// "&Assign vertices" as one step: the figure gives its selected vertices to the named bone by its
// own rules, and the weights that changed become the step. Answers whether a step was pushed.
bool AssignSelectedVertices(CVorpelanDoc &document, CFigure &figure, const std::string &boneName);

} // namespace doc
