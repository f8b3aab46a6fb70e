// Frame properties: a name edit and a hold edit, checked as keyframe names and holds must be.
#include "ui/FramePropertiesDlg.h"

#include "anim/KeyframeRules.h"
#include "fw/core/Messages.h"
#include "fw/dialogs/NumberEdit.h"
#include "res/ResourceIds.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr const char *kCaption = "Frame properties";
} // namespace

CFramePropertiesDlg::CFramePropertiesDlg(QWidget *parent) : CDialog(parent) {
    setWindowTitle(QString::fromUtf8(kCaption));
    nameEdit = new QLineEdit(this);
    nameEdit->setMaxLength(static_cast<int>(anim::kMaxNameLength));
    holdEdit = new QLineEdit(this);
    fw::SetDigitsOnly(holdEdit);
    auto *form = new QFormLayout;
    form->addRow("&Name:", nameEdit);
    form->addRow("&Hold (extra frames):", holdEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancelRow(layout);
}

void CFramePropertiesDlg::DoDataExchange(CDataExchange &dx) {
    dx.ExchangeText(nameEdit, name);
    dx.ExchangeInteger(holdEdit, hold, anim::kMinHold, anim::kMaxHold);
}

void CFramePropertiesDlg::OnOK() {
    if (anim::CheckKeyframeName(nameEdit->text().toStdString()) != anim::NameProblem::None) {
        fw::MessageBoxById(IDS_BAD_FRAME_NAME, fw::kMbOk | fw::kMbIconWarning);
        nameEdit->setFocus(Qt::OtherFocusReason);
        nameEdit->selectAll();
        return;
    }
    CDialog::OnOK();
}
