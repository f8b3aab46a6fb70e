// The timeline strip under the views: the active document's frames, keyframes and runs, to go to and to retime.
#pragma once

#include "ui/TimelineStripLayout.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class CVorpelanDoc;

// Runs as labelled spans along the top, a tick per frame, each keyframe's mark along the bottom
// (its hold as a bar after it) and the current frame as a line with its number. A click or a drag
// goes to frames; a mark dragged sideways moves its keyframe, the in-betweens on both sides taking
// the change in one step; a right click on a mark offers Add, Delete and Properties for it.
class CTimelineStrip : public QWidget {
public:
    using ActiveDocumentFinder = std::function<CVorpelanDoc *()>;
    // Runs a command through the window's command route (the active view handles the Frames ones).
    using CommandRunner = std::function<bool(unsigned id)>;
    CTimelineStrip(ActiveDocumentFinder activeDocument, CommandRunner runCommand, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The layout of the active document's frames at the strip's width now.
    CTimelineStripLayout Layout() const;
    // A point on frame's tick, and one on keyframe index's mark, where a user would press.
    QPoint FramePoint(std::int32_t frame) const;
    QPoint MarkPoint(std::int32_t keyframe) const;
    // The keyframe whose mark is under point, or -1.
    std::int32_t MarkAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class Drag { None, Frames, Mark };

    void GoToFrameAt(double x);
    // Where the dragged mark would land now, as the move would be applied.
    std::int32_t DraggedMarkFrame() const;
    void ShowMarkMenu(std::int32_t keyframe, QPoint globalPos);

    ActiveDocumentFinder activeDocument;
    CommandRunner runCommand;
    Drag drag = Drag::None;
    std::int32_t draggedMark = -1;
    std::int32_t dragTargetFrame = 0;
};
