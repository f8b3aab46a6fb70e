// User registration: files from the program's resources, written only when they changed.
#include "app/ShellRegistration.h"

#include "fw/core/FileWriter.h"
#include "ui/ProgramResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace app {

namespace {

constexpr const char *kDesktopFile = "applications/marovex.desktop";
constexpr const char *kMimePackageFile = "mime/packages/marovex.xml";
constexpr const char *kAppIconFile = "icons/hicolor/48x48/apps/marovex.png";
constexpr const char *kMimeIconFile = "icons/hicolor/48x48/mimetypes/application-x-vorpelan-document.png";
constexpr const char *kExecKey = "Exec=";
// The file placeholder of the desktop entry: one file per start.
constexpr const char *kExecFileCode = " %f";

QByteArray ReadResource(const char *path) {
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program path as one argument of a desktop entry's Exec line (quoted when it needs it).
QByteArray ExecArgument(const QString &path) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (QChar c : path)
        needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes)
        return path.toUtf8();
    QString quoted;
    for (QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return "\"" + quoted.toUtf8() + "\"";
}

// The installed entry starts "marovex" from the search path; the user's starts this program.
QByteArray WithProgram(const QByteArray &entry, const QString &programPath) {
    QList<QByteArray> lines = entry.split('\n');
    for (QByteArray &line : lines)
        if (line.startsWith(kExecKey))
            line = kExecKey + ExecArgument(programPath) + kExecFileCode;
    return lines.join('\n');
}

bool SameContents(const QString &path, const QByteArray &contents) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == contents;
}

bool Write(const QString &path, const QByteArray &contents) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return fw::WriteWholeFile(path.toStdString(), contents.constData(), static_cast<std::size_t>(contents.size())).Ok();
}

// A missing tool is no failure: the files are in place and the next cache rebuild finds them.
void RunIfPresent(const QString &tool, const QString &folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    // Their notes (the folder is not on the search path in tests, for one) are not the user's.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {folder});
    process.waitForFinished();
}

} // namespace

QString MimeTypeForTypeId(const QString &typeId) {
    QString subtype = typeId.toLower();
    subtype.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QStringLiteral("application/x-") + subtype;
}

std::vector<ShellFile> UserShellFiles(const QString &programPath) {
    ui::LoadProgramResources();
    const QByteArray entry = ReadResource(ui::kDesktopEntryPath);
    const QByteArray mimePackage = ReadResource(ui::kMimePackagePath);
    const QByteArray appIcon = ReadResource(ui::kMainIconPath);
    const QByteArray documentIcon = ReadResource(ui::kDocumentIconPath);
    if (entry.isEmpty() || mimePackage.isEmpty() || appIcon.isEmpty() || documentIcon.isEmpty())
        return {};
    return {
        {QString::fromUtf8(kDesktopFile), WithProgram(entry, programPath)},
        {QString::fromUtf8(kMimePackageFile), mimePackage},
        {QString::fromUtf8(kAppIconFile), appIcon},
        {QString::fromUtf8(kMimeIconFile), documentIcon},
    };
}

std::int32_t RegisterForUser(const QString &dataHome, const QString &programPath, bool updateCaches, int *written) {
    if (written)
        *written = 0;
    const std::vector<ShellFile> files = UserShellFiles(programPath);
    if (files.empty() || dataHome.isEmpty())
        return 0;
    const QDir home(dataHome);
    int count = 0;
    for (const ShellFile &file : files) {
        const QString path = home.filePath(file.relativePath);
        if (SameContents(path, file.contents))
            continue;
        if (!Write(path, file.contents))
            return 0;
        ++count;
        if (written)
            *written = count;
    }
    if (count > 0 && updateCaches) {
        RunIfPresent(QStringLiteral("update-mime-database"), home.filePath(QStringLiteral("mime")));
        RunIfPresent(QStringLiteral("update-desktop-database"), home.filePath(QStringLiteral("applications")));
    }
    return 1;
}

bool SystemEntryStarts(const QStringList &systemDataDirs, const QString &programPath) {
    const QString program = QFileInfo(programPath).canonicalFilePath();
    if (program.isEmpty())
        return false;
    for (const QString &folder : systemDataDirs) {
        QFile entry(QDir(folder).filePath(QString::fromUtf8(kDesktopFile)));
        if (!entry.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : entry.readAll().split('\n')) {
            if (!line.startsWith(kExecKey))
                continue;
            // The installed entry's command is one plain word or path, without quotes.
            const QString command = QString::fromUtf8(line.mid(int(qstrlen(kExecKey)))).section(QLatin1Char(' '), 0, 0);
            const QString found =
                command.contains(QLatin1Char('/')) ? command : QStandardPaths::findExecutable(command);
            if (!found.isEmpty() && QFileInfo(found).canonicalFilePath() == program)
                return true;
        }
    }
    return false;
}

} // namespace app
