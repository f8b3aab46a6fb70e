// Choosing a file name for open and save as, behind a hook that tests can answer.
#pragma once

#include <functional>
#include <string>

namespace fw {

struct FilePromptRequest {
    bool openDialog = true; // false: a save dialog
    std::string title;      // empty: the dialog's own
    std::string filter;     // "Description|*.ext|...||"
    std::string defaultExt; // without the dot, appended to a typed name that has none
    std::string fileName;   // initial name
};

// Answers the chosen path, or empty when the user cancelled.
using FilePromptHook = std::function<std::string(const FilePromptRequest &)>;

// Installs hook (empty restores the file dialog); answers the previous one.
FilePromptHook SetFilePromptHook(FilePromptHook hook);
std::string PromptFileName(const FilePromptRequest &request);

} // namespace fw
