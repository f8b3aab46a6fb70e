// File-name prompts: the installed hook, else the open dialog or a save dialog with the same rules.
#include "fw/docview/FilePrompt.h"

#include "fw/core/Messages.h"
#include "fw/dialogs/DefaultExtension.h"
#include "fw/dialogs/FileDialog.h"
#include "fw/dialogs/FileFilter.h"
#include "fw/dialogs/WaitCursor.h"

#include <QFileDialog>
#include <QStringList>

namespace fw {

namespace {

// Answers a file-name request with a path, or with an empty string when the user gives up.
// PromptFileName tries the installed hook first, for opening and saving alike; without one, a save
// request goes to SaveDialog and an open request to CFileDialog. The hook is one variable shared
// by the whole process, so whoever replaces it for a while must put back the one SetFilePromptHook
// answered.
FilePromptHook currentHook;

std::string SaveDialog(const FilePromptRequest &request) {
    QStringList filters;
    for (const std::string &filter : NameFiltersFor(ParseFileFilter(request.filter)))
        filters << QString::fromStdString(filter);
    QFileDialog dialog(nullptr, QString::fromStdString(request.title), QString(), filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, as saving a new file needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(QString::fromStdString(request.fileName));
    WaitCursorPause pause;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
    return AppendDefaultExtension(dialog.selectedFiles().front().toStdString(), request.defaultExt);
}

} // namespace

FilePromptHook SetFilePromptHook(FilePromptHook hook) {
    FilePromptHook previous = std::move(currentHook);
    currentHook = std::move(hook);
    return previous;
}

std::string PromptFileName(const FilePromptRequest &request) {
    if (currentHook)
        return currentHook(request);
    if (!request.openDialog)
        return SaveDialog(request);
    CFileDialog dialog(request.filter, request.defaultExt);
    return dialog.DoModal() == kIdOk ? dialog.GetPathName() : std::string();
}

} // namespace fw
