// Byte stream over a file for document serialization: loading or storing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CArchive {
public:
    enum Mode { load = 1, store = 2 };

    // Opens path for reading (load) or writing, truncated (store); IsOpen tells whether it worked.
    CArchive(const std::string &path, Mode mode);
    ~CArchive();
    CArchive(const CArchive &) = delete;
    CArchive &operator=(const CArchive &) = delete;

    bool IsOpen() const { return file != nullptr; }
    bool IsLoading() const { return mode == load; }
    bool IsStoring() const { return mode == store; }
    const std::string &GetFilePath() const { return path; }

    // Bytes actually read; fewer than count at the end of the file or on error.
    std::int32_t Read(void *buffer, std::int32_t count);
    // 1 when every byte was written, else 0 (and the archive remembers the failure).
    std::int32_t Write(const void *buffer, std::int32_t count);
    // Flushes and closes; 1 when everything written reached the file.
    std::int32_t Close();
    bool HasFailed() const { return failed; }

private:
    std::string path;
    Mode mode;
    std::FILE *file = nullptr;
    bool failed = false;
};
