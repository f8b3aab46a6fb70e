// Modal dialogs with data exchange: the base of the program's dialogs.
#pragma once

#include "fw/dialogs/DataExchange.h"

#include <QDialog>

#include <functional>

class QBoxLayout;
class QPushButton;

// A modal dialog written in code. DoModal runs OnInitDialog (which loads the controls from the
// members), then the dialog; OK saves the controls into the members and closes only when every
// field is good, Cancel (also Escape and the close box) closes without touching them.
class CDialog : public QDialog {
    Q_OBJECT

public:
    explicit CDialog(QWidget *parent = nullptr);

    // fw::kIdOk or fw::kIdCancel.
    int DoModal();
    // saveAndValidate: controls into members, checked (1 when all were good, else 0);
    // otherwise members into controls (1).
    int UpdateData(bool saveAndValidate = true);
    // Closes the running dialog; DoModal answers result.
    void EndDialog(int result);

    // Qt's OK and Cancel paths lead to OnOK and OnCancel.
    void accept() override;
    void reject() override;

protected:
    // Binds members to controls, in the order they are checked.
    virtual void DoDataExchange(CDataExchange &dx);
    // Loads the controls; answers 1 to have the focus put on the first control that takes it,
    // 0 when the dialog has set the focus itself.
    virtual int OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // The dialogs' "OK" (the default button) and "Cancel" buttons, wired to OnOK and OnCancel.
    QPushButton *CreateOkButton();
    QPushButton *CreateCancelButton();
    // Ends the column of a dialog laid out in code with the row of its OK and Cancel buttons, at
    // the right; made after the other controls, so they come last in tab order.
    void AddOkCancelRow(QBoxLayout *layout);

private:
    // The first control in tab order that takes the focus.
    void FocusFirstControl();
};

namespace fw {

// Called with each dialog once it is on screen and its modal loop runs, so that tests can
// answer it; empty for none. Answers the previous hook.
using DialogShownHook = std::function<void(CDialog &)>;
DialogShownHook SetDialogShownHook(DialogShownHook hook);

} // namespace fw
