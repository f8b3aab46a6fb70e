// Camera placements for Left, Right, Top, Bottom, Front and Back; Custom is wherever the user dragged it.
#include "ui/OrientationPresets.h"

#include "res/ResourceIds.h"

namespace {

// The eye sits this far from the world origin in every preset.
constexpr float kPresetDistance = 80.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kQuarterTurn = 90.0f;

const OrientationPreset presets[] = {
    {scene::ViewOrientation::Left, IDS_VIEW_LEFT, true, {0, 0, -kPresetDistance}, {0, 0, 0}},
    {scene::ViewOrientation::Right, IDS_VIEW_RIGHT, true, {0, 0, kPresetDistance}, {0, kHalfTurn, 0}},
    {scene::ViewOrientation::Top, IDS_VIEW_TOP, true, {0, -kPresetDistance, 0}, {-kQuarterTurn, 0, 0}},
    {scene::ViewOrientation::Bottom, IDS_VIEW_BOTTOM, true, {0, kPresetDistance, 0}, {kQuarterTurn, 0, 0}},
    {scene::ViewOrientation::Custom, IDS_VIEW_CUSTOM, false, {0, 0, 0}, {0, 0, 0}},
    // From scene -y and +y, z up, turned a quarter from Left about the vertical.
    {scene::ViewOrientation::Front, IDS_VIEW_FRONT, true, {-kPresetDistance, 0, 0}, {0, kQuarterTurn, 0}},
    {scene::ViewOrientation::Back, IDS_VIEW_BACK, true, {kPresetDistance, 0, 0}, {0, -kQuarterTurn, 0}},
};

} // namespace

const OrientationPreset *FindOrientationPreset(scene::ViewOrientation orientation) {
    for (const OrientationPreset &preset : presets)
        if (preset.orientation == orientation)
            return &preset;
    return nullptr;
}

void ApplyOrientationPreset(const OrientationPreset &preset, EditContext &ctx) {
    if (!preset.setsCamera)
        return;
    ctx.cameraPosition = preset.cameraPosition;
    ctx.cameraAngles = preset.cameraAngles;
}
