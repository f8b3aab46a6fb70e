// Toolbar: buttons from a list of command ids with images tiled from one strip.
#pragma once

#include <cstdint>
#include <vector>

class QToolBar;
class QAction;
class CMDIFrameWnd;
namespace res {
struct ToolBarTable;
}

// Button styles.
enum ToolBarButtonStyle : unsigned {
    kTbbsButton = 0x0,
    kTbbsSeparator = 0x1,
    kTbbsCheckBox = 0x2,
    kTbbsGroup = 0x4,
    kTbbsCheckGroup = kTbbsCheckBox | kTbbsGroup,
};

// Bar style bits: tooltips and status prompts ("fly-by") while a button is under the mouse.
enum ControlBarStyle : std::uint32_t {
    kCbrsTooltips = 0x0010,
    kCbrsFlyBy = 0x0020,
    kCbrsAlignTop = 0x2000,
};

class CToolBar {
public:
    CToolBar() = default;
    ~CToolBar();
    CToolBar(const CToolBar &) = delete;
    CToolBar &operator=(const CToolBar &) = delete;

    // Makes the bar at the top of frame's window, registered under id. 1 on success.
    std::int32_t Create(CMDIFrameWnd *frame, unsigned id);
    // Buttons from toolbar table resourceId (fw::FindToolBar). 1 on success, 0 without such a table.
    std::int32_t LoadToolBar(unsigned resourceId);
    std::int32_t LoadToolBar(const res::ToolBarTable &table);

    int GetCount() const { return static_cast<int>(buttons.size()); }
    // 0 for a separator or an index out of range.
    unsigned GetItemID(int index) const;
    unsigned GetButtonStyle(int index) const;
    void SetButtonStyle(int index, unsigned style);
    std::uint32_t GetBarStyle() const { return barStyle; }
    void SetBarStyle(std::uint32_t style);

    QToolBar *GetToolBar() const { return bar; }
    // The button's action; null for a separator or an index out of range.
    QAction *GetAction(int index) const;
    // Asks each button's update handler through frame's route (the idle refresh).
    void UpdateButtons(CMDIFrameWnd &routeFrom);

private:
    struct Button {
        unsigned id;
        unsigned style;
        QAction *action;
    };
    void ApplyBarStyle();
    CMDIFrameWnd *frame = nullptr;
    QToolBar *bar = nullptr;
    unsigned barId = 0;
    std::uint32_t barStyle = kCbrsAlignTop;
    std::vector<Button> buttons;
};
