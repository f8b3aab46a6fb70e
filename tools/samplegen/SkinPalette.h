// The skins' palette: sixteen colour ramps of sixteen shades, entry = ramp x 16 + shade.
#pragma once

#include "samplegen/PcxLayout.h"

#include <array>
#include <cstdint>

enum class SkinRamp : std::int32_t {
    Gray,
    Shirt,
    Trousers,
    Skin,
    Hair,
    Belt,
    Lips,
    EyeWhite,
    Gold,
    Wood,
    DarkWood,
    Metal,
    Boots,
    Pupil,
    Grass,
    Red
};

constexpr std::int32_t kShadesPerRamp = 16;
// The shade that shows a ramp's own colour; darker below, towards white above.
constexpr std::int32_t kBaseShade = 10;

// The shade is clamped into the ramp.
std::uint8_t PaletteIndex(SkinRamp ramp, std::int32_t shade);
std::array<std::uint8_t, pcx::kPaletteSize> BuildSkinPalette();
