// Whole-file load for palette images; decoding is the format's.
#include "mesh/PaletteImage.h"

#include "fw/core/FileIO.h"
#include "mesh/ImageResult.h"

CPaletteImage::CPaletteImage() : width(0), height(0), bitsPerPixel(0) {}

CPaletteImage::~CPaletteImage() = default;

void CPaletteImage::ReleaseBlocks() {
    pixels.reset();
    palette.reset();
}

bool CPaletteImage::WithinSizeLimits() const {
    if (maxSide > kAnySide && (width > maxSide || height > maxSide))
        return false;
    return static_cast<std::int64_t>(width) * height <= maxPixels;
}

std::int32_t CPaletteImage::Load(const std::string &path) {
    fw::FileBytes file;
    switch (fw::ReadWholeFile(path, file)) {
    case fw::FileReadResult::Ok:
        break;
    case fw::FileReadResult::OpenFailed:
        return E_ACCESSDENIED;
    case fw::FileReadResult::OutOfMemory:
        return E_OUTOFMEMORY;
    case fw::FileReadResult::ReadFailed:
        return E_FAIL;
    }
    // Images above 4 GiB cannot be described by a 32-bit size.
    if (file.size() > UINT32_MAX)
        return E_OUTOFMEMORY;
    // An empty file is a real, if useless, block: the decoder refuses it as too short.
    static const std::uint8_t kEmpty = 0;
    const std::uint8_t *block = file.empty() ? &kEmpty : file.data();
    return Decode(block, static_cast<std::uint32_t>(file.size()));
}
