// Band container along the frame's top: each band holds one bar and shows a gripper.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class QToolBar;
class CMDIFrameWnd;

// Rebar and band styles.
enum ReBarStyle : std::uint32_t {
    kRbsBandBorders = 0x0400,
};
enum ReBarBandStyle : std::uint32_t {
    kRbbsFixedBmp = 0x0020,
    kRbbsGripperAlways = 0x0080,
};

// The bands are the frame window's top tool bar area, in the order added; a bar that is not
// a toolbar gets a band of its own around it.
class CReBar {
public:
    CReBar() = default;
    ~CReBar();
    CReBar(const CReBar &) = delete;
    CReBar &operator=(const CReBar &) = delete;

    // Takes the top of frame's window, under id. 1 on success.
    std::int32_t Create(CMDIFrameWnd *frame, std::uint32_t style, unsigned id);
    // Adds a band with bar (a toolbar, or any widget) after the others; bands have no text.
    // 1 on success.
    std::int32_t AddBar(QWidget *bar, std::uint32_t bandStyle = kRbbsGripperAlways | kRbbsFixedBmp);

    int GetBandCount() const { return static_cast<int>(bands.size()); }
    // The band's toolbar (the bar itself for a toolbar); null for an index out of range.
    QToolBar *GetBand(int index) const;
    // The bar a band holds.
    QWidget *GetBandChild(int index) const;

private:
    struct Band {
        QToolBar *band;
        QPointer<QWidget> child; // may go first, with its owner
        bool ownBand;            // made here around a widget, so deleted here
    };
    CMDIFrameWnd *frame = nullptr;
    unsigned id = 0;
    std::vector<Band> bands;
};
