// The Options dialog: one "Options" page with the animation output properties, storing nothing.
#pragma once

#include "fw/Dialog.h"

class QTabWidget;

class COptionsDlg : public CDialog {
public:
    explicit COptionsDlg(QWidget *parent = nullptr);

    // Control 32809; its one page is added when the dialog opens.
    QTabWidget *tabs;

protected:
    int OnInitDialog() override;
};
