// Bone steps: poses and weights set back or again, each bone found by its place in the skeleton.
#include "doc/undo/BoneCommands.h"

#include "doc/VorpelanDoc.h"
#include "doc/undo/UndoNames.h"
#include "skeleton/Figure.h"
#include "skeleton/SkeletonRecord.h"

#include <utility>

namespace doc {

CBone *BoneAt(CSkeleton &skeleton, std::int32_t place) { return skel::BoneAtPlace(skeleton, place); }

std::int32_t PlaceOf(const CSkeleton &skeleton, const CBone *bone) { return skel::PlaceOfBone(skeleton, bone); }

bool operator==(const BonePose &a, const BonePose &b) {
    return a.rot.x == b.rot.x && a.rot.y == b.rot.y && a.rot.z == b.rot.z && a.trans.x == b.trans.x &&
           a.trans.y == b.trans.y && a.trans.z == b.trans.z;
}

CBonePoseCommand::CBonePoseCommand(CVorpelanDoc &document, const std::string &name, std::vector<BonePoseChange> changes)
    : CSceneCommand(document, name), changes(std::move(changes)) {}

void CBonePoseCommand::Apply(bool forward) {
    for (const BonePoseChange &change : changes)
        if (CBone *bone = BoneAt(change.figure->skeleton, change.bone)) {
            const BonePose &pose = forward ? change.after : change.before;
            bone->rot = pose.rot;
            bone->trans = pose.trans;
        }
    // The mesh follows the bone matrices, which otherwise only a draw of the bones brings up to
    // date: a pose taken back in Objects mode shows at once.
    CFigure *updated = nullptr;
    for (const BonePoseChange &change : changes)
        if (change.figure != updated) {
            change.figure->skeleton.ComputeMatrices();
            change.figure->TakePlacementFromRoot();
            updated = change.figure;
        }
}

CWeightsCommand::CWeightsCommand(CVorpelanDoc &document, const std::string &name, CFigure &figure,
                                 std::vector<WeightChange> changes)
    : CSceneCommand(document, name), figure(figure), changes(std::move(changes)) {}

void CWeightsCommand::Apply(bool forward) { skel::ApplyWeightChanges(figure.skeleton, changes, forward); }

bool AssignSelectedVertices(CVorpelanDoc &document, CFigure &figure, const std::string &boneName) {
    std::vector<std::vector<float>> before;
    for (std::int32_t place = kRootBone; CBone *bone = BoneAt(figure.skeleton, place); ++place)
        before.push_back(bone->weights);
    figure.AssignSelectedVertices(boneName);
    std::vector<WeightChange> changes;
    std::int32_t place = kRootBone;
    for (const std::vector<float> &weights : before) {
        const CBone *bone = BoneAt(figure.skeleton, place);
        for (std::size_t i = 0; bone && i < weights.size() && i < bone->weights.size(); ++i)
            if (bone->weights[i] != weights[i])
                changes.push_back({place, static_cast<std::int32_t>(i), weights[i], bone->weights[i]});
        ++place;
    }
    if (changes.empty())
        return false;
    document.PushStep(new CWeightsCommand(document, StepText(StepName::AssignVertices), figure, std::move(changes)));
    return true;
}

} // namespace doc
