// Builds 8-bit PCX file images: header fields, run-length data and the trailing palette area.
#pragma once

#include "ByteWriter.h"

#include <cstdint>
#include <vector>

struct PcxDescription {
    std::uint8_t manufacturer = 10;
    std::uint8_t version = 5;
    std::uint8_t bitsPerPixel = 8;
    std::int16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    std::uint8_t planes = 1;
    std::int16_t bytesPerLine = 1;
    std::vector<std::uint8_t> data; // run-length lines
    std::uint8_t paletteMarker = 12;
    std::vector<std::uint8_t> palette = DefaultPalette();

    // Entry i is (i, 255 - i, i / 2).
    static std::vector<std::uint8_t> DefaultPalette() {
        std::vector<std::uint8_t> p;
        for (int i = 0; i < 256; ++i) {
            p.push_back(static_cast<std::uint8_t>(i));
            p.push_back(static_cast<std::uint8_t>(255 - i));
            p.push_back(static_cast<std::uint8_t>(i / 2));
        }
        return p;
    }

    // A width x height image whose lines are exactly width bytes long.
    static PcxDescription Sized(int width, int height) {
        PcxDescription d;
        d.xmax = static_cast<std::int16_t>(width - 1);
        d.ymax = static_cast<std::int16_t>(height - 1);
        d.bytesPerLine = static_cast<std::int16_t>(width);
        return d;
    }

    std::vector<std::uint8_t> Build() const {
        ByteWriter w;
        w.U8(manufacturer);
        w.U8(version);
        w.U8(1); // run-length encoding
        w.U8(bitsPerPixel);
        w.I16(xmin);
        w.I16(ymin);
        w.I16(xmax);
        w.I16(ymax);
        w.Fill(65 - w.bytes.size(), 0);
        w.U8(planes);
        w.I16(bytesPerLine);
        w.Fill(128 - w.bytes.size(), 0);
        w.bytes.insert(w.bytes.end(), data.begin(), data.end());
        w.U8(paletteMarker);
        w.bytes.insert(w.bytes.end(), palette.begin(), palette.end());
        return w.bytes;
    }
};
