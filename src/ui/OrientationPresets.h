// The camera presets of the view orientations and the window text of each orientation.
#pragma once

#include "scene/EditContext.h"

#include <cstdint>

struct OrientationPreset {
    scene::ViewOrientation orientation;
    unsigned textId; // the view's window text
    bool setsCamera; // Custom keeps the camera it has
    Vector3 cameraPosition;
    Vector3 cameraAngles;
};

// The preset of orientation, or null for a value outside ViewOrientation.
const OrientationPreset *FindOrientationPreset(scene::ViewOrientation orientation);

// Puts the preset's camera into ctx when it has one.
void ApplyOrientationPreset(const OrientationPreset &preset, EditContext &ctx);
