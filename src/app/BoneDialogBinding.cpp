// The bone commands' dialogs behind the editor view's hooks.
#include "app/BoneDialogBinding.h"

#include "fw/core/Messages.h"
#include "skeleton/dialogs/PositionDlg.h"
#include "skeleton/dialogs/SelectObjectsDlg.h"
#include "ui/BoneDialogHooks.h"

#include <QPointer>

namespace {

// The dialog and the hook's values carry the same six fields.
template <typename From, typename To> void CopyPosition(const From &from, To &to) {
    to.orientX = from.orientX;
    to.orientY = from.orientY;
    to.orientZ = from.orientZ;
    to.transX = from.transX;
    to.transY = from.transY;
    to.transZ = from.transZ;
}

} // namespace

void InstallBoneDialogs(QWidget *parent) {
    QPointer<QWidget> owner(parent);
    SetBonePositionDialogHook([owner](BonePositionValues &values) {
        CPositionDlg dialog(owner.data());
        CopyPosition(values, dialog);
        const int result = dialog.DoModal();
        if (result == fw::kIdOk)
            CopyPosition(dialog, values);
        return result;
    });
    SetSelectNamesDialogHook([owner](const CStringArray &offered, CStringArray &chosen) {
        CSelectObjectsDlg dialog(owner.data());
        dialog.offeredNames = offered;
        dialog.DoModal();
        chosen = dialog.chosenNames;
    });
}

void RemoveBoneDialogs() {
    SetBonePositionDialogHook(nullptr);
    SetSelectNamesDialogHook(nullptr);
}
