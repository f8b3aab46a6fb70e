// The file dialogs' rule for a typed name without an extension.
#pragma once

#include <string>

namespace fw {

// path with "." and defaultExtension appended when its file name has no extension; unchanged
// when it has one, when it is empty (a cancelled dialog) or names a folder. A leading dot marks
// a hidden file, not an extension; a trailing dot ("name.") keeps the name as typed.
std::string AppendDefaultExtension(const std::string &path, const std::string &defaultExtension);

} // namespace fw
