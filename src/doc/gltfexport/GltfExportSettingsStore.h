// The glTF export settings kept between sessions in the program's settings.
#pragma once

#include "export/GltfExportSettings.h"

namespace doc {

// The settings last saved; the defaults (32 units to the metre) when none were, or when the
// saved size is not a number within the range the settings accept.
GltfExportSettings LoadGltfExportSettings();
void SaveGltfExportSettings(const GltfExportSettings &settings);

} // namespace doc
