// The About box: program name and version, and the strings of the current OpenGL implementation.
#pragma once

#include "fw/dialogs/Dialog.h"

class QListWidget;

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(QWidget *parent = nullptr);

    // Control 32805: vendor, renderer and version lines, filled when the dialog opens.
    QListWidget *infoList;

protected:
    int OnInitDialog() override;
};
