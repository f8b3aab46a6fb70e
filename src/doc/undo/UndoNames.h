// The names of the undo steps, as the Undo and Redo items and the Undo History show them.
#pragma once

#include <string>

namespace doc {

enum class StepName {
    Move,
    Rotate,
    VertexMove,
    BoneMove,
    BoneRotation,
    BonePosition,
    AssignVertices,
    Properties,
    AddModel,
    AddFigure,
    AddLight,
    Delete,
    Cut,
    Paste,
    AddKeyframe,
    DeleteKeyframe,
    KeyframeProperties,
    AnimationSettings,
    Md2Frame,
    PlayerTemplate,
    NewRun,
    MoveKeyframe,
    AddBone,
    DeleteBone,
    Reparent,
    RenameBone,
    Assign,
    NormaliseWeights,
};

// The step's name from the string table.
std::string StepText(StepName name);

// "&Undo Move\tCtrl+Z", or "&Undo\tCtrl+Z" with no step; the same for Redo.
std::string UndoItemText(const std::string &stepName);
std::string RedoItemText(const std::string &stepName);

} // namespace doc
