// The file-open dialog: answers from a script and from the real dialog window.
#include "fw/dialogs/FileDialog.h"
#include "fw/core/Messages.h"
#include "fw/dialogs/WaitCursor.h"

#include "FileChooserRecorder.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Labels and patterns alternate between the bars, and a double bar ends the list. This makes two
// filters.
const char kModelFilter[] = "Quake2 models (*.md2)|*.md2|All Files (*.*)|*.*||";
const char kModelExtension[] = "md2";

// The starting values are the opposite of what the tests expect, so a field that was never
// recorded makes its check fail instead of passing by luck.
struct SeenDialog {
    bool found = false;
    QStringList nameFilters;
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptSave;
    bool cursorOverridden = true;
};

// Once the dialog's modal loop runs: records it, then goes to folder, types name and accepts,
// or cancels when name is empty.
void AnswerWindow(SeenDialog &seen, const QString &folder, const QString &name) {
    // The timer has to be set before DoModal, which blocks; it fires once the dialog's own event
    // loop runs. seen is held by reference and must outlive the dialog, while folder and name are
    // copied because this function has returned by then.
    QTimer::singleShot(0, [&seen, folder, name] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.found = true;
        seen.nameFilters = dialog->nameFilters();
        seen.fileMode = dialog->fileMode();
        seen.acceptMode = dialog->acceptMode();
        seen.cursorOverridden = QGuiApplication::overrideCursor() != nullptr;
        // fileNameEdit is the object name inside Qt's own dialog, so a native system dialog would
        // not have it. If it is not found, the dialog is rejected, which ends the modal loop
        // instead of leaving the test waiting.
        auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name.isEmpty() || !nameEdit) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        nameEdit->setText(name);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void scriptedAnswer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("path");
        QTest::newRow("bare name gets the extension") << "knight" << int(fw::kIdOk) << "knight.md2";
        QTest::newRow("bare path gets the extension") << "/tmp/v1.2/knight" << int(fw::kIdOk) << "/tmp/v1.2/knight.md2";
        QTest::newRow("own extension kept") << "/tmp/knight.MD2" << int(fw::kIdOk) << "/tmp/knight.MD2";
        QTest::newRow("cancel") << "" << int(fw::kIdCancel) << "";
    }
    // The recorder stands in for the window and gives back the scripted name; an empty one counts
    // as Cancel. The extension is added after the answer, so the request still carries the filter
    // and the extension exactly as they were passed in.
    void scriptedAnswer() {
        QFETCH(QString, typed);
        QFETCH(int, result);
        QFETCH(QString, path);
        testsupport::FileChooserRecorder chooser({typed.toStdString()});
        fw::CFileDialog dialog(kModelFilter, kModelExtension);
        QCOMPARE(dialog.DoModal(), result);
        QCOMPARE(QString::fromStdString(dialog.GetPathName()), path);
        QCOMPARE(chooser.requests.size(), std::size_t(1));
        QCOMPARE(chooser.requests[0].filter, std::string(kModelFilter));
        QCOMPARE(chooser.requests[0].defaultExtension, std::string(kModelExtension));
    }

    void windowAnswer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        // Only the file name is listed, because the folder is a new temporary one on each run.
        QTest::addColumn<QString>("fileName");
        QTest::newRow("bare name gets the extension") << "knight" << int(fw::kIdOk) << "knight.md2";
        QTest::newRow("own extension kept") << "knight.MD2" << int(fw::kIdOk) << "knight.MD2";
        QTest::newRow("cancel") << "" << int(fw::kIdCancel) << "";
    }
    void windowAnswer() {
        QFETCH(QString, typed);
        QFETCH(int, result);
        QFETCH(QString, fileName);
        // An empty folder: the named file does not exist, which the dialog accepts.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        SeenDialog seen;
        AnswerWindow(seen, folder.path(), typed);
        fw::CFileDialog dialog(kModelFilter, kModelExtension);
        const int answered = dialog.DoModal();

        QVERIFY(seen.found);
        // The pattern *.* reaches Qt as a plain *, which also matches names without a dot.
        QCOMPARE(seen.nameFilters, QStringList({"Quake2 models (*.md2)", "All Files (*)"}));
        // AnyFile is the mode that lets a name through when no such file exists.
        QCOMPARE(seen.fileMode, QFileDialog::AnyFile);
        QCOMPARE(seen.acceptMode, QFileDialog::AcceptOpen);
        QCOMPARE(answered, result);
        const QFileInfo chosen(QString::fromStdString(dialog.GetPathName()));
        if (fileName.isEmpty()) {
            QVERIFY(dialog.GetPathName().empty());
        } else {
            QCOMPARE(chosen.fileName(), fileName);
            // Canonical paths make the comparison hold when the temporary folder is reached
            // through a symbolic link. They are taken of the folders, since canonicalPath gives an
            // empty string for something that does not exist, as the chosen file does not.
            QCOMPARE(QDir(chosen.absolutePath()).canonicalPath(), QDir(folder.path()).canonicalPath());
        }
    }

    // The wait cursor is an application-wide override, so the dialog has to lift it while it is
    // open and put it back afterwards. The state during the dialog comes from seen, the state
    // after it from the application.
    void dialogShowsNormalCursorAndWaitCursorReturns() {
        fw::CWaitCursor wait;
        SeenDialog seen;
        // The empty name makes the answer a Cancel, so the folder is not used.
        AnswerWindow(seen, QString(), QString());
        fw::CFileDialog dialog(kModelFilter, kModelExtension);
        QCOMPARE(dialog.DoModal(), int(fw::kIdCancel));
        QVERIFY(seen.found);
        QVERIFY(!seen.cursorOverridden);
        // Checked before the next line dereferences it, as overrideCursor() is null when no
        // override is set.
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
