// The installed bone dialogs, or a cancelled answer when none is installed.
#include "ui/BoneDialogHooks.h"

#include "fw/core/Messages.h"

#include <utility>

namespace {

BonePositionDialogHook positionDialog;
SelectNamesDialogHook selectNamesDialog;

} // namespace

BonePositionDialogHook SetBonePositionDialogHook(BonePositionDialogHook hook) {
    return std::exchange(positionDialog, std::move(hook));
}

SelectNamesDialogHook SetSelectNamesDialogHook(SelectNamesDialogHook hook) {
    return std::exchange(selectNamesDialog, std::move(hook));
}

int RunBonePositionDialog(BonePositionValues &values) {
    if (!positionDialog)
        return fw::kIdCancel;
    return positionDialog(values);
}

void RunSelectNamesDialog(const CStringArray &offered, CStringArray &chosen) {
    chosen.RemoveAll();
    if (selectNamesDialog)
        selectNamesDialog(offered, chosen);
}
