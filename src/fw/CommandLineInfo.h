// The standard document command line: a file to open, or nothing, and the server switches.
#pragma once

#include <string>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    // Reads the arguments after the program name: the first that is not a switch is the file.
    void ParseArguments(const std::vector<std::string> &arguments);

    ShellCommand shellCommand = FileNew;
    std::string fileName;
    bool runEmbedded = false;  // "-Embedding" or "/Embedding"
    bool runAutomated = false; // "-Automation" or "/Automation"
};
