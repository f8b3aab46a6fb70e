// Layout and data exchange of the "Position" dialog.
#include "skeleton/dialogs/PositionDlg.h"

#include "fw/dialogs/ControlPlacement.h"
#include "fw/dialogs/NumberEdit.h"
#include "res/DialogTemplates.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Whole degrees of a turn, as the orientation edits accept them.
constexpr int kMinDegrees = 0;
constexpr int kMaxDegrees = 359;
// A limit lies within a turn either way.
constexpr int kMinLimit = -360;
constexpr int kMaxLimit = 360;
constexpr const char *kCaptionBefore = "Position - ";

} // namespace

CPositionDlg::CPositionDlg(QWidget *parent) : CDialog(parent) {
    namespace t = res::position;
    // A tool window: small caption with a close box, no resizing.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    fw::PlaceDialog(this, t::kDialog);

    // Template order, which is also the tab order; later siblings lie over the group boxes.
    fw::PlaceControl(CreateOkButton(), t::kOk);
    fw::PlaceControl(CreateCancelButton(), t::kCancel);
    auto addGroup = [this](const res::DialogControl &control) {
        fw::PlaceControl(new QGroupBox(QString::fromUtf8(control.text), this), control);
    };
    auto addLabel = [this](const res::DialogControl &control) {
        fw::PlaceControl(new QLabel(QString::fromUtf8(control.text), this), control);
    };
    // Angles take digits only (0 to 359); translations and limits may be negative.
    auto addSignedEdit = [this](const res::DialogControl &control) {
        auto *edit = new QLineEdit(this);
        fw::PlaceControl(edit, control);
        return edit;
    };
    auto addEdit = [&addSignedEdit](const res::DialogControl &control) {
        QLineEdit *edit = addSignedEdit(control);
        fw::SetDigitsOnly(edit);
        return edit;
    };
    addGroup(t::kOrientationGroup);
    addLabel(t::kOrientXLabel);
    orientXEdit = addEdit(t::kOrientXEdit);
    addLabel(t::kOrientYLabel);
    orientYEdit = addEdit(t::kOrientYEdit);
    addLabel(t::kOrientZLabel);
    orientZEdit = addEdit(t::kOrientZEdit);
    addGroup(t::kTranslationGroup);
    addLabel(t::kTransXLabel);
    transXEdit = addSignedEdit(t::kTransXEdit);
    addLabel(t::kTransYLabel);
    transYEdit = addSignedEdit(t::kTransYEdit);
    addLabel(t::kTransZLabel);
    transZEdit = addSignedEdit(t::kTransZEdit);
    addGroup(t::kLimitsGroup);
    addLabel(t::kLimitMinLabel);
    addLabel(t::kLimitMaxLabel);
    const res::DialogControl *labels[3] = {&t::kLimitXLabel, &t::kLimitYLabel, &t::kLimitZLabel};
    const res::DialogControl *mins[3] = {&t::kLimitMinXEdit, &t::kLimitMinYEdit, &t::kLimitMinZEdit};
    const res::DialogControl *maxs[3] = {&t::kLimitMaxXEdit, &t::kLimitMaxYEdit, &t::kLimitMaxZEdit};
    for (int axis = 0; axis < 3; ++axis) {
        addLabel(*labels[axis]);
        limitMinEdits[axis] = addSignedEdit(*mins[axis]);
        limitMaxEdits[axis] = addSignedEdit(*maxs[axis]);
    }
    ikRootBox = new QCheckBox(QString::fromUtf8(t::kIkRootCheck.text), this);
    fw::PlaceControl(ikRootBox, t::kIkRootCheck);
}

int CPositionDlg::OnInitDialog() {
    if (!boneName.empty())
        setWindowTitle(QString::fromUtf8(kCaptionBefore) + QString::fromStdString(boneName));
    return CDialog::OnInitDialog();
}

void CPositionDlg::DoDataExchange(CDataExchange &dx) {
    // Y before X: with two bad angles, the "Y:" edit is the one reported.
    dx.ExchangeInteger(orientYEdit, orientY, kMinDegrees, kMaxDegrees);
    dx.ExchangeInteger(orientXEdit, orientX, kMinDegrees, kMaxDegrees);
    dx.ExchangeInteger(orientZEdit, orientZ, kMinDegrees, kMaxDegrees);
    dx.ExchangeInteger(transXEdit, transX);
    dx.ExchangeInteger(transYEdit, transY);
    dx.ExchangeInteger(transZEdit, transZ);
    for (int axis = 0; axis < 3; ++axis) {
        dx.ExchangeInteger(limitMinEdits[axis], limitMin[axis], kMinLimit, kMaxLimit);
        dx.ExchangeInteger(limitMaxEdits[axis], limitMax[axis], kMinLimit, kMaxLimit);
    }
    dx.ExchangeCheck(ikRootBox, ikRoot);
}
