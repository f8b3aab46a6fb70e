// The editor views' fixed perspective: what the projection is, for the code that unprojects the mouse.
#pragma once

namespace glview {

// The aspect stays 1 whatever the window's shape.
constexpr double kFieldOfViewDegrees = 40.0;
constexpr double kAspect = 1.0;
constexpr double kNearPlane = 1.0;
constexpr double kFarPlane = 800.0;

} // namespace glview
