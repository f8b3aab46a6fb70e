// Undo History window: Qt's undo view beside the main window, on the active document's stack.
#include "ui/UndoHistoryWindow.h"

#include "fw/core/StringTable.h"
#include "res/ResourceIds.h"
#include "ui/ModelessWindow.h"

#include <QUndoStack>
#include <QUndoView>

namespace {

constexpr int kHistoryWidth = 260;
constexpr int kHistoryHeight = 360;

} // namespace

CUndoHistoryWindow::CUndoHistoryWindow(QWidget *parent) : QDialog(parent), view(new QUndoView(this)) {
    setWindowTitle(QString::fromStdString(fw::LoadString(IDS_UNDO_HISTORY_TITLE)));
    // The first row stands for the state before every step.
    view->setEmptyLabel(QString::fromStdString(fw::LoadString(IDS_UNDO_HISTORY_START)));
    ui::LayOutModelessWindow(this, view, kHistoryWidth, kHistoryHeight);
}

void CUndoHistoryWindow::SetStack(QUndoStack *stack) {
    if (view->stack() != stack)
        view->setStack(stack);
}

void CUndoHistoryWindow::ShowHistory() {
    show();
    raise();
    activateWindow();
}
