// Dialog template 128: the main frame's dialog bar, its controls in template order, in dialog units.
#pragma once

#include "res/DialogTemplates.h"

namespace res::dialogbar {

constexpr DialogTemplate kDialog{IDR_MAINFRAME, "", 336, 18};
constexpr DialogControl kSelectionMode{IDC_SELECTION_MODE, "", {20, 3, 83, 59}};
constexpr DialogControl kSlider{IDC_FRAME_SLIDER, "Slider1", {105, 0, 145, 17}};
constexpr DialogControl kScrollBar{IDC_FRAME_SCROLL, "", {253, 3, 17, 12}};
constexpr DialogControl kViewLabel{kNoControlId, "View", {1, 5, 16, 8}};
constexpr DialogControl kStepsLabel{kNoControlId, "Steps", {279, 4, 18, 9}};
constexpr DialogControl kSteps{IDC_STEPS, "", {299, 3, 33, 12}};

// The combo's items, in the order of the selection modes they stand for.
constexpr const char *kSelectionModeItems[] = {"View", "Objects", "Vertex", "Bones", "Camera"};

} // namespace res::dialogbar
