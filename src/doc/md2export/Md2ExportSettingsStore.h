// The MD2 export settings kept between sessions in the program's settings.
#pragma once

#include "export/Md2ExportSettings.h"

namespace doc {

// The settings last saved; the defaults (a box per frame, skin names relative to the model,
// no player template) when none were.
Md2ExportSettings LoadMd2ExportSettings();
void SaveMd2ExportSettings(const Md2ExportSettings &settings);

} // namespace doc
