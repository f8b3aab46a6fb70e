// Where a new document window opens in the workspace, and the first one keeping the workspace filled.
#pragma once

#include <QRect>
#include <QSize>

#include <optional>

class QMdiSubWindow;

namespace ui {

// Below this a cascaded window starts again at the workspace's top-left corner instead of shrinking.
constexpr QSize kSmallestCascadedWindow(240, 180);

// The first window (no active one) takes the whole workspace; a later one sits step pixels down
// and right of the active window, as large as it but cut to stay inside the workspace, and goes
// back to the top-left corner when the cut would leave it smaller than kSmallestCascadedWindow.
QRect NewWindowGeometry(const QRect &workspace, const std::optional<QRect> &active, int step);

// Places sub, just added to its workspace and not shown yet, by NewWindowGeometry against the
// window shown last of the others. A first window keeps filling the workspace as the workspace
// changes size (the main window is maximised after the first documents open) until it is moved,
// resized or maximised.
void PlaceNewWindow(QMdiSubWindow *sub);

} // namespace ui
