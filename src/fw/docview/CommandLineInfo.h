// The standard document command line: files to open, or nothing, and the server switches.
#pragma once

#include <string>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    // Reads the arguments after the program name: every word that is not a switch is a file to
    // open, in order; after "--" every word is a file, whatever it looks like.
    void ParseArguments(const std::vector<std::string> &arguments);
    // A switch is a word starting with "-", or with "/" when it is one word naming no path.
    static bool IsSwitch(const std::string &argument);
    // A switch's name in lower case, without its mark: "/Embedding" gives "embedding".
    static std::string SwitchName(const std::string &argument);

    ShellCommand shellCommand = FileNew;
    std::string fileName;               // the first of fileNames
    std::vector<std::string> fileNames; // every file, in the order given
    bool runEmbedded = false;           // "-Embedding" or "/Embedding"
    bool runAutomated = false;          // "-Automation" or "/Automation"
};
