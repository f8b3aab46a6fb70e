// Byte stream over a file for document serialization: loading or storing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CArchive {
public:
    enum Mode { load = 1, store = 2 };

    // Opens path for reading (load), or for writing (store) where the path may be written;
    // IsOpen tells whether it worked. A stored file replaces the old one only at Close, whole.
    CArchive(const std::string &path, Mode mode);
    ~CArchive();
    CArchive(const CArchive &) = delete;
    CArchive &operator=(const CArchive &) = delete;

    bool IsOpen() const { return file != nullptr || opened; }
    bool IsLoading() const { return mode == load; }
    bool IsStoring() const { return mode == store; }
    const std::string &GetFilePath() const { return path; }

    // Bytes actually read; fewer than count at the end of the file or on error.
    std::int32_t Read(void *buffer, std::int32_t count);
    // 1 when every byte was taken, else 0 (and the archive remembers the failure).
    std::int32_t Write(const void *buffer, std::int32_t count);
    // Closes; a store writes its bytes through the one file writer. 1 when everything reached the file.
    std::int32_t Close();
    bool HasFailed() const { return failed; }
    // Why a store failed, for a message; empty otherwise.
    const std::string &FailureReason() const { return reason; }

private:
    std::string path;
    Mode mode;
    std::FILE *file = nullptr;
    std::vector<std::uint8_t> stored; // a store's bytes until Close
    bool opened = false;              // a store that may write its file
    bool failed = false;
    std::string reason;
};
