// The import's child process: the program started with an internal switch reads one file with assimp.
#pragma once

#include <string>

namespace import {

// "marovex --import-child FILE": not for users, so the help does not list it.
constexpr const char *kImportChildSwitch = "--import-child";

// The child's exit codes the editor tells apart; any other end is the importer stopping.
constexpr int kChildImported = 0; // standard output holds the scene in the compact form
constexpr int kChildRefused = 3;  // standard output holds assimp's reason, as text

// Imports path and writes the result to standard output; returns the exit code.
int RunImportChild(const std::string &path);

} // namespace import
