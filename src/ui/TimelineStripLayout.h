// Where the timeline strip puts each frame: equal cells across its width, and the frame under a point.
#pragma once

#include <cstdint>

// Frame f's cell spans [Left(f), Left(f) + CellWidth()) between the two margins; its tick and
// its keyframe's mark stand at the cell's centre.
class CTimelineStripLayout {
public:
    static constexpr int kMargin = 8;

    // Never fewer than one frame, never narrower than one pixel per frame.
    CTimelineStripLayout(std::int32_t frameCount, int width);

    std::int32_t FrameCount() const { return frameCount; }
    double CellWidth() const { return cellWidth; }
    double Left(std::int32_t frame) const { return kMargin + frame * cellWidth; }
    double Centre(std::int32_t frame) const { return Left(frame) + cellWidth / 2; }
    // The frame whose cell holds x, held to the first and the last (a drag off either end stays there).
    std::int32_t FrameAt(double x) const;

private:
    std::int32_t frameCount;
    double cellWidth;
};
