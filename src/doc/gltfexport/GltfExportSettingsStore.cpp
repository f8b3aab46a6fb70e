// glTF export settings under their own group of the program's settings.
#include "doc/gltfexport/GltfExportSettingsStore.h"

#include "fw/docview/SettingsStore.h"

namespace doc {

namespace {

constexpr const char *kGroup = "GltfExport";
constexpr const char *kMetresPerUnit = "MetresPerUnit";
constexpr const char *kMorphTargets = "Md2FramesAsMorphTargets";
// Without an application object (the command line before it has one) the program's own name.
constexpr const char *kProgramName = "Marovex";

} // namespace

GltfExportSettings LoadGltfExportSettings() {
    const std::unique_ptr<QSettings> settings = fw::OpenProgramSettings(kGroup, kProgramName);
    GltfExportSettings out;
    bool number = false;
    const double metres = settings->value(kMetresPerUnit, out.metresPerUnit).toDouble(&number);
    if (number && metres >= kMinMetresPerUnit && metres <= kMaxMetresPerUnit)
        out.metresPerUnit = metres;
    out.md2FramesAsMorphTargets = settings->value(kMorphTargets, false).toBool();
    return out;
}

void SaveGltfExportSettings(const GltfExportSettings &settings) {
    const std::unique_ptr<QSettings> store = fw::OpenProgramSettings(kGroup, kProgramName);
    store->setValue(kMetresPerUnit, settings.metresPerUnit);
    store->setValue(kMorphTargets, settings.md2FramesAsMorphTargets);
}

} // namespace doc
