// Wait cursor as the application's override cursor, with a begin count.
#include "fw/dialogs/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace fw {

namespace {

int depth = 0;
bool shown = false;

// Without an application object (logic tests) only the count is kept.
bool HaveApplication() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

void Show() {
    if (shown || !HaveApplication())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    shown = true;
}

void Hide() {
    if (!shown)
        return;
    if (HaveApplication())
        QGuiApplication::restoreOverrideCursor();
    shown = false;
}

} // namespace

void BeginWaitCursor() {
    ++depth;
    Show();
}

void EndWaitCursor() {
    if (depth == 0)
        return;
    if (--depth == 0)
        Hide();
}

void RestoreWaitCursor() {
    if (depth > 0)
        Show();
}

int WaitCursorDepth() { return depth; }

int IsWaitCursorShown() { return shown ? 1 : 0; }

WaitCursorPause::WaitCursorPause() : wasShown(shown) { Hide(); }

WaitCursorPause::~WaitCursorPause() {
    if (wasShown)
        RestoreWaitCursor();
}

} // namespace fw
