// Undo steps of rigging a figure: bones added, deleted, reparented and renamed, and weights given; keyframes keep up.
#pragma once

#include "doc/undo/SceneCommand.h"
#include "skeleton/SkeletonEdit.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class CFigure;
class CVorpelanDoc;

namespace doc {

// One edit of a figure's bone tree. Every keyframe that knows the figure keeps one pose per
// bone: an added bone joins them at rest, a deleted one leaves them (and comes back on undo),
// and a translation the edit changes moves by the same amount in each of them.
class CBoneTreeCommand : public CSceneCommand {
public:
    using Edit = std::variant<skel::AddBoneEdit, skel::DeleteBoneEdit, skel::ReparentEdit, skel::RenameEdit>;
    CBoneTreeCommand(CVorpelanDoc &document, const std::string &name, CFigure &figure, Edit edit);

protected:
    void Apply(bool forward) override;

private:
    // A keyframe's own values that the step took out or changed, to put back on undo.
    struct KeptPose {
        std::size_t keyframe;
        std::int32_t place;
        bool removed; // the whole bone pose left the keyframe
        Vector3 trans;
        Vector3 rot;
        Vector3 scale;
    };
    void KeyframesForward();
    void KeyframesBack();

    CFigure &figure;
    Edit edit;
    std::vector<KeptPose> kept;
    std::int32_t selectedBefore = 0; // the bone id selected when the step was made
};

// The place of the figure's selected bone, or skel::kNoParent when none is selected.
std::int32_t SelectedBonePlace(const CFigure &figure);

// The rigging commands: each plans the edit, refuses it with the reason, or pushes it as one step.
// A new bone hangs from parentPlace with its joint at joint (in the parent's frame).
skel::EditRefusal AddBone(CVorpelanDoc &document, CFigure &figure, std::int32_t parentPlace, const Vector3 &joint);
skel::EditRefusal DeleteBone(CVorpelanDoc &document, CFigure &figure, std::int32_t place);
skel::EditRefusal ReparentBone(CVorpelanDoc &document, CFigure &figure, std::int32_t place, std::int32_t newParent);
skel::EditRefusal RenameBone(CVorpelanDoc &document, CFigure &figure, std::int32_t place, const std::string &name);
// The figure's selected vertices weighted to the bone at place ("Assign"); nothing changed is no step.
skel::EditRefusal AssignWeight(CVorpelanDoc &document, CFigure &figure, std::int32_t place, float weight,
                               bool normalise);
// The figure's selected vertices' weights made to add up to one; answers whether anything changed.
bool NormaliseSelectedWeights(CVorpelanDoc &document, CFigure &figure);

// The string-table message that explains a refusal to the user.
unsigned RefusalMessageId(skel::EditRefusal refusal);

} // namespace doc
