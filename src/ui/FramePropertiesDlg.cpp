// Frame properties: name, run, hold and in-between edits, checked as keyframes must have them.
#include "ui/FramePropertiesDlg.h"

#include "anim/KeyframeRules.h"
#include "fw/dialogs/NumberEdit.h"
#include "res/ResourceIds.h"
#include "ui/NameEditCheck.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Builds four edits and ties each to a public member in DoDataExchange, which serves both filling
// the edits and reading them back. OnOK checks the two texts first and hands over to CDialog only
// when both pass.
constexpr const char *kCaption = "Frame properties";
} // namespace

CFramePropertiesDlg::CFramePropertiesDlg(QWidget *parent) : CDialog(parent) {
    setWindowTitle(QString::fromUtf8(kCaption));
    nameEdit = new QLineEdit(this);
    nameEdit->setMaxLength(static_cast<int>(anim::kMaxNameLength));
    runEdit = new QLineEdit(this);
    runEdit->setMaxLength(static_cast<int>(anim::kMaxNameLength));
    runEdit->setPlaceholderText("none");
    holdEdit = new QLineEdit(this);
    fw::SetDigitsOnly(holdEdit);
    stepsEdit = new QLineEdit(this);
    fw::SetDigitsOnly(stepsEdit);
    auto *form = new QFormLayout;
    form->addRow("&Name:", nameEdit);
    form->addRow("&Starts the run:", runEdit);
    form->addRow("&Hold (extra frames):", holdEdit);
    form->addRow("&In-betweens to the next keyframe:", stepsEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancelRow(layout);
}

void CFramePropertiesDlg::DoDataExchange(CDataExchange &dx) {
    dx.ExchangeText(nameEdit, name);
    dx.ExchangeText(runEdit, run);
    // The edits take digits only, which does not limit the size of the number, so the range of
    // each value is given here.
    dx.ExchangeInteger(holdEdit, hold, anim::kMinHold, anim::kMaxHold);
    dx.ExchangeInteger(stepsEdit, steps, anim::kMinSteps, anim::kMaxSteps);
}

void CFramePropertiesDlg::OnOK() {
    // The last argument differs because an empty run is allowed and means that no run starts here,
    // while the name gets no such leave. The test stops at the first refusal, so a bad name leaves
    // the run unchecked until the next OK.
    if (!ui::AcceptNameEdit(nameEdit, IDS_BAD_FRAME_NAME, false) ||
        !ui::AcceptNameEdit(runEdit, IDS_BAD_RUN_NAME, true))
        return;
    CDialog::OnOK();
}
