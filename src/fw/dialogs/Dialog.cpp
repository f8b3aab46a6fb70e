// Modal run, OK and Cancel handling and UpdateData of the dialog base.
#include "fw/dialogs/Dialog.h"

#include "fw/core/Messages.h"
#include "fw/dialogs/WaitCursor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

namespace {

fw::DialogShownHook shownHook;

} // namespace

namespace fw {

DialogShownHook SetDialogShownHook(DialogShownHook hook) {
    // Moving leaves shownHook in an unspecified state, which is why it is assigned straight
    // afterwards.
    DialogShownHook previous = std::move(shownHook);
    shownHook = std::move(hook);
    return previous;
}

} // namespace fw

CDialog::CDialog(QWidget *parent) : QDialog(parent) {}

// The controls are loaded and the focus chosen before exec shows the dialog. The wait cursor pause
// is a local, so it lasts until the modal loop has ended.
int CDialog::DoModal() {
    fw::WaitCursorPause pause;
    if (OnInitDialog())
        FocusFirstControl();
    if (shownHook) {
        // Queued, so that it runs inside the modal loop with the dialog on screen.
        fw::DialogShownHook hook = shownHook;
        // The lambda holds its own copy of the hook, so installing another one meanwhile does not
        // affect this dialog. With the dialog as context object, the call is dropped if the dialog
        // is destroyed first; isVisible covers one that has already closed.
        QTimer::singleShot(0, this, [this, hook] {
            if (isVisible())
                hook(*this);
        });
    }
    // A result other than kIdOk is answered as kIdCancel.
    return exec() == fw::kIdOk ? fw::kIdOk : fw::kIdCancel;
}

// The same DoDataExchange override serves both directions; the flag given to the exchange object
// decides which.
int CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    return dx.Commit();
}

// Uses done, not accept or reject: those are overridden here to call OnOK and OnCancel, which end
// up in this method again.
void CDialog::EndDialog(int result) { done(result); }

void CDialog::FocusFirstControl() {
    // Set before the dialog shows: the focus it keeps when the window becomes active.
    for (QWidget *widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        // The focus chain is a ring, so the loop ends when it is back at the dialog. isVisibleTo
        // is asked because isVisible is false for every child until the dialog itself is shown.
        if (isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->isVisibleTo(this)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CDialog::accept() { OnOK(); }

void CDialog::reject() { OnCancel(); }

void CDialog::DoDataExchange(CDataExchange &) {}

int CDialog::OnInitDialog() {
    UpdateData(false);
    return 1;
}

// When a field is refused UpdateData answers 0 and the dialog stays open.
void CDialog::OnOK() {
    if (UpdateData(true))
        EndDialog(fw::kIdOk);
}

void CDialog::OnCancel() { EndDialog(fw::kIdCancel); }

QPushButton *CDialog::CreateOkButton() {
    auto *button = new QPushButton(QStringLiteral("OK"), this);
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &CDialog::accept);
    return button;
}

QPushButton *CDialog::CreateCancelButton() {
    auto *button = new QPushButton(QStringLiteral("Cancel"), this);
    // Otherwise Cancel would become the default button while it has the focus, and Enter would
    // press it instead of OK.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &CDialog::reject);
    return button;
}

void CDialog::AddOkCancelRow(QBoxLayout *layout) {
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CreateOkButton());
    buttons->addWidget(CreateCancelButton());
    layout->addLayout(buttons);
}
