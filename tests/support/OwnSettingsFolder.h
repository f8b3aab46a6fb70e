// Gives each test program a settings folder of its own, so tests run side by side never see each other's settings.
#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testsupport {

// ctest runs every test case as its own process, many at once; with one shared test-mode settings file a
// case clearing or resetting the settings changed them under another case half way through. Call this
// before the process opens its first settings; later calls keep the same folder. Returns the folder.
inline QString UseOwnSettingsFolder() {
    QStandardPaths::setTestModeEnabled(true);
    static QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("No temporary folder for the test's settings: %s", qPrintable(folder.errorString()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    return folder.path();
}

} // namespace testsupport
