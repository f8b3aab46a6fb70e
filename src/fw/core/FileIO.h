// Files: raw bytes read whole, and text files read line by line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

enum class FileReadResult { Ok, OpenFailed, OutOfMemory, ReadFailed };

// Leaves new elements of a resized vector unset (no zero fill), for storage a read fills at once.
template <class T> struct UnsetAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = UnsetAllocator<U>; };
    UnsetAllocator() = default;
    template <class U> UnsetAllocator(const UnsetAllocator<U> &) noexcept {}
    template <class U> void construct(U *place) { ::new (static_cast<void *>(place)) U; }
    template <class U, class... Args> void construct(U *place, Args &&...args) {
        ::new (static_cast<void *>(place)) U(std::forward<Args>(args)...);
    }
};

// A file's bytes: each byte is written once, by the read.
using FileBytes = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

// True for a regular file (after links); a FIFO, device, socket or folder is not one. For callers
// that only ask: the reads below check what they opened themselves.
bool IsRegularFile(const std::string &path);
// True when path names something that is there but is no regular file (a folder, FIFO, device or
// socket, after links): what a caller names to the user instead of a reader's plain refusal.
bool IsNonRegularFile(const std::string &path);

// Why path cannot be read, in a few words for a message ("it does not exist", "it is a loop of
// links", "there is no permission to read it"); empty when nothing stands in the way.
std::string WhyUnreadable(const std::string &path);

// The reads open without waiting (a FIFO with no writer would block an open for reading) and
// check the descriptor they opened, so that nothing can be swapped in between a check and the open.

// What tells one state of a file from another: the same path with other contents has another
// size or modification time, and a file put in its place another device or inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity &other) const;
    bool operator!=(const FileIdentity &other) const { return !(*this == other); }
    bool operator<(const FileIdentity &other) const;
};

// The identity of the regular file path names now (after links); false when there is none.
bool IdentifyFile(const std::string &path, FileIdentity &identity);

// Length in bytes of the named regular file; 0 if it cannot be opened or is no regular file.
std::int32_t FileLength(const std::string &path);

// Reads the whole regular file into bytes. A folder, FIFO, device, socket or unreadable file is
// OpenFailed, at once.
FileReadResult ReadWholeFile(const std::string &path, FileBytes &bytes);

// Line-by-line reader: a line feed ends a line, a carriage return before it is not part
// of the line, and a last line without a line end is still a line.
class CTextFileReader {
public:
    bool Open(const std::string &path);
    // The same over a file image already in memory, read in place: the bytes must outlive the
    // reader's lines.
    void OpenBytes(const std::uint8_t *bytes, std::size_t size);
    bool ReadLine(std::string &line);
    // The same line as a view into the reader's bytes, valid while the reader lives.
    bool ReadLine(std::string_view &line);

private:
    FileBytes data;        // the file Open read
    std::string_view text; // what the lines come from: data, or the bytes OpenBytes was given
    std::size_t offset = 0;
};

} // namespace fw
