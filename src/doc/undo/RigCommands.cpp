// Rigging steps: the skeleton's edit one way or the other, and every keyframe's bone poses kept in step with it.
#include "doc/undo/RigCommands.h"

#include "doc/VorpelanDoc.h"
#include "doc/undo/BoneCommands.h"
#include "doc/undo/UndoNames.h"
#include "res/ResourceIds.h"
#include "skeleton/BoneWeights.h"
#include "skeleton/Figure.h"

#include <algorithm>
#include <utility>

namespace doc {

namespace {

// Carries out edits of a figure's bone tree and vertex weights as undo steps. The functions at the
// end have skel plan an edit or work out weight changes, and push a command unless the edit is
// refused or changes nothing they check for. CBoneTreeCommand applies a planned edit to the
// skeleton in either direction and changes the figure's bone poses in the keyframes to match.
// Poses are found by place, so the order counts: keyframes change before the skeleton going
// forward, and after it going back.
Vector3 Plus(const Vector3 &a, const Vector3 &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Minus(const Vector3 &a, const Vector3 &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The figure's pose in each keyframe that holds count bones for it (one that holds another
// count is brought up to date by the timeline as the figure stands).
template <typename Visit>
void ForEachPose(CVorpelanDoc &document, const CFigure &figure, std::size_t count, Visit visit) {
    std::vector<anim::Keyframe> &keyframes = document.timeline.animation.keyframes;
    // visit may insert into or erase from the bones it is given, but must not add or remove
    // keyframes, which would upset this loop.
    for (std::size_t k = 0; k < keyframes.size(); ++k) {
        auto it = keyframes[k].poses.find(figure.serial);
        if (it != keyframes[k].poses.end() && it->second.bones.size() == count)
            visit(k, it->second.bones);
    }
}

// Null when the keyframe index is past the end or the keyframe holds no pose of the figure. The
// bone count is not compared here, so callers check the place against the size themselves.
std::vector<anim::BonePose> *PoseBones(CVorpelanDoc &document, const CFigure &figure, std::size_t keyframe) {
    std::vector<anim::Keyframe> &keyframes = document.timeline.animation.keyframes;
    if (keyframe >= keyframes.size())
        return nullptr;
    auto it = keyframes[keyframe].poses.find(figure.serial);
    return it == keyframes[keyframe].poses.end() ? nullptr : &it->second.bones;
}

std::size_t BoneCount(const CFigure &figure) {
    // A skeleton without a bone array, or with a negative count, counts as having none.
    return static_cast<std::size_t>(figure.skeleton.bones ? std::max<std::int32_t>(figure.skeleton.boneCount, 0) : 0);
}

// Gives one entry per vertex, not a list of indices, and sets count to their number. A figure
// without a selection array gets all zeros, which is nothing selected.
std::vector<std::int32_t> SelectedVertices(CFigure &figure, std::size_t &count) {
    count = static_cast<std::size_t>(std::max<std::int32_t>(figure.GetVertexCount(), 0));
    std::vector<std::int32_t> selected(count, 0);
    if (figure.vertexSelected)
        std::copy(figure.vertexSelected.get(), figure.vertexSelected.get() + count, selected.begin());
    return selected;
}

// Hands the refusal back unchanged, so callers can return it directly; a refused edit is dropped
// with the argument.
skel::EditRefusal Push(CVorpelanDoc &document, CFigure &figure, StepName name, skel::EditRefusal refusal,
                       CBoneTreeCommand::Edit edit) {
    if (refusal == skel::EditRefusal::None)
        document.PushStep(new CBoneTreeCommand(document, StepText(name), figure, std::move(edit)));
    return refusal;
}

} // namespace

CBoneTreeCommand::CBoneTreeCommand(CVorpelanDoc &document, const std::string &name, CFigure &figure, Edit edit)
    : CSceneCommand(document, name), figure(figure), edit(std::move(edit)) {}

void CBoneTreeCommand::Apply(bool forward) {
    if (forward) {
        // Read anew on each forward run, since the selection may have changed between an undo and
        // the redo.
        selectedBefore = figure.skeleton.selectedBone;
        KeyframesForward();
    }
    CSkeleton &skeleton = figure.skeleton;
    // The final else takes the one kind left, a rename. A new kind of edit needs its own branch
    // before it, and one in KeyframesForward and KeyframesBack if it touches poses.
    std::visit(
        [&](const auto &e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, skel::AddBoneEdit>)
                skel::ApplyAddBone(skeleton, e, forward);
            else if constexpr (std::is_same_v<E, skel::DeleteBoneEdit>)
                skel::ApplyDeleteBone(skeleton, e, forward);
            else if constexpr (std::is_same_v<E, skel::ReparentEdit>)
                skel::ApplyReparent(skeleton, e, forward);
            else
                skel::ApplyRename(skeleton, e, forward);
        },
        edit);
    if (!forward) {
        KeyframesBack();
        // Comes last, when the bones that the old selection referred to are back in the skeleton.
        skeleton.selectedBone = selectedBefore;
    }
}

// Changes the poses that hold as many bones as the skeleton has before the edit, and keeps in kept
// what undo must restore. A rename matches no branch, because poses go by place and not by name.
void CBoneTreeCommand::KeyframesForward() {
    kept.clear();
    const std::size_t count = BoneCount(figure);
    if (const auto *add = std::get_if<skel::AddBoneEdit>(&edit)) {
        const anim::BonePose rest = {add->bone.trans, add->bone.rot, add->bone.scale};
        ForEachPose(document, figure, count, [&](std::size_t, std::vector<anim::BonePose> &bones) {
            // Later bones move up one place: with place 4, the old bone 4 becomes 5. Nothing is
            // kept, as undo only has to erase this entry.
            bones.insert(bones.begin() + add->place, rest);
        });
    } else if (const auto *del = std::get_if<skel::DeleteBoneEdit>(&edit)) {
        ForEachPose(document, figure, count, [&](std::size_t k, std::vector<anim::BonePose> &bones) {
            // The children come before the erase, because their places still count the bone being
            // deleted.
            for (const skel::ChildMove &child : del->children) {
                anim::BonePose &pose = bones[static_cast<std::size_t>(child.place)];
                kept.push_back({k, child.place, false, pose.trans, pose.rot, pose.scale});
                // Shifts by the change in the skeleton, so the keyframe keeps its own offset: with
                // x going from 2 to 5 there, a keyframe's 3 becomes 3 + (5 - 2) = 6.
                pose.trans = Plus(pose.trans, Minus(child.transAfter, child.transBefore));
            }
            const anim::BonePose &gone = bones[static_cast<std::size_t>(del->place)];
            // Copied before the erase, which would leave gone referring to another bone or to
            // none.
            kept.push_back({k, del->place, true, gone.trans, gone.rot, gone.scale});
            bones.erase(bones.begin() + del->place);
        });
    } else if (const auto *reparent = std::get_if<skel::ReparentEdit>(&edit)) {
        ForEachPose(document, figure, count, [&](std::size_t k, std::vector<anim::BonePose> &bones) {
            anim::BonePose &pose = bones[static_cast<std::size_t>(reparent->place)];
            kept.push_back({k, reparent->place, false, pose.trans, pose.rot, pose.scale});
            // The bone keeps its place in the list and only its trans is shifted, by the same rule
            // as a deleted bone's children.
            pose.trans = Plus(pose.trans, Minus(reparent->transAfter, reparent->transBefore));
        });
    }
}

void CBoneTreeCommand::KeyframesBack() {
    if (const auto *add = std::get_if<skel::AddBoneEdit>(&edit)) {
        // The skeleton has lost the added bone already while the poses still hold it: with 10
        // bones again, the poses with 11 entries are the ones to shorten.
        ForEachPose(document, figure, BoneCount(figure) + 1,
                    [&](std::size_t, std::vector<anim::BonePose> &bones) { bones.erase(bones.begin() + add->place); });
        return;
    }
    // The removed poses first, so that the kept places mean what they meant before the step.
    for (const KeptPose &pose : kept)
        if (pose.removed)
            if (std::vector<anim::BonePose> *bones = PoseBones(document, figure, pose.keyframe);
                bones && static_cast<std::size_t>(pose.place) <= bones->size())
                bones->insert(bones->begin() + pose.place, {pose.trans, pose.rot, pose.scale});
    // Puts back the trans as it was kept instead of subtracting the shift, so no rounding error
    // stays behind; rot and scale were not changed. Overwriting needs an existing entry, hence the
    // strict comparison, while the insertion above may also go at the end: the last of 10 bones
    // returns at place 9 of 9 entries.
    for (const KeptPose &pose : kept)
        if (!pose.removed)
            if (std::vector<anim::BonePose> *bones = PoseBones(document, figure, pose.keyframe);
                bones && static_cast<std::size_t>(pose.place) < bones->size())
                (*bones)[static_cast<std::size_t>(pose.place)].trans = pose.trans;
    // The entries name keyframes by index and hold only for this undo; the next redo collects them
    // again.
    kept.clear();
}

// Answers kNoParent when no bone is selected.
std::int32_t SelectedBonePlace(const CFigure &figure) {
    CSkeleton &skeleton = const_cast<CSkeleton &>(figure.skeleton);
    const CBone *bone = skeleton.GetSelectedBone();
    return bone ? skel::PlaceOfBone(skeleton, bone) : skel::kNoParent;
}

skel::EditRefusal AddBone(CVorpelanDoc &document, CFigure &figure, std::int32_t parentPlace, const Vector3 &joint) {
    skel::AddBoneEdit edit;
    const skel::EditRefusal refusal = skel::PlanAddBone(figure.skeleton, parentPlace, joint, edit);
    return Push(document, figure, StepName::AddBone, refusal, std::move(edit));
}

skel::EditRefusal DeleteBone(CVorpelanDoc &document, CFigure &figure, std::int32_t place) {
    skel::DeleteBoneEdit edit;
    const skel::EditRefusal refusal = skel::PlanDeleteBone(figure.skeleton, place, edit);
    return Push(document, figure, StepName::DeleteBone, refusal, std::move(edit));
}

skel::EditRefusal ReparentBone(CVorpelanDoc &document, CFigure &figure, std::int32_t place, std::int32_t newParent) {
    skel::ReparentEdit edit;
    const skel::EditRefusal refusal = skel::PlanReparent(figure.skeleton, place, newParent, edit);
    return Push(document, figure, StepName::Reparent, refusal, std::move(edit));
}

// Giving a bone the name it has returns None like a successful rename, though no step is pushed.
skel::EditRefusal RenameBone(CVorpelanDoc &document, CFigure &figure, std::int32_t place, const std::string &name) {
    skel::RenameEdit edit;
    skel::EditRefusal refusal = skel::PlanRename(figure.skeleton, place, name, edit);
    // The same name again is no step.
    if (refusal == skel::EditRefusal::None && edit.before == edit.after)
        return refusal;
    return Push(document, figure, StepName::RenameBone, refusal, std::move(edit));
}

skel::EditRefusal AssignWeight(CVorpelanDoc &document, CFigure &figure, std::int32_t place, float weight,
                               bool normalise) {
    std::size_t count = 0;
    const std::vector<std::int32_t> selected = SelectedVertices(figure, count);
    std::vector<skel::WeightChange> changes;
    const skel::EditRefusal refusal =
        skel::AssignWeights(figure.skeleton, selected.data(), count, place, weight, normalise, changes);
    // Without a refusal there may still be nothing to change; then None is returned and the undo
    // list gets no empty step.
    if (refusal == skel::EditRefusal::None && !changes.empty())
        document.PushStep(new CWeightsCommand(document, StepText(StepName::Assign), figure, std::move(changes)));
    return refusal;
}

// Answers whether a step was pushed: false means that NormaliseWeights found nothing to change
// among the selected vertices.
bool NormaliseSelectedWeights(CVorpelanDoc &document, CFigure &figure) {
    std::size_t count = 0;
    const std::vector<std::int32_t> selected = SelectedVertices(figure, count);
    std::vector<skel::WeightChange> changes = skel::NormaliseWeights(figure.skeleton, selected.data(), count);
    if (changes.empty())
        return false;
    document.PushStep(new CWeightsCommand(document, StepText(StepName::NormaliseWeights), figure, std::move(changes)));
    return true;
}

unsigned RefusalMessageId(skel::EditRefusal refusal) {
    switch (refusal) {
    case skel::EditRefusal::None:
        // Zero stands for no message, as nothing was refused.
        return 0;
    case skel::EditRefusal::NoSuchBone:
        return IDS_RIG_NO_BONE;
    case skel::EditRefusal::RootBone:
        return IDS_RIG_ROOT_BONE;
    case skel::EditRefusal::DefaultBone:
        return IDS_RIG_DEFAULT_BONE;
    case skel::EditRefusal::NotInTree:
        return IDS_RIG_NOT_IN_TREE;
    case skel::EditRefusal::SameParent:
        return IDS_RIG_SAME_PARENT;
    case skel::EditRefusal::Cycle:
        return IDS_RIG_CYCLE;
    case skel::EditRefusal::TooManyBones:
        return IDS_RIG_TOO_MANY_BONES;
    case skel::EditRefusal::EmptyName:
        return IDS_RIG_EMPTY_NAME;
    case skel::EditRefusal::ControlCharacter:
        return IDS_RIG_CONTROL_CHARACTER;
    case skel::EditRefusal::BadWeight:
        return IDS_RIG_BAD_WEIGHT;
    case skel::EditRefusal::NoWeights:
        return IDS_RIG_NO_WEIGHTS;
    }
    // Reached only by a value outside the cases above. Leaving out a default lets compilers warn
    // when a new refusal has no case here.
    return IDS_RIG_NO_BONE;
}

} // namespace doc
