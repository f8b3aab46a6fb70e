// Writes that fail for a test's scope: the kernel's file size limit (a real refused write), or a step made to fail.
#pragma once

#include "fw/core/FileWriteFaults.h"

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

// Files of this process cannot grow past bytes while it lives: a write past it fails with EFBIG, as
// a full disk fails one with ENOSPC, on any machine and without privileges.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        set = ::getrlimit(RLIMIT_FSIZE, &previous) == 0;
        rlimit lowered = previous;
        lowered.rlim_cur = bytes;
        set = set && ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        if (set)
            ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool Set() const { return set; }

private:
    rlimit previous{};
    void (*previousSignal)(int) = nullptr;
    bool set = false;
};

// Every file write fails at step with errorNumber while it lives.
class FileWriteFault {
public:
    FileWriteFault(fw::FileWriteStep failing, int errorNumber) : step(failing) {
        fw::InjectFileWriteFault(step, errorNumber);
    }
    ~FileWriteFault() { fw::InjectFileWriteFault(step, 0); }
    FileWriteFault(const FileWriteFault &) = delete;
    FileWriteFault &operator=(const FileWriteFault &) = delete;

private:
    fw::FileWriteStep step;
};

} // namespace testsupport
