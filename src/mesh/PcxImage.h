// Decoder for 8-bit, one-plane, run-length PCX images with a 256-colour palette.
#pragma once

#include "fw/core/Object.h"
#include "mesh/PaletteImage.h"

class CPcxImage : public CObject, public virtual CPaletteImage {
public:
    CPcxImage() = default;

    std::int32_t Decode(const std::uint8_t *data, std::uint32_t size) override;
};
