// Runs the built program as a user or a script would, without a display unless one is given.
#pragma once

#include "OwnSettingsFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

namespace testsupport {

struct FinishedProgram {
    int exitCode = -1;
    bool crashed = true; // also when it did not end within the minute
    std::string standardOutput;
    std::string standardError;
};

// program with arguments; no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM reaches it, only display
// as DISPLAY when it is not empty. It keeps its settings in this test program's own folder, neither the
// user's nor another test's. Needs a core application object (QProcess does).
inline FinishedProgram RunProgram(const QString &program, const QStringList &arguments,
                                  const QString &display = QString()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromUtf8(name));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), UseOwnSettingsFolder());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    FinishedProgram finished;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return finished;
    }
    finished.crashed = process.exitStatus() != QProcess::NormalExit;
    finished.exitCode = process.exitCode();
    finished.standardOutput = process.readAllStandardOutput().toStdString();
    finished.standardError = process.readAllStandardError().toStdString();
    return finished;
}

} // namespace testsupport
