// The "&Frames" > "&Properties" dialog: the current keyframe's name and hold.
#pragma once

#include "fw/dialogs/Dialog.h"

#include <string>

class QLineEdit;

class CFramePropertiesDlg : public CDialog {
public:
    explicit CFramePropertiesDlg(QWidget *parent = nullptr);

    // Loaded into the edits when the dialog opens, read back on an OK that passed the checks.
    std::string name;
    int hold = 0;

    QLineEdit *NameEdit() const { return nameEdit; }
    QLineEdit *HoldEdit() const { return holdEdit; }

protected:
    void DoDataExchange(CDataExchange &dx) override;
    // A name that an MD2 frame could not carry is refused with its message before the hold is read.
    void OnOK() override;

private:
    QLineEdit *nameEdit;
    QLineEdit *holdEdit;
};
