// Filter strings of the file dialogs ("Text|*.txt|All Files (*.*)|*.*||") as lists of name filters.
#pragma once

#include <string>
#include <vector>

namespace fw {

struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

// Description and pattern pairs separated by "|"; an empty field (the closing "||") ends the
// list, and so does a description without a pattern. Several patterns are separated by ";".
std::vector<FileFilter> ParseFileFilter(const std::string &filter);

// One name filter per entry in the dialog's "Description (pattern pattern)" form. The patterns
// shown are the ones that match, and "*.*" becomes "*": here a name needs no dot to be a file.
std::vector<std::string> NameFiltersFor(const std::vector<FileFilter> &filters);

} // namespace fw
