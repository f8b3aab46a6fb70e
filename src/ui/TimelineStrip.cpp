// The timeline strip: painted from the active document's animation; its mouse goes to frames and moves keyframes.
#include "ui/TimelineStrip.h"

#include "anim/FrameRuns.h"
#include "anim/Retiming.h"
#include "doc/VorpelanDoc.h"
#include "res/ResourceIds.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

namespace {

// Rows from the top: the runs' spans, the ticks, the keyframes' marks.
constexpr int kRunRowHeight = 18;
constexpr int kTickRowHeight = 22;
constexpr int kMarkRowHeight = 16;
constexpr int kStripHeight = kRunRowHeight + kTickRowHeight + kMarkRowHeight;
constexpr int kMarkHalfWidth = 6; // also how near a press must come to take the mark
constexpr int kMinimumWidth = 200;
constexpr int kPreferredWidth = 600;
// Every fifth frame's tick is longer, every tenth longer still, to count them by eye.
constexpr int kShortTick = 5;
constexpr int kMiddleTick = 9;
constexpr int kLongTick = 14;

const QColor kBackground(48, 48, 52);
const QColor kRunColours[] = {QColor(70, 100, 150), QColor(60, 130, 110)};
const QColor kTick(170, 170, 170);
const QColor kMark(240, 200, 70);
const QColor kDraggedMark(255, 240, 170);
const QColor kHold(200, 160, 60);
const QColor kCurrent(230, 70, 60);
const QColor kText(235, 235, 235);

int RowTop(int row) {
    const int heights[] = {0, kRunRowHeight, kRunRowHeight + kTickRowHeight};
    return heights[row];
}

void DrawMark(QPainter &painter, double x, const QColor &colour) {
    const double top = RowTop(2) + 2;
    const double bottom = kStripHeight - 2;
    QPainterPath diamond;
    diamond.moveTo(x, top);
    diamond.lineTo(x + kMarkHalfWidth, (top + bottom) / 2);
    diamond.lineTo(x, bottom);
    diamond.lineTo(x - kMarkHalfWidth, (top + bottom) / 2);
    diamond.closeSubpath();
    painter.fillPath(diamond, colour);
}

} // namespace

CTimelineStrip::CTimelineStrip(ActiveDocumentFinder activeDocument, CommandRunner runCommand, QWidget *parent)
    : QWidget(parent), activeDocument(std::move(activeDocument)), runCommand(std::move(runCommand)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(false);
}

QSize CTimelineStrip::sizeHint() const { return QSize(kPreferredWidth, kStripHeight); }

QSize CTimelineStrip::minimumSizeHint() const { return QSize(kMinimumWidth, kStripHeight); }

CTimelineStripLayout CTimelineStrip::Layout() const {
    const CVorpelanDoc *document = activeDocument();
    return CTimelineStripLayout(document ? document->timeline.FrameCount() : 1, width());
}

QPoint CTimelineStrip::FramePoint(std::int32_t frame) const {
    return QPoint(static_cast<int>(std::lround(Layout().Centre(frame))), RowTop(1) + kTickRowHeight / 2);
}

QPoint CTimelineStrip::MarkPoint(std::int32_t keyframe) const {
    const CVorpelanDoc *document = activeDocument();
    const std::int32_t frame = document ? document->timeline.animation.FirstFrameOf(keyframe) : 0;
    return QPoint(static_cast<int>(std::lround(Layout().Centre(frame))), RowTop(2) + kMarkRowHeight / 2);
}

std::int32_t CTimelineStrip::MarkAt(QPoint point) const {
    const CVorpelanDoc *document = activeDocument();
    if (!document || point.y() < RowTop(2))
        return -1;
    const anim::CAnimation &animation = document->timeline.animation;
    const CTimelineStripLayout layout = Layout();
    std::int32_t nearest = -1;
    double nearestDistance = kMarkHalfWidth + 1;
    for (std::int32_t k = 0; k < animation.KeyframeCount(); ++k) {
        const double distance = std::abs(layout.Centre(animation.FirstFrameOf(k)) - point.x());
        // On a tie (marks closer than a cell) the later keyframe wins: the first one cannot move.
        if (distance <= nearestDistance) {
            nearest = k;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::int32_t CTimelineStrip::DraggedMarkFrame() const {
    const CVorpelanDoc *document = activeDocument();
    if (!document || draggedMark < 0)
        return 0;
    const anim::CAnimation &animation = document->timeline.animation;
    const std::int32_t start = animation.FirstFrameOf(draggedMark);
    return start + anim::PlanKeyframeMove(animation, draggedMark, dragTargetFrame - start).delta;
}

void CTimelineStrip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const CVorpelanDoc *document = activeDocument();
    if (!document)
        return;
    const doc::CTimeline &timeline = document->timeline;
    const anim::CAnimation &animation = timeline.animation;
    const CTimelineStripLayout layout = Layout();

    // Runs: a coloured span each, its name inside as far as it fits.
    const std::vector<anim::FrameRun> runs = anim::FrameRuns(animation);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const double left = layout.Left(runs[i].firstFrame);
        const double right = layout.Left(runs[i].firstFrame + runs[i].frameCount);
        const QRectF span(left, 1, right - left - 1, kRunRowHeight - 2);
        painter.fillRect(span, kRunColours[i % std::size(kRunColours)]);
        painter.setPen(kText);
        const QRectF label = span.adjusted(3, 0, -2, 0);
        painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(QString::fromStdString(runs[i].name), Qt::ElideRight,
                                                          static_cast<int>(label.width())));
    }

    painter.setPen(kTick);
    const int tickBottom = RowTop(2) - 2;
    for (std::int32_t f = 0; f < layout.FrameCount(); ++f) {
        const int length = f % 10 == 0 ? kLongTick : f % 5 == 0 ? kMiddleTick : kShortTick;
        const QPointF bottom(layout.Centre(f), tickBottom);
        painter.drawLine(bottom, bottom - QPointF(0, length));
    }

    // Holds as bars from their keyframe's mark; the dragged mark where it would land.
    for (std::int32_t k = 0; k < animation.KeyframeCount(); ++k) {
        const std::int32_t frame = animation.FirstFrameOf(k);
        const std::int32_t hold = animation.keyframes[static_cast<std::size_t>(k)].hold;
        if (hold > 0)
            painter.fillRect(QRectF(layout.Centre(frame), RowTop(2) + kMarkRowHeight / 2 - 2,
                                    layout.Centre(frame + hold) - layout.Centre(frame), 4),
                             kHold);
        if (k != draggedMark)
            DrawMark(painter, layout.Centre(frame), kMark);
    }
    if (drag == Drag::Mark)
        DrawMark(painter, layout.Centre(DraggedMarkFrame()), kDraggedMark);

    // The current frame, counted from 1 as the status bar counts it.
    const double x = layout.Centre(timeline.CurrentFrame());
    painter.setPen(QPen(kCurrent, 2));
    painter.drawLine(QPointF(x, kRunRowHeight), QPointF(x, kStripHeight));
    const QString number = QString::number(timeline.CurrentFrame() + 1);
    const int textWidth = painter.fontMetrics().horizontalAdvance(number) + 6;
    const double boxLeft = std::min(x + 2, static_cast<double>(width() - textWidth));
    const QRectF box(boxLeft, RowTop(1), textWidth, painter.fontMetrics().height());
    painter.fillRect(box, kCurrent);
    painter.setPen(kText);
    painter.drawText(box, Qt::AlignCenter, number);
}

void CTimelineStrip::GoToFrameAt(double x) {
    CVorpelanDoc *document = activeDocument();
    if (!document)
        return;
    const std::int32_t frame = Layout().FrameAt(x);
    if (frame != document->timeline.CurrentFrame())
        document->timeline.ShowFrame(frame);
}

void CTimelineStrip::mousePressEvent(QMouseEvent *event) {
    CVorpelanDoc *document = activeDocument();
    if (event->button() != Qt::LeftButton || !document || drag != Drag::None)
        return QWidget::mousePressEvent(event);
    document->timeline.StopPlayback();
    const std::int32_t mark = MarkAt(event->position().toPoint());
    // The first keyframe has no segment before it to take a move: a press on it goes to frames.
    if (mark > 0) {
        drag = Drag::Mark;
        draggedMark = mark;
        dragTargetFrame = document->timeline.animation.FirstFrameOf(mark);
        update();
        return;
    }
    drag = Drag::Frames;
    GoToFrameAt(event->position().x());
}

void CTimelineStrip::mouseMoveEvent(QMouseEvent *event) {
    if (drag == Drag::Frames) {
        GoToFrameAt(event->position().x());
    } else if (drag == Drag::Mark) {
        dragTargetFrame = Layout().FrameAt(event->position().x());
        update();
    }
}

void CTimelineStrip::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || drag == Drag::None)
        return QWidget::mouseReleaseEvent(event);
    const Drag ended = std::exchange(drag, Drag::None);
    const std::int32_t mark = std::exchange(draggedMark, -1);
    CVorpelanDoc *document = activeDocument();
    if (ended != Drag::Mark || !document)
        return;
    dragTargetFrame = Layout().FrameAt(event->position().x());
    doc::CTimeline &timeline = document->timeline;
    const std::int32_t start = timeline.animation.FirstFrameOf(mark);
    // A mark pressed and let go where it was, or that cannot go that way, just shows its keyframe.
    if (!timeline.MoveKeyframe(mark, dragTargetFrame - start))
        timeline.ShowFrame(start);
    update();
}

void CTimelineStrip::contextMenuEvent(QContextMenuEvent *event) {
    CVorpelanDoc *document = activeDocument();
    if (!document || drag != Drag::None)
        return;
    // The whole height near a mark counts: the menu is for that keyframe.
    const std::int32_t mark = MarkAt(QPoint(event->pos().x(), RowTop(2)));
    if (mark < 0)
        return;
    ShowMarkMenu(mark, event->globalPos());
}

void CTimelineStrip::ShowMarkMenu(std::int32_t keyframe, QPoint globalPos) {
    CVorpelanDoc *document = activeDocument();
    doc::CTimeline &timeline = document->timeline;
    timeline.StopPlayback();
    // The Frames commands work on the current keyframe: the mark's becomes it.
    timeline.ShowFrame(timeline.animation.FirstFrameOf(keyframe));
    QMenu menu(this);
    const std::pair<const char *, unsigned> items[] = {
        {"&Add", ID_FRAMES_ADD}, {"&Delete", ID_FRAMES_DELETE}, {"&Properties...", ID_FRAMES_PROPERTIES}};
    for (const auto &[text, id] : items) {
        QAction *action = menu.addAction(QString::fromUtf8(text));
        const unsigned command = id;
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
    menu.actions()[1]->setEnabled(timeline.CanDeleteKeyframe());
    menu.exec(globalPos);
}
