// The file-open dialog: filter string, default extension, the chosen path or none.
#pragma once

#include <string>

namespace fw {

// Asks the user for a file to open; the application's answer is a window, a test's a script.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The path chosen or typed (the default extension not yet applied); empty for cancel.
    // filter is in CFileDialog's form, defaultExtension without its dot.
    virtual std::string ChooseFileToOpen(const std::string &filter, const std::string &defaultExtension) = 0;
};

// Installs chooser (not owned); answers the previous one. Null restores the window dialog.
FileChooser *SetFileChooser(FileChooser *chooser);

// A modal open dialog with no initial name and no read-only box. The named file need not
// exist: a name that does not exist comes back like any other.
class CFileDialog {
public:
    // filter: description and pattern pairs separated by "|" and ended by "||", e.g.
    // "Quake2 models (*.md2)|*.md2|All Files (*.*)|*.*||". defaultExtension ("md2") is
    // appended to a chosen name that has no extension.
    CFileDialog(const std::string &filter, const std::string &defaultExtension);

    // kIdOk with a path chosen, kIdCancel when the user cancelled (the path is then empty).
    int DoModal();
    const std::string &GetPathName() const { return pathName; }

private:
    std::string filter;
    std::string defaultExtension;
    std::string pathName;
};

} // namespace fw
