// Layout and data exchange of the "Position" dialog.
#include "skeleton/dialogs/PositionDlg.h"

#include "fw/dialogs/ControlPlacement.h"
#include "fw/dialogs/NumberEdit.h"
#include "res/DialogTemplates.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Whole degrees of a turn, as the orientation edits accept them.
constexpr int kMinDegrees = 0;
constexpr int kMaxDegrees = 359;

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
    auto addEdit = [this](const res::DialogControl &control) {
        auto *edit = new QLineEdit(this);
        fw::SetDigitsOnly(edit);
        fw::PlaceControl(edit, control);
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
    transXEdit = addEdit(t::kTransXEdit);
    addLabel(t::kTransYLabel);
    transYEdit = addEdit(t::kTransYEdit);
    addLabel(t::kTransZLabel);
    transZEdit = addEdit(t::kTransZEdit);
}

void CPositionDlg::DoDataExchange(CDataExchange &dx) {
    // Y before X: with two bad angles, the "Y:" edit is the one reported.
    dx.ExchangeInteger(orientYEdit, orientY, kMinDegrees, kMaxDegrees);
    dx.ExchangeInteger(orientXEdit, orientX, kMinDegrees, kMaxDegrees);
    dx.ExchangeInteger(orientZEdit, orientZ, kMinDegrees, kMaxDegrees);
    dx.ExchangeInteger(transXEdit, transX);
    dx.ExchangeInteger(transYEdit, transY);
    dx.ExchangeInteger(transZEdit, transZ);
}
