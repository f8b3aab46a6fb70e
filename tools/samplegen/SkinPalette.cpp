// Ramps from a quarter of the base colour up to it, then part of the way to white.
#include "samplegen/SkinPalette.h"

#include <algorithm>

namespace {

// Computes the 256 palette entries from sixteen base colours, and the index at which a given ramp
// and shade is found. BuildSkinPalette and PaletteIndex must keep the same ramp x 16 + shade
// formula, or painted pixels would show other colours. The colour table is read by ramp number, so
// its order is tied to the enum.
struct Rgb {
    std::int32_t red, green, blue;
};

// In the order of SkinRamp; Gray is a plain black-to-white ramp.
constexpr Rgb kRampColours[kShadesPerRamp] = {{255, 255, 255}, {50, 90, 190},  {70, 75, 95},  {230, 180, 140},
                                              {100, 60, 30},   {90, 55, 30},   {190, 60, 60}, {235, 235, 230},
                                              {220, 180, 60},  {170, 120, 70}, {110, 70, 40}, {150, 150, 160},
                                              {60, 40, 30},    {40, 40, 60},   {60, 150, 70}, {200, 40, 40}};

constexpr std::int32_t kDarkestPercent = 25;
constexpr std::int32_t kTowardsWhiteSteps = 8; // shade 15 is five eighths of the way to white

// Divisions truncate. Base 190 gives 47 at shade 0, 117 at shade 5 (62 percent), 190 at shade 10
// and 230 at shade 15. The gray ramp ignores its base, so its shade 10 is 170.
std::uint8_t Channel(std::int32_t base, std::int32_t shade, bool gray) {
    std::int32_t value = 0;
    if (gray)
        value = 255 * shade / (kShadesPerRamp - 1);
    else if (shade <= kBaseShade)
        value = base * (kDarkestPercent + (100 - kDarkestPercent) * shade / kBaseShade) / 100;
    else
        value = base + (255 - base) * (shade - kBaseShade) / kTowardsWhiteSteps;
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

} // namespace

std::uint8_t PaletteIndex(SkinRamp ramp, std::int32_t shade) {
    const std::int32_t clamped = std::clamp(shade, 0, kShadesPerRamp - 1);
    // The highest result is 15 x 16 + 15 = 255, which just fits the byte.
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(ramp) * kShadesPerRamp + clamped);
}

std::array<std::uint8_t, pcx::kPaletteSize> BuildSkinPalette() {
    std::array<std::uint8_t, pcx::kPaletteSize> palette{};
    for (std::int32_t ramp = 0; ramp < kShadesPerRamp; ++ramp) {
        const Rgb colour = kRampColours[ramp];
        const bool gray = ramp == static_cast<std::int32_t>(SkinRamp::Gray);
        for (std::int32_t shade = 0; shade < kShadesPerRamp; ++shade) {
            // Three bytes per entry: ramp 2, shade 10 is entry 42, at bytes 126 to 128.
            const std::size_t entry = static_cast<std::size_t>(ramp * kShadesPerRamp + shade) * 3;
            palette[entry] = Channel(colour.red, shade, gray);
            palette[entry + 1] = Channel(colour.green, shade, gray);
            palette[entry + 2] = Channel(colour.blue, shade, gray);
        }
    }
    return palette;
}
