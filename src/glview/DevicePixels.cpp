// Client-to-device pixel arithmetic, kept within the int range whatever the mouse reports.
#include "glview/DevicePixels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glview {

namespace {

std::int32_t Pinned(double value) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value))
        return 0;
    if (value <= kLowest)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= kHighest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t DevicePixels::Side(std::int32_t clientSide) const { return Pinned(std::round(clientSide * ratio)); }

std::int32_t DevicePixels::First(std::int32_t p) const { return Pinned(std::ceil(p * ratio)); }

std::int32_t DevicePixels::Last(std::int32_t p) const {
    // The device pixel before the next client pixel's first; at ratio 1 the pixel itself.
    // Below ratio 1 several client pixels share one device pixel: then that one.
    const std::int32_t next = First(p == std::numeric_limits<std::int32_t>::max() ? p : p + 1);
    const std::int32_t before = next == std::numeric_limits<std::int32_t>::min() ? next : next - 1;
    return std::max(First(p), before);
}

} // namespace glview
