// The user's shell registration: files written once, the desktop entry's program, the MIME type
// agreeing with the document strings, and other "*.ani" files left to their own type.
#include "app/ShellRegistration.h"
#include "CoreApplicationScope.h"
#include "fw/core/StringTable.h"
#include "res/ResourceIds.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int kShellFileCount = 4;

QByteArray FileOf(const std::vector<app::ShellFile> &files, const QString &relativePath) {
    for (const app::ShellFile &file : files)
        if (file.relativePath == relativePath)
            return file.contents;
    return QByteArray();
}

QByteArray ExecLine(const QByteArray &entry) {
    for (const QByteArray &line : entry.split('\n'))
        if (line.startsWith("Exec="))
            return line;
    return QByteArray();
}

// Field index of string 129 ("\nani\nani\n...").
std::string DocString(int index) {
    const std::string text = fw::LoadString(IDR_VORPELTYPE);
    std::size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

class ShellRegistrationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { core.Start(); }
    static void TearDownTestSuite() { core.Stop(); }
    inline static testsupport::CoreApplicationScope core;
    QTemporaryDir home;
};

struct TypeIdCase {
    const char *typeId;
    const char *mimeType;
};

class MimeTypeNames : public ::testing::TestWithParam<TypeIdCase> {};

TEST_P(MimeTypeNames, FollowTheTypeId) {
    EXPECT_EQ(app::MimeTypeForTypeId(QString::fromUtf8(GetParam().typeId)).toStdString(), GetParam().mimeType);
}

INSTANTIATE_TEST_SUITE_P(Ids, MimeTypeNames,
                         ::testing::Values(TypeIdCase{"Vorpelan.Document", "application/x-vorpelan-document"},
                                           TypeIdCase{"Plain", "application/x-plain"},
                                           TypeIdCase{"A.B.C", "application/x-a-b-c"}));

// One MIME type of the package as the shared database reads it.
struct MimeTypeEntry {
    QString comment, glob, weight, magicType, magicOffset, magicValue;
};

std::map<QString, MimeTypeEntry> ReadMimePackage(const QByteArray &package, QString *error) {
    std::map<QString, MimeTypeEntry> types;
    QXmlStreamReader xml(package);
    MimeTypeEntry *current = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type")) {
            current = &types[xml.attributes().value("type").toString()];
        } else if (!current) {
            continue;
        } else if (xml.name() == QLatin1String("comment")) {
            current->comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("glob")) {
            current->glob = xml.attributes().value("pattern").toString();
            current->weight = xml.attributes().value("weight").toString();
        } else if (xml.name() == QLatin1String("match")) {
            current->magicType = xml.attributes().value("type").toString();
            current->magicOffset = xml.attributes().value("offset").toString();
            current->magicValue = xml.attributes().value("value").toString();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return types;
}

TEST_F(ShellRegistrationTest, MimePackageAgreesWithTheDocumentStrings) {
    const QByteArray package = FileOf(app::UserShellFiles("/usr/bin/marovex"), "mime/packages/marovex.xml");
    ASSERT_FALSE(package.isEmpty());
    QString error;
    const std::map<QString, MimeTypeEntry> types = ReadMimePackage(package, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(types.size(), 2u);
    EXPECT_EQ(DocString(5), "Vorpelan.Document");
    const auto document = types.find(app::MimeTypeForTypeId(QString::fromStdString(DocString(5))));
    ASSERT_NE(document, types.end());
    EXPECT_EQ(document->second.comment.toStdString(), DocString(6));
    EXPECT_EQ(document->second.glob.toStdString(), "*" + DocString(4));
    // The shared database's weight for "*.ani": neither above it nor below it.
    EXPECT_EQ(document->second.weight, "50");
    EXPECT_TRUE(document->second.magicType.isEmpty());
}

// MD2 models: by name, and by the identifier every MD2 file starts with.
TEST_F(ShellRegistrationTest, MimePackageNamesMd2Models) {
    const std::vector<app::ShellFile> files = app::UserShellFiles("/usr/bin/marovex");
    QString error;
    const std::map<QString, MimeTypeEntry> types = ReadMimePackage(FileOf(files, "mime/packages/marovex.xml"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const auto model = types.find(QStringLiteral("model/x-md2"));
    ASSERT_NE(model, types.end());
    EXPECT_EQ(model->second.glob, "*.md2");
    EXPECT_EQ(model->second.magicType, "string");
    EXPECT_EQ(model->second.magicOffset, "0");
    EXPECT_EQ(model->second.magicValue, "IDP2");
    EXPECT_FALSE(model->second.comment.isEmpty());
    // The desktop entry offers the editor for them.
    EXPECT_TRUE(FileOf(files, "applications/marovex.desktop").contains(";model/x-md2;\n"));
}

struct ExecCase {
    const char *name;
    const char *program;
    const char *exec;
};

class DesktopEntryExec : public ::testing::TestWithParam<ExecCase> {};

TEST_P(DesktopEntryExec, StartsTheRunningProgram) {
    const std::vector<app::ShellFile> files = app::UserShellFiles(QString::fromUtf8(GetParam().program));
    ASSERT_EQ(static_cast<int>(files.size()), kShellFileCount);
    const QByteArray entry = FileOf(files, "applications/marovex.desktop");
    EXPECT_EQ(ExecLine(entry).toStdString(), GetParam().exec);
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-vorpelan-document;model/x-md2;\n"));
    EXPECT_TRUE(entry.contains("\nIcon=marovex\n"));
}

INSTANTIATE_TEST_SUITE_P(Paths, DesktopEntryExec,
                         ::testing::Values(ExecCase{"Plain", "/opt/marovex/bin/marovex",
                                                    "Exec=/opt/marovex/bin/marovex %f"},
                                           ExecCase{"Space", "/home/a b/marovex", "Exec=\"/home/a b/marovex\" %f"},
                                           ExecCase{"Dollar", "/tmp/$x/marovex", "Exec=\"/tmp/\\$x/marovex\" %f"}),
                         [](const ::testing::TestParamInfo<ExecCase> &info) { return std::string(info.param.name); });

TEST_F(ShellRegistrationTest, WritesOnceThenOnlyWhatChanged) {
    int written = -1;
    ASSERT_EQ(app::RegisterForUser(home.path(), "/usr/bin/marovex", false, &written), 1);
    EXPECT_EQ(written, kShellFileCount);
    const QDir dir(home.path());
    for (const char *path :
         {"applications/marovex.desktop", "mime/packages/marovex.xml", "icons/hicolor/48x48/apps/marovex.png",
          "icons/hicolor/48x48/mimetypes/application-x-vorpelan-document.png"})
        EXPECT_TRUE(QFile::exists(dir.filePath(path))) << path;

    ASSERT_EQ(app::RegisterForUser(home.path(), "/usr/bin/marovex", false, &written), 1);
    EXPECT_EQ(written, 0);

    // The program moved: only its desktop entry changes.
    ASSERT_EQ(app::RegisterForUser(home.path(), "/opt/marovex", false, &written), 1);
    EXPECT_EQ(written, 1);
    QFile entry(dir.filePath("applications/marovex.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(ExecLine(entry.readAll()).toStdString(), "Exec=/opt/marovex %f");
}

TEST_F(ShellRegistrationTest, AFolderThatCannotBeMadeFails) {
    // A file stands where the applications folder should go.
    QFile blocker(QDir(home.path()).filePath("applications"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    int written = -1;
    EXPECT_EQ(app::RegisterForUser(home.path(), "/usr/bin/marovex", false, &written), 0);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(app::RegisterForUser(QString(), "/usr/bin/marovex", false), 0);
}

// What a desktop built on the shared MIME database (GIO) makes of our files once we are
// registered: "*.ani" cursors stay cursors, anything else is ours; MD2 models by name or content.
TEST_F(ShellRegistrationTest, AnimatedCursorsKeepTheirTypeAndModelsGetTheirs) {
    const QString gio = QStandardPaths::findExecutable("gio");
    if (gio.isEmpty() || QStandardPaths::findExecutable("update-mime-database").isEmpty())
        GTEST_SKIP() << "no gio or update-mime-database here";
    ASSERT_EQ(app::RegisterForUser(home.path(), "/usr/bin/marovex", true), 1);
    ASSERT_TRUE(QFile::exists(QDir(home.path()).filePath("mime/mime.cache")));

    QTemporaryDir files;
    struct Sample {
        const char *name;
        QByteArray contents;
        const char *type;
    };
    const Sample samples[] = {
        {"cursor.ani", QByteArray("RIFF\x10\0\0\0ACONanih", 16), "application/x-navi-animation"},
        {"scene.ani", QByteArray("scene"), "application/x-vorpelan-document"},
        {"crate.md2", QByteArray("IDP2\x08\0\0\0", 8), "model/x-md2"},
        {"crate.bin", QByteArray("IDP2\x08\0\0\0", 8), "model/x-md2"},
    };
    for (const Sample &sample : samples) {
        const QString path = QDir(files.path()).filePath(sample.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sample.contents);
        file.close();
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", home.path());
        probe.setProcessEnvironment(environment);
        probe.start(gio, {"info", "-a", "standard::content-type", path});
        ASSERT_TRUE(probe.waitForFinished());
        EXPECT_TRUE(probe.readAllStandardOutput().contains(QByteArray("content-type: ") + sample.type)) << sample.name;
    }
}

} // namespace
