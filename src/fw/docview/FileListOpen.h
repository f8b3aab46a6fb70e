// Several files opened at once (the command line, a drop): each its own document, the failures told together.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CDocument;

namespace fw {

// Opens each path with open, in order. With one path its own messages show as they come. With
// more, a file that does not open says nothing on its own: its messages are gathered, and one
// message at the end names every such file with its reason. Questions are asked as they come, and
// a file that opens shows its notes as usual. Answers the number of files opened.
int OpenFileList(const std::vector<std::string> &paths, const std::function<CDocument *(const std::string &)> &open);

} // namespace fw
