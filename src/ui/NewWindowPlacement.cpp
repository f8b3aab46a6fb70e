// New document windows: the first fills the workspace, later ones cascade from the active one.
#include "ui/NewWindowPlacement.h"

#include <QEvent>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace ui {

namespace {

// Follows the workspace's size while the window still fills it exactly; once the user has changed
// the window, it lets go.
class WorkspaceFiller : public QObject {
public:
    WorkspaceFiller(QMdiSubWindow *sub, const QRect &filled) : QObject(sub), sub(sub), filled(filled) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Resize || !sub)
            return false;
        if (sub->geometry() != filled || sub->isMaximized() || sub->isMinimized()) {
            watched->removeEventFilter(this);
            deleteLater();
            return false;
        }
        filled = static_cast<QWidget *>(watched)->rect();
        sub->setGeometry(filled);
        return false;
    }

private:
    QPointer<QMdiSubWindow> sub;
    QRect filled;
};

// The window of the others the user saw last, or none when sub is the first.
QMdiSubWindow *ReferenceWindow(QMdiArea *area, QMdiSubWindow *sub) {
    QMdiSubWindow *current = area->currentSubWindow();
    if (current && current != sub && !current->isHidden())
        return current;
    const QList<QMdiSubWindow *> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        if (*it != sub && !(*it)->isHidden())
            return *it;
    return nullptr;
}

} // namespace

QRect NewWindowGeometry(const QRect &workspace, const std::optional<QRect> &active, int step) {
    if (!active || workspace.isEmpty())
        return workspace;
    const QSize size = active->size().boundedTo(workspace.size());
    const QPoint start(std::max(active->left() + step, workspace.left()),
                       std::max(active->top() + step, workspace.top()));
    QRect placed(start, size);
    placed.setRight(std::min(placed.right(), workspace.right()));
    placed.setBottom(std::min(placed.bottom(), workspace.bottom()));
    const QSize smallest = kSmallestCascadedWindow.boundedTo(workspace.size());
    if (placed.width() < smallest.width() || placed.height() < smallest.height())
        return QRect(workspace.topLeft(), size);
    return placed;
}

void PlaceNewWindow(QMdiSubWindow *sub) {
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    QWidget *workspace = area->viewport();
    std::optional<QRect> active;
    if (QMdiSubWindow *reference = ReferenceWindow(area, sub))
        active =
            reference->isMaximized() || reference->isMinimized() ? reference->normalGeometry() : reference->geometry();
    // One title bar down, as the Window menu's cascade steps.
    const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    const QRect placed = NewWindowGeometry(workspace->rect(), active, step);
    sub->setGeometry(placed);
    if (!active)
        workspace->installEventFilter(new WorkspaceFiller(sub, placed));
}

} // namespace ui
