// Status bar: the message pane and indicator panes that show their text while their state is on.
#pragma once

#include "fw/docview/KeyLocks.h"

#include <cstdint>
#include <string>
#include <vector>

class QStatusBar;
class QLabel;
class CMDIFrameWnd;

class CStatusBar {
public:
    CStatusBar() = default;
    ~CStatusBar();
    CStatusBar(const CStatusBar &) = delete;
    CStatusBar &operator=(const CStatusBar &) = delete;

    // Makes the bar at the bottom of frame's window, registered under id. 1 on success.
    std::int32_t Create(CMDIFrameWnd *frame, unsigned id);
    // Panes in order: id 0 is the message pane, the others show string id while on
    // (59137 "CAP", 59138 "NUM", 59139 "SCRL" follow the lock keys). 1 on success.
    std::int32_t SetIndicators(const unsigned *ids, int count);

    int GetCount() const { return static_cast<int>(panes.size()); }
    // Index of the pane with id, or -1.
    int CommandToIndex(unsigned id) const;
    // Text of a pane, repainted at once; nothing for an index out of range.
    void SetPaneText(int index, const std::string &text);
    std::string GetPaneText(int index) const;
    // The lock indicators after locks.
    void UpdateIndicators(const fw::KeyLockState &locks);

    QStatusBar *GetStatusBar() const { return bar; }

private:
    struct Pane {
        unsigned id;
        QLabel *label;
    };
    CMDIFrameWnd *frame = nullptr;
    QStatusBar *bar = nullptr;
    std::vector<Pane> panes;
};
