// Runs the import in a child process and waits for it within a time and a memory limit.
#pragma once

#include "import/ImportedScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace import {

struct ImportLimits {
    std::int32_t timeLimitMs = 30000;
    std::uint64_t memoryLimitBytes = std::uint64_t(2048) << 20; // the child's resident memory
    std::int32_t pollMs = 20;                                   // how often the child's time and memory are looked at
};

enum class ImportFailure {
    None,
    NotStarted,  // the program could not be started
    Stopped,     // the child crashed, or ended without a reply
    TimedOut,    // it ran past the time limit and was ended
    OutOfMemory, // it used more than the memory limit and was ended
    Cancelled,   // the user cancelled the wait; the child was ended
    Refused,     // assimp refused the file: reason says why
    BadReply,    // the child ended well but its reply does not hold a scene: reason says why
};

struct ImportOutcome {
    ImportFailure failure = ImportFailure::None;
    std::string reason;
    ImportedScene scene; // empty unless failure is None

    bool Imported() const { return failure == ImportFailure::None; }
};

// Told how long the child has run while the editor waits; false ends the child (a cancel).
class CImportWatcher {
public:
    virtual ~CImportWatcher() = default;
    virtual bool KeepWaiting(std::int32_t elapsedMs, std::int32_t limitMs) = 0;
};

// The program to start and the words before the file's path.
struct ImportChildCommand {
    std::string program;
    std::vector<std::string> arguments;
};

// The editor's own program with the child switch.
ImportChildCommand OwnImportChild(const std::string &programPath);

ImportOutcome RunImport(const ImportChildCommand &command, const std::string &path, const ImportLimits &limits,
                        CImportWatcher *watcher);

// Why an import failed, to follow "FILE could not be imported: " (lower case, no full stop).
std::string ImportFailureText(const ImportOutcome &outcome, const ImportLimits &limits);

} // namespace import
