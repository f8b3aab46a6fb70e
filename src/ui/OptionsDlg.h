// The Options dialog: one "Options" page with the animation properties: output type, loop and rate.
#pragma once

#include "fw/dialogs/Dialog.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

class COptionsDlg : public CDialog {
public:
    explicit COptionsDlg(QWidget *parent = nullptr);

    // Control 32809; its one page is added when the dialog opens.
    QTabWidget *tabs;

    // The active animation's loop flag and frames per second, shown when the dialog opens and read
    // back by OK. Without an animation (hasAnimation false) their controls are disabled.
    bool hasAnimation = false;
    bool loop = false;
    int rate = 10;
    // What Loop does to the length ("adds 9 frames back to frame1"), shown under it.
    std::string loopEffect;

    QCheckBox *LoopCheck() const { return loopCheck; }
    QLineEdit *RateEdit() const { return rateEdit; }
    QLabel *LoopEffectLabel() const { return loopEffectLabel; }

protected:
    int OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    QCheckBox *loopCheck;
    QLineEdit *rateEdit;
    QLabel *loopEffectLabel;
};
