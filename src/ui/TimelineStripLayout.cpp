// Frame cells of the timeline strip: a frame to a position and back.
#include "ui/TimelineStripLayout.h"

#include <algorithm>
#include <cmath>

CTimelineStripLayout::CTimelineStripLayout(std::int32_t frameCount, int width)
    : frameCount(std::max(frameCount, 1)),
      cellWidth(std::max(static_cast<double>(width - 2 * kMargin) / this->frameCount, 1.0)) {}

std::int32_t CTimelineStripLayout::FrameAt(double x) const {
    const double cell = std::floor((x - kMargin) / cellWidth);
    return static_cast<std::int32_t>(std::clamp(cell, 0.0, static_cast<double>(frameCount - 1)));
}
