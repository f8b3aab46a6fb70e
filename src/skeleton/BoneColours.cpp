// Bone colours from evenly spread hues at full saturation.
#include "skeleton/BoneColours.h"

#include <cmath>

namespace {

constexpr double kGoldenAngleDegrees = 137.50776405003785;
constexpr double kValue = 0.95;
constexpr double kSaturation = 0.85;

} // namespace

Vector3 BoneColour(std::int32_t place) {
    if (place < 0)
        return kUnweightedVertexColour;
    const double hue = std::fmod(place * kGoldenAngleDegrees, 360.0) / 60.0;
    const int sector = static_cast<int>(hue) % 6;
    const double f = hue - std::floor(hue);
    const double p = kValue * (1.0 - kSaturation);
    const double q = kValue * (1.0 - kSaturation * f);
    const double t = kValue * (1.0 - kSaturation * (1.0 - f));
    const double rgb[6][3] = {{kValue, t, p}, {q, kValue, p}, {p, kValue, t},
                              {p, q, kValue}, {t, p, kValue}, {kValue, p, q}};
    return {static_cast<float>(rgb[sector][0]), static_cast<float>(rgb[sector][1]), static_cast<float>(rgb[sector][2])};
}
