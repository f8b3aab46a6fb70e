// New run: one name edit, checked as a run name must be (what an MD2 frame name holds); empty ends the run here.
#include "ui/NewRunDlg.h"

#include "anim/KeyframeRules.h"
#include "res/ResourceIds.h"
#include "ui/NameEditCheck.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr const char *kCaption = "New run";
} // namespace

CNewRunDlg::CNewRunDlg(QWidget *parent) : CDialog(parent) {
    setWindowTitle(QString::fromUtf8(kCaption));
    nameEdit = new QLineEdit(this);
    nameEdit->setMaxLength(static_cast<int>(anim::kMaxNameLength));
    auto *form = new QFormLayout;
    form->addRow("Run &name:", nameEdit);
    auto *hint = new QLabel("The run starts at the current keyframe and lasts until the next run starts.\n"
                            "Its frames are exported as the name and their number: stand01 to stand40.\n"
                            "Left empty, the keyframe starts no run.",
                            this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    AddOkCancelRow(layout);
}

void CNewRunDlg::DoDataExchange(CDataExchange &dx) { dx.ExchangeText(nameEdit, name); }

void CNewRunDlg::OnOK() {
    if (!ui::AcceptNameEdit(nameEdit, IDS_BAD_RUN_NAME, true))
        return;
    CDialog::OnOK();
}
