// Where the program's settings live: one opening for the recent files and every other group.
#include "fw/docview/SettingsStore.h"

#include "fw/core/StringTable.h"
#include "fw/docview/WinApp.h"
#include "res/ResourceIds.h"

namespace fw {

std::unique_ptr<QSettings> OpenSettings(const std::string &registryKey, const std::string &appName, const char *group) {
    // QSettings takes the organisation first and the application second, so with an empty key
    // appName serves as both: key "" and name "Pad" open Pad under Pad.
    auto settings = std::make_unique<QSettings>(QString::fromStdString(registryKey.empty() ? appName : registryKey),
                                                QString::fromStdString(appName));
    // The group stays open for the life of the returned object, so callers use bare keys and call
    // no endGroup.
    settings->beginGroup(QString::fromUtf8(group));
    return settings;
}

std::unique_ptr<QSettings> OpenProgramSettings(const char *group, const std::string &nameWithoutApp) {
    const CWinApp *app = GetApp();
    // An application object with an empty name still supplies its registry key below; only the
    // name is replaced.
    const std::string appName = app && !app->GetAppName().empty() ? app->GetAppName() : nameWithoutApp;
    return OpenSettings(app ? app->GetRegistryKey() : std::string(), appName, group);
}

std::unique_ptr<QSettings> OpenProgramSettings(const char *group) {
    return OpenProgramSettings(group, fw::LoadString(IDS_APP_TITLE));
}

int BoundedSetting(const QSettings &settings, const char *key, int low, int high, int fallback) {
    bool number = false;
    const int value = settings.value(key, fallback).toInt(&number);
    // The fallback is returned as it stands, even when it lies outside low to high; with 1 to 10,
    // a stored 11 or "abc" gives it.
    return number && value >= low && value <= high ? value : fallback;
}

double BoundedSetting(const QSettings &settings, const char *key, double low, double high, double fallback) {
    bool number = false;
    const double value = settings.value(key, fallback).toDouble(&number);
    // A NaN fails both comparisons.
    return number && value >= low && value <= high ? value : fallback;
}

} // namespace fw
