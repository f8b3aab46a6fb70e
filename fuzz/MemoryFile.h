// A file that lives only in memory, so that path-only readers can be fed bytes without touching the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CMemoryFile {
public:
    CMemoryFile();
    ~CMemoryFile();
    CMemoryFile(const CMemoryFile &) = delete;
    CMemoryFile &operator=(const CMemoryFile &) = delete;

    // Replaces the content with size bytes; false when the file could not be made or written.
    bool Fill(const std::uint8_t *data, std::size_t size);
    // A path that opens this file, valid while the object lives.
    const std::string &Path() const { return path; }

private:
    int descriptor;
    std::string path;
};
