// How the editor view runs the two bone dialogs: through hooks that the dialog library installs.
#pragma once

#include "fw/core/Collections.h"

#include <functional>

// The fields of the Position dialog: a bone's orientation in whole degrees and a translation.
struct BonePositionValues {
    int orientX = 0;
    int orientY = 0;
    int orientZ = 0;
    int transX = 0;
    int transY = 0;
    int transZ = 0;
};

// Runs the Position dialog modally on values (changed on OK); answers fw::kIdOk or fw::kIdCancel.
using BonePositionDialogHook = std::function<int(BonePositionValues &values)>;
// Runs the Select objects dialog on offered names; chosen holds the picked names, none on Cancel.
using SelectNamesDialogHook = std::function<void(const CStringArray &offered, CStringArray &chosen)>;

// Install (or with an empty hook remove) the dialogs; answer the previous hook.
BonePositionDialogHook SetBonePositionDialogHook(BonePositionDialogHook hook);
SelectNamesDialogHook SetSelectNamesDialogHook(SelectNamesDialogHook hook);

// Without a hook no dialog can be shown, and the answer is that of a cancelled one.
int RunBonePositionDialog(BonePositionValues &values);
void RunSelectNamesDialog(const CStringArray &offered, CStringArray &chosen);
