// Appends a dialog's default extension to a file name that has none.
#include "fw/dialogs/DefaultExtension.h"

namespace fw {

std::string AppendDefaultExtension(const std::string &path, const std::string &defaultExtension) {
    std::string extension = defaultExtension;
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    if (path.empty() || extension.empty())
        return path;

    const std::string::size_type slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return path;
    if (name.find('.', 1) != std::string::npos)
        return path;
    return path + "." + extension;
}

} // namespace fw
