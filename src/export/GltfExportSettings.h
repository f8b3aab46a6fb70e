// How a glTF export is made: the size of a scene unit in metres, and a model's MD2 frames.
#pragma once

struct GltfExportSettings {
    // Quake's convention: 32 units to the metre, so that a player model stands about 1.8 m tall.
    static constexpr double kDefaultMetresPerUnit = 1.0 / 32.0;
    double metresPerUnit = kDefaultMetresPerUnit;
    // A model's MD2 frames as morph targets, the frame it shows keyed by their weights; else the
    // frame shown alone.
    bool md2FramesAsMorphTargets = false;
};

// The range the settings accept: a millimetre to a kilometre per unit.
constexpr double kMinMetresPerUnit = 0.001;
constexpr double kMaxMetresPerUnit = 1000.0;
