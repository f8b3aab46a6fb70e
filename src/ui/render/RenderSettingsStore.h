// The render settings kept between sessions in the program's settings.
#pragma once

#include "ui/render/RenderSettings.h"

namespace render {

// The settings last saved; each value out of its range (or missing) is the default's.
RenderSettings LoadRenderSettings();
void SaveRenderSettings(const RenderSettings &settings);

} // namespace render
