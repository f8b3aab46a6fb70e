// Where new document windows open: the first fills the workspace, later ones cascade inside it.
#include "ui/NewWindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One row for ui::NewWindowGeometry: the workspace, the active window's rectangle and the cascade
// step go in, the expected rectangle comes out. An empty active means that no window is open yet,
// which is different from an active window with an empty rectangle.
struct PlacementCase {
    const char *name;
    QRect workspace;
    std::optional<QRect> active;
    int step;
    QRect expected;
};

// The usual path moves the active rectangle by step both ways and cuts it at the workspace edge:
// from 0,0 by 24 in 1200x800 leaves 1176x776. If the cut would leave too little, the window keeps
// its size and returns to the corner: 900,600 moved by 24 leaves only 276x176, so 300x200 goes to
// 0,0.
const std::vector<PlacementCase> kCases = {
    {"the first fills the workspace", QRect(0, 0, 1200, 800), std::nullopt, 24, QRect(0, 0, 1200, 800)},
    {"the first fills a workspace not at the origin", QRect(5, 7, 900, 600), std::nullopt, 24, QRect(5, 7, 900, 600)},
    {"the second steps in from a filling first, cut at the edge", QRect(0, 0, 1200, 800), QRect(0, 0, 1200, 800), 24,
     QRect(24, 24, 1176, 776)},
    {"the third steps again from the second", QRect(0, 0, 1200, 800), QRect(24, 24, 1176, 776), 24,
     QRect(48, 48, 1152, 752)},
    {"a small active window cascades whole", QRect(0, 0, 1200, 800), QRect(100, 50, 600, 400), 24,
     QRect(124, 74, 600, 400)},
    {"a window that would get too small starts again at the corner", QRect(0, 0, 1200, 800), QRect(900, 600, 300, 200),
     24, QRect(0, 0, 300, 200)},
    {"an active window larger than the workspace is cut to it", QRect(0, 0, 500, 300), QRect(0, 0, 900, 700), 20,
     QRect(20, 20, 480, 280)},
    {"an active window partly left of the workspace comes back in", QRect(0, 0, 1000, 700), QRect(-200, -100, 600, 400),
     24, QRect(0, 0, 600, 400)},
    {"a workspace smaller than the smallest cascade wraps to its corner", QRect(0, 0, 200, 150), QRect(0, 0, 200, 150),
     24, QRect(0, 0, 200, 150)},
    {"an empty workspace gives the empty rectangle", QRect(), QRect(0, 0, 600, 400), 24, QRect()},
};

TEST(NewWindowPlacement, FirstFillsAndLaterOnesCascadeInsideTheWorkspace) {
    for (const PlacementCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const QRect placed = ui::NewWindowGeometry(c.workspace, c.active, c.step);
        EXPECT_EQ(placed, c.expected);
        // QRect::contains is false for a null rectangle, so the empty workspace can be checked
        // only by the comparison above.
        if (!c.workspace.isEmpty()) {
            EXPECT_TRUE(c.workspace.contains(placed));
        }
    }
}

// Feeds each result back as the next active window. Forty steps of 30 are far more than a height
// of 700 can hold, so the chain has to return to the corner on the way, and the checks cover the
// windows before and after that.
TEST(NewWindowPlacement, AChainOfWindowsStaysInsideAndNeverShrinksBelowTheSmallest) {
    const QRect workspace(0, 0, 1024, 700);
    std::optional<QRect> active;
    QRect previous;
    for (int window = 1; window <= 40; ++window) {
        SCOPED_TRACE(window);
        const QRect placed = ui::NewWindowGeometry(workspace, active, 30);
        EXPECT_TRUE(workspace.contains(placed));
        EXPECT_GE(placed.width(), ui::kSmallestCascadedWindow.width());
        EXPECT_GE(placed.height(), ui::kSmallestCascadedWindow.height());
        // The first window has nothing to be compared with. From the second on, a window exactly
        // over the one before would hide it.
        if (active) {
            EXPECT_NE(placed, previous);
        }
        previous = placed;
        active = placed;
    }
}

} // namespace
