// The file-open dialog on QFileDialog, behind a replaceable chooser.
#include "fw/dialogs/FileDialog.h"

#include "fw/core/Messages.h"
#include "fw/dialogs/DefaultExtension.h"
#include "fw/dialogs/FileFilter.h"
#include "fw/dialogs/WaitCursor.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

namespace fw {

namespace {

// The chooser in use while no other is installed. It ignores the default extension, since
// CFileDialog::DoModal appends it to whatever a chooser answers.
class WindowFileChooser : public FileChooser {
public:
    std::string ChooseFileToOpen(const std::string &filter, const std::string &) override {
        // Widgets need a QApplication; with only a core application, or none, the answer is the
        // same as for cancel.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return std::string();
        QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Open"));
        // Qt's own dialog on every desktop: the same filters and typed-name rule everywhere,
        // and it has no read-only box to hide.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // AnyFile lets a typed name through even when no such file exists; ExistingFile would
        // refuse it.
        dialog.setFileMode(QFileDialog::AnyFile);
        QStringList nameFilters;
        for (const std::string &nameFilter : NameFiltersFor(ParseFileFilter(filter)))
            nameFilters << QString::fromStdString(nameFilter);
        // A filter string that yields no entries leaves QFileDialog's own default filter in place.
        if (!nameFilters.isEmpty())
            dialog.setNameFilters(nameFilters);
        if (dialog.exec() != QDialog::Accepted)
            return std::string();
        const QStringList files = dialog.selectedFiles();
        // encodeName gives the bytes the file system functions expect, which need not be UTF-8.
        return files.isEmpty() ? std::string() : QFile::encodeName(files.first()).toStdString();
    }
};

WindowFileChooser windowChooser;
FileChooser *currentChooser = &windowChooser;

} // namespace

FileChooser *SetFileChooser(FileChooser *chooser) {
    // The built-in chooser is reported as null, so the answer can be handed back to SetFileChooser
    // later to restore the earlier state.
    FileChooser *previous = currentChooser == &windowChooser ? nullptr : currentChooser;
    currentChooser = chooser ? chooser : &windowChooser;
    return previous;
}

CFileDialog::CFileDialog(const std::string &filter, const std::string &defaultExtension)
    : filter(filter), defaultExtension(defaultExtension) {}

int CFileDialog::DoModal() {
    WaitCursorPause pause;
    // With "md2" as the extension, "model" becomes "model.md2". An empty path stays empty, so the
    // test below still recognises a cancelled dialog.
    pathName = AppendDefaultExtension(currentChooser->ChooseFileToOpen(filter, defaultExtension), defaultExtension);
    return pathName.empty() ? kIdCancel : kIdOk;
}

} // namespace fw
