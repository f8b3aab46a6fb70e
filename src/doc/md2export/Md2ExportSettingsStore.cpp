// Export settings under their own group of the program's settings.
#include "doc/md2export/Md2ExportSettingsStore.h"

#include "fw/docview/SettingsStore.h"

namespace doc {

namespace {

// Keeps the export settings as four flags and a player name in one group of the program's
// settings. Loading and saving share these keys, so renaming one makes values saved under the old
// key read as the default. The skin path is neither stored nor loaded.
constexpr const char *kGroup = "Md2Export";
constexpr const char *kOneBox = "OneBoxForAllFrames";
constexpr const char *kPlayerSkinName = "PlayerSkinName";
constexpr const char *kPlayerName = "PlayerName";
constexpr const char *kPlayerTemplate = "PlayerFrameNames";
constexpr const char *kWriteSkin = "WriteSkinBesideModel";

} // namespace

Md2ExportSettings LoadMd2ExportSettings() {
    const std::unique_ptr<QSettings> settings = fw::OpenProgramSettings(kGroup);
    Md2ExportSettings out;
    // A missing key reads as false, which selects a box per frame.
    out.box = settings->value(kOneBox, false).toBool() ? Md2BoxMode::OneForAll : Md2BoxMode::PerFrame;
    out.skinName = settings->value(kPlayerSkinName, false).toBool() ? Md2SkinNameStyle::PlayerFolder
                                                                    : Md2SkinNameStyle::GameFolder;
    out.playerName = settings->value(kPlayerName, QString()).toString().toStdString();
    out.playerTemplate = settings->value(kPlayerTemplate, false).toBool();
    out.writeSkin = settings->value(kWriteSkin, false).toBool();
    return out;
}

void SaveMd2ExportSettings(const Md2ExportSettings &settings) {
    const std::unique_ptr<QSettings> store = fw::OpenProgramSettings(kGroup);
    // The two-way choice is stored as a flag: OneForAll is saved as true and loads as OneForAll
    // again. QSettings writes pending changes at the latest when store is destroyed.
    store->setValue(kOneBox, settings.box == Md2BoxMode::OneForAll);
    store->setValue(kPlayerSkinName, settings.skinName == Md2SkinNameStyle::PlayerFolder);
    store->setValue(kPlayerName, QString::fromStdString(settings.playerName));
    store->setValue(kPlayerTemplate, settings.playerTemplate);
    store->setValue(kWriteSkin, settings.writeSkin);
}

} // namespace doc
