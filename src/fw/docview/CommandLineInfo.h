// The standard document command line: a file to open, or nothing, and the server switches.
#pragma once

#include <string>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    // Reads the arguments after the program name: the first that is not a switch is the file.
    void ParseArguments(const std::vector<std::string> &arguments);
    // A switch is a word starting with "-", or with "/" when it is one word naming no path.
    static bool IsSwitch(const std::string &argument);
    // A switch's name in lower case, without its mark: "/Embedding" gives "embedding".
    static std::string SwitchName(const std::string &argument);

    ShellCommand shellCommand = FileNew;
    std::string fileName;
    bool runEmbedded = false;  // "-Embedding" or "/Embedding"
    bool runAutomated = false; // "-Automation" or "/Automation"
};
