// Modifier and button flags that come with every mouse event of the editor view.
#pragma once

#include <cstdint>

constexpr std::uint32_t kMkLeftButton = 0x0001;
constexpr std::uint32_t kMkRightButton = 0x0002;
constexpr std::uint32_t kMkShift = 0x0004;
constexpr std::uint32_t kMkControl = 0x0008;
constexpr std::uint32_t kMkMiddleButton = 0x0010;
