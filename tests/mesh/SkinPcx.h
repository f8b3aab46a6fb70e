// PCX skins of a given size whose rows are filled with chosen palette indices.
#pragma once

#include "PcxBuilder.h"

#include <algorithm>
#include <functional>

// Each row y is rowIndex(y) all along, encoded in runs of up to 63 pixels.
inline PcxDescription SkinPcx(int width, int height, const std::function<std::uint8_t(int)> &rowIndex) {
    PcxDescription d = PcxDescription::Sized(width, height);
    for (int y = 0; y < height; ++y) {
        for (int left = width; left > 0;) {
            const int run = std::min(left, 63);
            d.data.push_back(static_cast<std::uint8_t>(0xC0 | run));
            d.data.push_back(rowIndex(y));
            left -= run;
        }
    }
    return d;
}

inline PcxDescription SolidSkinPcx(int width, int height, std::uint8_t index) {
    return SkinPcx(width, height, [index](int) { return index; });
}
