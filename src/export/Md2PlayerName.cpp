// The player name's rule, shared by the command line, the export settings and the export itself.
#include "export/Md2PlayerName.h"

bool IsPlayerName(const std::string &name) {
    if (name.empty())
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

std::string PlayerNameRefusal(const std::string &name) {
    return "The player name '" + name + "' is not one name of letters, digits, '_' and '-'.";
}
