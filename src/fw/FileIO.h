// Files: raw bytes read whole, and text files read line by line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

enum class FileReadResult { Ok, OpenFailed, OutOfMemory, ReadFailed };

// Length in bytes of the named regular file; 0 if it cannot be opened.
std::int32_t FileLength(const std::string &path);

// Reads the whole regular file into bytes. A directory or unreadable file is OpenFailed.
FileReadResult ReadWholeFile(const std::string &path, std::vector<std::uint8_t> &bytes);

// Line-by-line reader: a line feed ends a line, a carriage return before it is not part
// of the line, and a last line without a line end is still a line.
class CTextFileReader {
public:
    bool Open(const std::string &path);
    bool ReadLine(std::string &line);

private:
    std::vector<std::uint8_t> data;
    std::size_t offset = 0;
};

} // namespace fw
