// Whole-file reads through a descriptor checked to be a regular file, and line splitting.
#include "fw/core/FileIO.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace fw {

bool IsRegularFile(const std::string &path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsNonRegularFile(const std::string &path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

namespace {

auto IdentityFields(const FileIdentity &identity) {
    return std::tie(identity.device, identity.inode, identity.size, identity.modifiedSeconds,
                    identity.modifiedNanoseconds);
}

} // namespace

bool FileIdentity::operator==(const FileIdentity &other) const {
    return IdentityFields(*this) == IdentityFields(other);
}

bool FileIdentity::operator<(const FileIdentity &other) const { return IdentityFields(*this) < IdentityFields(other); }

bool IdentifyFile(const std::string &path, FileIdentity &identity) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::int64_t>(info.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return true;
}

std::string WhyUnreadable(const std::string &path) {
    if (path.empty())
        return "it names no file";
    struct stat entry;
    if (::lstat(path.c_str(), &entry) != 0)
        return errno == ENOENT    ? "it does not exist"
               : errno == ENOTDIR ? "part of its path is not a folder"
               : errno == EACCES  ? "there is no permission to reach it"
                                  : std::string(std::strerror(errno));
    struct stat file;
    if (::stat(path.c_str(), &file) != 0) {
        if (errno == ELOOP)
            return "it is a loop of links";
        if (errno == ENOENT)
            return "it is a link to a file that does not exist";
        return std::strerror(errno);
    }
    if (S_ISDIR(file.st_mode))
        return "it is a folder, not a file";
    if (!S_ISREG(file.st_mode))
        return "it is a device, a pipe or a socket, not a file";
    if (::access(path.c_str(), R_OK) != 0)
        return "there is no permission to read it";
    return std::string();
}

namespace {

// A descriptor of a regular file opened for reading, closed with the object; invalid otherwise.
class CRegularFile {
public:
    explicit CRegularFile(const std::string &path) {
        // O_NONBLOCK: the open of a FIFO returns at once instead of waiting for a writer; a device
        // never becomes the controlling terminal. What was opened is then checked, not the name.
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0)
            return;
        struct stat info;
        if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
            Close();
            return;
        }
        size = info.st_size;
    }
    ~CRegularFile() { Close(); }
    CRegularFile(const CRegularFile &) = delete;
    CRegularFile &operator=(const CRegularFile &) = delete;

    bool IsOpen() const { return descriptor >= 0; }
    off_t Size() const { return size; }

    // Reads exactly count bytes from the start on; false on an error or an early end.
    bool ReadAll(std::uint8_t *into, std::size_t count) const {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got = ::read(descriptor, into + done, count - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    void Close() {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
    }

    int descriptor = -1;
    off_t size = 0;
};

} // namespace

std::int32_t FileLength(const std::string &path) {
    const CRegularFile file(path);
    if (!file.IsOpen() || file.Size() <= 0 || file.Size() > 0x7fffffffL)
        return 0;
    return static_cast<std::int32_t>(file.Size());
}

FileReadResult ReadWholeFile(const std::string &path, FileBytes &bytes) {
    bytes.clear();
    const CRegularFile file(path);
    if (!file.IsOpen())
        return FileReadResult::OpenFailed;
    if (static_cast<std::uintmax_t>(file.Size()) > SIZE_MAX)
        return FileReadResult::OutOfMemory;
    try {
        bytes.resize(static_cast<std::size_t>(file.Size()));
    } catch (const std::bad_alloc &) {
        return FileReadResult::OutOfMemory;
    } catch (const std::length_error &) {
        return FileReadResult::OutOfMemory;
    }
    if (!file.ReadAll(bytes.data(), bytes.size())) {
        bytes.clear();
        return FileReadResult::ReadFailed;
    }
    return FileReadResult::Ok;
}

bool CTextFileReader::Open(const std::string &path) {
    const bool read = ReadWholeFile(path, data) == FileReadResult::Ok;
    text = std::string_view(reinterpret_cast<const char *>(data.data()), data.size());
    offset = 0;
    return read;
}

void CTextFileReader::OpenBytes(const std::uint8_t *bytes, std::size_t size) {
    data.clear();
    text = bytes ? std::string_view(reinterpret_cast<const char *>(bytes), size) : std::string_view();
    offset = 0;
}

bool CTextFileReader::ReadLine(std::string &line) {
    std::string_view view;
    const bool read = ReadLine(view);
    line.assign(view);
    return read;
}

bool CTextFileReader::ReadLine(std::string_view &line) {
    line = std::string_view();
    if (offset >= text.size())
        return false;
    const std::size_t feed = text.find('\n', offset);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    std::size_t stop = end;
    if (stop < text.size() && stop > offset && text[stop - 1] == '\r')
        --stop;
    line = text.substr(offset, stop - offset);
    offset = end < text.size() ? end + 1 : end;
    return true;
}

} // namespace fw
