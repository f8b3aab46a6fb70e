// The "Select objects" dialog: lists names sorted and hands back the ones the user selected.
#pragma once

#include "fw/core/Collections.h"
#include "fw/dialogs/Dialog.h"

class QListWidget;

class CSelectObjectsDlg : public CDialog {
public:
    explicit CSelectObjectsDlg(QWidget *parent = nullptr);

    // The list box (control 32807): sorted, extended selection.
    QListWidget *objectList;
    // Input: the names to list; emptied once they are in the list.
    CStringArray offeredNames;
    // Output: the selected names in list order after OK; empty after Cancel.
    CStringArray chosenNames;

protected:
    int OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};
