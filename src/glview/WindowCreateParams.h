// Creation parameters of a view window, as view classes adjust them before the window exists.
#pragma once

#include <cstdint>

// Style bits an OpenGL window needs so that nothing else paints over its pixels.
constexpr std::uint32_t kWsClipChildren = 0x02000000;
constexpr std::uint32_t kWsClipSiblings = 0x04000000;

struct WindowCreateParams {
    std::uint32_t style = 0;
};
