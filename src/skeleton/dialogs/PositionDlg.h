// The "Position" dialog: a bone's orientation in whole degrees, and three translation fields.
#pragma once

#include "fw/dialogs/Dialog.h"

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

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    QLineEdit *orientXEdit;
    QLineEdit *orientYEdit;
    QLineEdit *orientZEdit;
    QLineEdit *transXEdit;
    QLineEdit *transYEdit;
    QLineEdit *transZEdit;
};
