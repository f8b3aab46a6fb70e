// The progress dialog of a wait, made only where widgets can show.
#include "fw/dialogs/ProgressWait.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace fw {

namespace {
// A wait shorter than this shows no dialog at all.
constexpr int kShowAfterMs = 500;
} // namespace

CProgressWait::CProgressWait(const std::string &label) {
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    dialog = std::make_unique<QProgressDialog>(QString::fromStdString(label), QStringLiteral("Cancel"), 0, 1,
                                               QApplication::activeWindow());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(kShowAfterMs);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setValue(0);
}

CProgressWait::~CProgressWait() = default;

bool CProgressWait::Update(int elapsedMs, int limitMs) {
    if (!dialog)
        return true;
    dialog->setMaximum(limitMs > 0 ? limitMs : 1);
    // setValue lets the dialog show itself once the wait is long enough, and handles its events.
    dialog->setValue(std::min(elapsedMs, dialog->maximum()));
    if (dialog->isVisible())
        QCoreApplication::processEvents();
    return !dialog->wasCanceled();
}

} // namespace fw
