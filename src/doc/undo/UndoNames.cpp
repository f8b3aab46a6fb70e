// Step names by string number, and the menu texts built from them.
#include "doc/undo/UndoNames.h"

#include "fw/core/StringTable.h"
#include "res/ProgramTables.h"
#include "res/ResourceIds.h"

namespace doc {

namespace {

struct NameEntry {
    StepName name;
    unsigned stringId;
};

const NameEntry kNames[] = {
    {StepName::Move, IDS_STEP_MOVE},
    {StepName::Rotate, IDS_STEP_ROTATE},
    {StepName::VertexMove, IDS_STEP_VERTEX_MOVE},
    {StepName::BoneMove, IDS_STEP_BONE_MOVE},
    {StepName::BoneRotation, IDS_STEP_BONE_ROTATION},
    {StepName::BonePosition, IDS_STEP_BONE_POSITION},
    {StepName::AssignVertices, IDS_STEP_ASSIGN_VERTICES},
    {StepName::Properties, IDS_STEP_PROPERTIES},
    {StepName::AddModel, IDS_STEP_ADD_MODEL},
    {StepName::AddFigure, IDS_STEP_ADD_FIGURE},
    {StepName::AddLight, IDS_STEP_ADD_LIGHT},
    {StepName::Delete, IDS_STEP_DELETE},
    {StepName::Cut, IDS_STEP_CUT},
    {StepName::Paste, IDS_STEP_PASTE},
    {StepName::AddKeyframe, IDS_STEP_ADD_KEYFRAME},
    {StepName::DeleteKeyframe, IDS_STEP_DELETE_KEYFRAME},
    {StepName::KeyframeProperties, IDS_STEP_KEYFRAME_PROPERTIES},
    {StepName::AnimationSettings, IDS_STEP_ANIMATION_SETTINGS},
    {StepName::Md2Frame, IDS_STEP_MD2_FRAME},
    {StepName::PlayerTemplate, IDS_STEP_PLAYER_TEMPLATE},
    {StepName::NewRun, IDS_STEP_NEW_RUN},
    {StepName::MoveKeyframe, IDS_STEP_MOVE_KEYFRAME},
    {StepName::AddBone, IDS_STEP_ADD_BONE},
    {StepName::DeleteBone, IDS_STEP_DELETE_BONE},
    {StepName::Reparent, IDS_STEP_REPARENT},
    {StepName::RenameBone, IDS_STEP_RENAME_BONE},
    {StepName::Assign, IDS_STEP_ASSIGN},
    {StepName::NormaliseWeights, IDS_STEP_NORMALISE_WEIGHTS},
};

// The item's own text ("&Undo"), the step's name after a space, then the key after a tab.
std::string ItemText(unsigned itemId, const std::string &stepName, const char *keys) {
    std::string text = fw::LoadString(itemId);
    if (!stepName.empty())
        text += " " + stepName;
    return text + "\t" + keys;
}

} // namespace

std::string StepText(StepName name) {
    for (const NameEntry &entry : kNames)
        if (entry.name == name)
            return fw::LoadString(entry.stringId);
    return std::string();
}

std::string UndoItemText(const std::string &stepName) { return ItemText(IDS_UNDO_ITEM, stepName, res::kUndoKeys); }

std::string RedoItemText(const std::string &stepName) { return ItemText(IDS_REDO_ITEM, stepName, res::kRedoKeys); }

} // namespace doc
