// Where the program's settings live: one opening for the recent files and every other group.
#include "fw/docview/SettingsStore.h"

#include "fw/docview/WinApp.h"

namespace fw {

std::unique_ptr<QSettings> OpenSettings(const std::string &registryKey, const std::string &appName, const char *group) {
    auto settings = std::make_unique<QSettings>(QString::fromStdString(registryKey.empty() ? appName : registryKey),
                                                QString::fromStdString(appName));
    settings->beginGroup(QString::fromUtf8(group));
    return settings;
}

std::unique_ptr<QSettings> OpenProgramSettings(const char *group, const std::string &nameWithoutApp) {
    const CWinApp *app = GetApp();
    const std::string appName = app && !app->GetAppName().empty() ? app->GetAppName() : nameWithoutApp;
    return OpenSettings(app ? app->GetRegistryKey() : std::string(), appName, group);
}

} // namespace fw
