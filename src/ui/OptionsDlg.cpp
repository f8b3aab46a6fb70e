// Layout, page and data exchange of the Options dialog.
#include "ui/OptionsDlg.h"

#include "anim/KeyframeRules.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/dialogs/ControlPlacement.h"
#include "fw/dialogs/NumberEdit.h"
#include "res/DialogTemplates.h"
#include "ui/Md2ExportSettingsDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

COptionsDlg::COptionsDlg(QWidget *parent) : CDialog(parent) {
    namespace t = res::options;
    fw::PlaceDialog(this, t::kDialog);

    fw::PlaceControl(CreateOkButton(), t::kOk);
    fw::PlaceControl(CreateCancelButton(), t::kCancel);
    tabs = new QTabWidget(this);
    fw::PlaceControl(tabs, t::kTabs);
    // Siblings of the tab control laid over its page, not children of the page.
    fw::PlaceControl(new QGroupBox(QString::fromUtf8(t::kAnimationGroup.text), this), t::kAnimationGroup);
    auto *outputType = new QLabel(QString::fromUtf8(t::kOutputType.text), this);
    outputType->setTextFormat(Qt::PlainText);
    outputType->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fw::PlaceControl(outputType, t::kOutputType);
    // The animation output is an MD2 file: the button opens its export settings.
    auto *configure = new QPushButton(QString::fromUtf8(t::kConfigure.text), this);
    fw::PlaceControl(configure, t::kConfigure);
    connect(configure, &QPushButton::clicked, this, [this] { EditMd2ExportSettings(this); });
    loopCheck = new QCheckBox(QString::fromUtf8(t::kLoop.text), this);
    fw::PlaceControl(loopCheck, t::kLoop);
    auto *rateLabel = new QLabel(QString::fromUtf8(t::kRateLabel.text), this);
    fw::PlaceControl(rateLabel, t::kRateLabel);
    rateEdit = new QLineEdit(this);
    rateEdit->setAlignment(Qt::AlignRight);
    fw::SetDigitsOnly(rateEdit);
    fw::PlaceControl(rateEdit, t::kRate);
    rateLabel->setBuddy(rateEdit);
    loopEffectLabel = new QLabel(this);
    loopEffectLabel->setTextFormat(Qt::PlainText);
    fw::PlaceControl(loopEffectLabel, t::kLoopEffect);
}

int COptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // An empty page: the page's controls are the dialog's own, laid over the tab control.
    tabs->insertTab(0, new QWidget, QString::fromStdString(fw::LoadString(IDS_OPTIONS_PAGE)));
    loopCheck->setEnabled(hasAnimation);
    rateEdit->setEnabled(hasAnimation);
    if (hasAnimation)
        loopEffectLabel->setText(
            QString::fromStdString(fw::Format(fw::LoadString(IDS_LOOP_EFFECT_OPTION).c_str(), loopEffect.c_str())));
    return 1;
}

void COptionsDlg::DoDataExchange(CDataExchange &dx) {
    if (!hasAnimation)
        return;
    dx.ExchangeCheck(loopCheck, loop);
    dx.ExchangeInteger(rateEdit, rate, anim::kMinRate, anim::kMaxRate);
}
