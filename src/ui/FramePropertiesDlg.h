// The "&Frames" > "&Properties" dialog: the current keyframe's name, run, hold and in-betweens.
#pragma once

#include "fw/dialogs/Dialog.h"

#include <string>

class QLineEdit;

class CFramePropertiesDlg : public CDialog {
public:
    explicit CFramePropertiesDlg(QWidget *parent = nullptr);

    // Loaded into the edits when the dialog opens, read back on an OK that passed the checks.
    std::string name;
    std::string run; // empty: the keyframe starts no run
    int hold = 0;
    int steps = 0;

    QLineEdit *NameEdit() const { return nameEdit; }
    QLineEdit *RunEdit() const { return runEdit; }
    QLineEdit *HoldEdit() const { return holdEdit; }
    QLineEdit *StepsEdit() const { return stepsEdit; }

protected:
    void DoDataExchange(CDataExchange &dx) override;
    // A name or run that an MD2 frame could not carry is refused with its message before the
    // numbers are read.
    void OnOK() override;

private:
    QLineEdit *nameEdit;
    QLineEdit *runEdit;
    QLineEdit *holdEdit;
    QLineEdit *stepsEdit;
};
