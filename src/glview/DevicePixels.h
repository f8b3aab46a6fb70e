// Client pixels (what the mouse reports) to the device pixels a view's framebuffer has on a hi-DPI screen.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>

namespace glview {

// How many device pixels one client pixel spans along each axis (1 on ordinary screens).
struct DevicePixels {
    double ratio = 1.0;

    // The framebuffer's side for a client side, rounded as the toolkit sizes its backing store.
    std::int32_t Side(std::int32_t clientSide) const;
    // The first and the last device pixel that client pixel p covers: a rectangle of client
    // pixels becomes every device pixel under it, so that it picks what it picks at ratio 1.
    std::int32_t First(std::int32_t p) const;
    std::int32_t Last(std::int32_t p) const;
    // A client position (fractions allowed) in device pixels.
    float Scale(float p) const { return static_cast<float>(p * ratio); }
    // The device pixel that holds client pixel p's top-left corner.
    WindowPoint Point(WindowPoint p) const { return {First(p.x), First(p.y)}; }
};

} // namespace glview
