// The "&Frames" > "New run..." dialog: the name of the run the current keyframe starts.
#pragma once

#include "fw/dialogs/Dialog.h"

#include <string>

class QLineEdit;

class CNewRunDlg : public CDialog {
public:
    explicit CNewRunDlg(QWidget *parent = nullptr);

    // Loaded into the edit when the dialog opens, read back on an OK that passed the check.
    std::string name;

    QLineEdit *NameEdit() const { return nameEdit; }

protected:
    void DoDataExchange(CDataExchange &dx) override;
    // A name an MD2 frame could not carry is refused with its message; empty is taken.
    void OnOK() override;

private:
    QLineEdit *nameEdit;
};
