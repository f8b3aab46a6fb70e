// Runs a framework dialog modally and answers it from the test once it is on screen; finds its buttons.
#pragma once

#include "fw/dialogs/Dialog.h"

#include <QPushButton>
#include <QtTest>

namespace testsupport {

// The push button of dialog whose text is text ("OK", "&Configure"), or null.
inline QPushButton *FindButton(const QWidget &dialog, const QString &text) {
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Runs dlg modally; answer(dlg) is called once its modal loop runs, with the dialog active so
// that focus can be checked. A dialog the answer left open is cancelled, so that a failing
// check cannot hang the test. Answers DoModal's result.
template <typename Dlg, typename Answer> int RunAnswered(Dlg &dlg, Answer answer) {
    fw::SetDialogShownHook([&dlg, &answer](CDialog &shown) {
        if (&shown == &dlg) {
            shown.activateWindow();
            // Answered even if activation failed: the answer's own focus checks then tell.
            if (!QTest::qWaitForWindowActive(&shown))
                qWarning("dialog did not become active");
            answer(dlg);
        }
        if (shown.isVisible())
            shown.reject();
    });
    const int result = dlg.DoModal();
    fw::SetDialogShownHook(nullptr);
    return result;
}

} // namespace testsupport
