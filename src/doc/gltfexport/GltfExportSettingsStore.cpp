// glTF export settings under their own group of the program's settings.
#include "doc/gltfexport/GltfExportSettingsStore.h"

#include "fw/docview/SettingsStore.h"

namespace doc {

namespace {

// Keeps the two export settings in one group of the program's settings. Loading and saving share
// these key names, so changing one leaves the value saved under the old name unread and brings its
// default back.
constexpr const char *kGroup = "GltfExport";
constexpr const char *kMetresPerUnit = "MetresPerUnit";
constexpr const char *kMorphTargets = "Md2FramesAsMorphTargets";

} // namespace

GltfExportSettings LoadGltfExportSettings() {
    const std::unique_ptr<QSettings> settings = fw::OpenProgramSettings(kGroup);
    GltfExportSettings out;
    // out.metresPerUnit still holds its default here and goes in as the value to fall back on.
    out.metresPerUnit =
        fw::BoundedSetting(*settings, kMetresPerUnit, kMinMetresPerUnit, kMaxMetresPerUnit, out.metresPerUnit);
    out.md2FramesAsMorphTargets = settings->value(kMorphTargets, false).toBool();
    return out;
}

void SaveGltfExportSettings(const GltfExportSettings &settings) {
    const std::unique_ptr<QSettings> store = fw::OpenProgramSettings(kGroup);
    store->setValue(kMetresPerUnit, settings.metresPerUnit);
    store->setValue(kMorphTargets, settings.md2FramesAsMorphTargets);
}

} // namespace doc
