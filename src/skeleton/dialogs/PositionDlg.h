// The "Position" dialog: a bone's orientation in whole degrees, its translation, its rotation limits and IK root mark.
#pragma once

#include "fw/dialogs/Dialog.h"

#include <string>

class QCheckBox;
class QLineEdit;

class CPositionDlg : public CDialog {
public:
    explicit CPositionDlg(QWidget *parent = nullptr);

    // Shown when the dialog opens; read back from the edits when OK is accepted.
    int orientY = 0;
    int orientX = 0;
    int orientZ = 0;
    int transX = 0;
    int transY = 0;
    int transZ = 0;
    // Least and most degrees per axis (x, y, z); both 0: the axis turns freely.
    int limitMin[3] = {0, 0, 0};
    int limitMax[3] = {0, 0, 0};
    // The bone ends the chains of IK drags made below it.
    bool ikRoot = false;
    // The bone edited: the caption names it when there is one.
    std::string boneName;

protected:
    void DoDataExchange(CDataExchange &dx) override;
    int OnInitDialog() override;

private:
    QLineEdit *orientXEdit;
    QLineEdit *orientYEdit;
    QLineEdit *orientZEdit;
    QLineEdit *transXEdit;
    QLineEdit *transYEdit;
    QLineEdit *transZEdit;
    QLineEdit *limitMinEdits[3];
    QLineEdit *limitMaxEdits[3];
    QCheckBox *ikRootBox;
};
