// Command-line parsing: switches start with "-", or "/" when the word is no path.
#include "fw/docview/CommandLineInfo.h"

#include <cctype>
#include <sys/stat.h>

namespace {

// Arguments are sorted one by one into switches and files, and the result is left in the public
// fields for the caller to act on. IsSwitch decides by the first character and, for a slash, by a
// look at the file system, and SwitchName lowers the name so that matching ignores case. The cast
// to unsigned char is needed because tolower is undefined for other negative values.
std::string Lower(std::string text) {
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool PathExists(const std::string &path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

bool CCommandLineInfo::IsSwitch(const std::string &argument) {
    // "/home/..." is a file here, so "/" marks a switch only for a single word that
    // names no existing path.
    return !argument.empty() &&
           (argument[0] == '-' ||
            (argument[0] == '/' && argument.find('/', 1) == std::string::npos && !PathExists(argument)));
}

std::string CCommandLineInfo::SwitchName(const std::string &argument) {
    return argument.empty() ? std::string() : Lower(argument.substr(1));
}

void CCommandLineInfo::ParseArguments(const std::vector<std::string> &arguments) {
    bool switchesEnded = false;
    for (const std::string &argument : arguments) {
        if (argument.empty())
            continue;
        if (!switchesEnded && argument == "--") {
            switchesEnded = true;
            continue;
        }
        if (!switchesEnded && IsSwitch(argument)) {
            // Unknown switches are skipped without a message, as is a lone "-", whose name is
            // empty.
            const std::string name = SwitchName(argument);
            if (name == "embedding") {
                runEmbedded = true;
                shellCommand = FileNothing;
            } else if (name == "automation") {
                runAutomated = true;
                shellCommand = FileNothing;
            }
            continue;
        }
        // Only the first file sets fileName and the command; with "a b", fileName stays "a" and
        // fileNames holds both.
        if (fileNames.empty()) {
            fileName = argument;
            shellCommand = FileOpen;
        }
        fileNames.push_back(argument);
    }
}
