// The size of an object's skin as its PCX file gives it, with or without a window.
#pragma once

#include <cstdint>

class CModel;

// The model's own size once its skin is loaded, else read from the file (an export without a
// window loads no skin); the model's placeholder size when the file cannot be read.
void ExportSkinSize(const CModel &object, std::int32_t &width, std::int32_t &height);
