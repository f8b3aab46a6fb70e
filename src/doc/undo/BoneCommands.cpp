// Bone steps: poses and weights set back or again, each bone found by its place in the skeleton.
#include "doc/undo/BoneCommands.h"

#include "anim/Animation.h"
#include "doc/VorpelanDoc.h"
#include "doc/undo/UndoNames.h"
#include "skeleton/Figure.h"
#include "skeleton/SkeletonRecord.h"

#include <utility>

namespace doc {

CBone *BoneAt(CSkeleton &skeleton, std::int32_t place) { return skel::BoneAtPlace(skeleton, place); }

std::int32_t PlaceOf(const CSkeleton &skeleton, const CBone *bone) { return skel::PlaceOfBone(skeleton, bone); }

// Exact comparison without tolerance: the smallest difference counts as a changed pose, and a NaN
// equals nothing, itself included.
bool operator==(const BonePose &a, const BonePose &b) {
    return a.rot.x == b.rot.x && a.rot.y == b.rot.y && a.rot.z == b.rot.z && a.trans.x == b.trans.x &&
           a.trans.y == b.trans.y && a.trans.z == b.trans.z;
}

namespace {

// The mesh follows the bone matrices, which otherwise only a draw of the bones brings up to
// date: a pose taken back in Objects mode shows at once.
template <typename Change> void UpdateFigures(const std::vector<Change> &changes) {
    // Only the previous change's figure is remembered. Changes grouped by figure update each one
    // once; an order of A, B, A updates A twice.
    CFigure *updated = nullptr;
    for (const Change &change : changes)
        if (change.figure != updated) {
            change.figure->skeleton.ComputeMatrices();
            change.figure->TakePlacementFromRoot();
            updated = change.figure;
        }
}

// The root's pose is the figure's placement in a keyframe; each other bone has its own.
void WriteBonePose(anim::CAnimation &animation, std::int32_t keyframe, CFigure *figure, std::int32_t place,
                   const BonePose &value) {
    // A keyframe that has no pose for this figure is left alone.
    anim::ObjectPose *pose = animation.PoseOf(keyframe, figure);
    if (!pose)
        return;
    // kRootBone is -1, so it must be handled before place is used as an index. A place past the
    // pose's bones is ignored.
    if (place == kRootBone) {
        pose->position = value.trans;
        pose->angles = value.rot;
    } else if (place >= 0 && static_cast<std::size_t>(place) < pose->bones.size()) {
        pose->bones[static_cast<std::size_t>(place)].rot = value.rot;
        pose->bones[static_cast<std::size_t>(place)].trans = value.trans;
    }
}

} // namespace

// The bone is found anew by its place each time, and a place without a bone is skipped. The
// matrices aren't recomputed here; AfterSetValues does that once all values are in.
void CBonePoseCommand::SetValue(const BonePoseChange &change, const BonePose &value) {
    if (CBone *bone = BoneAt(change.figure->skeleton, change.bone)) {
        bone->rot = value.rot;
        bone->trans = value.trans;
    }
}

void CBonePoseCommand::AfterSetValues() { UpdateFigures(Changes()); }

// Writes to the keyframe's stored pose and not to the skeleton, which SetValue handles. Forward,
// as for redo, takes the after values.
void CBonePoseCommand::WritePoses(anim::CAnimation &animation, std::int32_t keyframe, bool forward) const {
    for (const BonePoseChange &change : Changes())
        WriteBonePose(animation, keyframe, change.figure, change.bone, forward ? change.after : change.before);
}

// One differing pose is enough. A step that changed only rotMin, rotMax or ikRoot answers false,
// as keyframes hold none of these.
bool CBoneSettingsCommand::ChangesPoses() const {
    for (const BoneSettingsChange &change : Changes())
        if (change.before.pose != change.after.pose)
            return true;
    return false;
}

void CBoneSettingsCommand::WritePoses(anim::CAnimation &animation, std::int32_t keyframe, bool forward) const {
    for (const BoneSettingsChange &change : Changes())
        WriteBonePose(animation, keyframe, change.figure, change.bone,
                      forward ? change.after.pose : change.before.pose);
}

// Pose, limits and ikRoot are set together, so one undo restores the whole dialog's worth of
// values.
void CBoneSettingsCommand::SetValue(const BoneSettingsChange &change, const BoneSettings &value) {
    if (CBone *bone = BoneAt(change.figure->skeleton, change.bone)) {
        bone->rot = value.pose.rot;
        bone->trans = value.pose.trans;
        bone->rotMin = value.rotMin;
        bone->rotMax = value.rotMax;
        bone->ikRoot = value.ikRoot;
    }
}

void CBoneSettingsCommand::AfterSetValues() { UpdateFigures(Changes()); }

// A WeightChange names a place and a vertex but no figure, so the step holds one figure for all
// its changes. It is a reference and must outlive the step.
CWeightsCommand::CWeightsCommand(CVorpelanDoc &document, const std::string &name, CFigure &figure,
                                 std::vector<WeightChange> changes)
    : CChangeValueCommand(document, name, std::move(changes)), figure(figure) {}

void CWeightsCommand::SetValue(const WeightChange &change, const float &value) {
    skel::SetWeight(figure.skeleton, change, value);
}

// The figure's own assignment rules run directly on the weights, and the step is worked out
// afterwards by comparing them with a copy taken before.
bool AssignSelectedVertices(CVorpelanDoc &document, CFigure &figure, const std::string &boneName) {
    std::vector<std::vector<float>> before;
    // Starts at the root, -1, and ends at the first place without a bone, so before[0] is the
    // root's list and before[1] that of bone 0.
    for (std::int32_t place = kRootBone; CBone *bone = BoneAt(figure.skeleton, place); ++place)
        before.push_back(bone->weights);
    figure.AssignSelectedVertices(boneName);
    std::vector<WeightChange> changes;
    std::int32_t place = kRootBone;
    for (const std::vector<float> &weights : before) {
        const CBone *bone = BoneAt(figure.skeleton, place);
        // Only indices present in both lists are compared. If vertex 7's weight on bone 2 goes
        // from 0 to 1, the change is {2, 7, 0, 1}.
        for (std::size_t i = 0; bone && i < weights.size() && i < bone->weights.size(); ++i)
            if (bone->weights[i] != weights[i])
                changes.push_back({place, static_cast<std::int32_t>(i), weights[i], bone->weights[i]});
        ++place;
    }
    // Assigning vertices to the bone that already has them changes no weight and leaves no empty
    // step behind.
    if (changes.empty())
        return false;
    // The weights already hold their after values at this point.
    document.PushStep(new CWeightsCommand(document, StepText(StepName::AssignVertices), figure, std::move(changes)));
    return true;
}

} // namespace doc
