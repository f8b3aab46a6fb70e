// "&Objects" > "&IK": Move drags of a bone in Bones mode pull its end to the pointer by turning its chain.
#include "ui/EditorView.h"

#include "doc/VorpelanDoc.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"
#include "skeleton/SkeletonIk.h"
#include "ui/ViewCamera.h"

namespace {

// The figures of the document whose skeletons have a bone selected, with that bone.
template <typename Each> void ForEachSelectedBone(CVorpelanDoc &document, Each each) {
    for (CSceneObject *object : document.objects)
        if (object && object->kind == scene::ObjectKind::Figure) {
            auto *figure = static_cast<CFigure *>(object);
            if (CBone *bone = figure->skeleton.GetSelectedBone(); bone && bone != &figure->skeleton.root)
                each(*figure, *bone);
        }
}

} // namespace

bool CEditorView::CanUseIk() const {
    CVorpelanDoc *doc = GetDocument();
    if (!doc || editContext.selectionMode != scene::SelectionMode::Bones)
        return false;
    bool found = false;
    ForEachSelectedBone(*doc, [&found](CFigure &, CBone &) { found = true; });
    return found;
}

void CEditorView::BeginIkDrag() {
    ikPulls.clear();
    CVorpelanDoc *doc = GetDocument();
    if (!inverseKinematics || !doc || editContext.selectionMode != scene::SelectionMode::Bones ||
        tool != scene::EditTool::Move)
        return;
    ForEachSelectedBone(*doc, [this](CFigure &figure, CBone &bone) {
        ikPulls.push_back({&figure, &bone, skel::BoneEndInScene(figure.skeleton, bone)});
    });
}

bool CEditorView::PullBonesUnderPointer() {
    if (ikPulls.empty())
        return false;
    const float dx = static_cast<float>(editContext.current.x - editContext.previous.x);
    const float dy = static_cast<float>(editContext.current.y - editContext.previous.y);
    for (IkPull &pull : ikPulls) {
        // The point follows the pointer even where the bones cannot reach: back within reach,
        // the end meets the pointer again.
        const Vector3 shift = SceneShiftForPixels(editContext, PixelSize(), pull.target, dx, dy);
        pull.target = {pull.target.x + shift.x, pull.target.y + shift.y, pull.target.z + shift.z};
        skel::PullBoneEnd(pull.figure->skeleton, *pull.bone, pull.target);
    }
    return true;
}

void CEditorView::RegisterIkCommands() {
    OnCommand(ID_OBJECTS_IK, [this] { inverseKinematics = !inverseKinematics; });
    OnUpdateCommandUI(ID_OBJECTS_IK, [this](CCmdUI &ui) {
        ui.Enable(CanUseIk() && !dragging);
        ui.SetCheck(inverseKinematics ? 1 : 0);
    });
}
