// Where the program's settings live: one opening for the recent files and every other group.
#pragma once

#include <QSettings>

#include <memory>
#include <string>

namespace fw {

// The settings of appName under the organisation registryKey (appName when there is no key),
// opened at group.
std::unique_ptr<QSettings> OpenSettings(const std::string &registryKey, const std::string &appName, const char *group);

// The same for the application object's key and name; nameWithoutApp stands in for the name
// when there is no application object yet (or it has no name).
std::unique_ptr<QSettings> OpenProgramSettings(const char *group, const std::string &nameWithoutApp);
// The same with the name an application object takes by default standing in (the command line
// reads and writes the editor's settings before it has one).
std::unique_ptr<QSettings> OpenProgramSettings(const char *group);

// The number kept under key when it is one from low to high; else (missing, not a number, out of
// range) fallback.
int BoundedSetting(const QSettings &settings, const char *key, int low, int high, int fallback);
double BoundedSetting(const QSettings &settings, const char *key, double low, double high, double fallback);

} // namespace fw
