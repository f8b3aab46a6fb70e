// Whole-file writes through a new file beside the target, renamed over it once every step succeeded.
#include "fw/core/FileWriter.h"

#include "fw/core/FileWriteFaults.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// Writes a file by filling a temporary one in the target's folder and renaming it over the target,
// so the target's contents change in one step or not at all. CheckTarget first resolves links and
// refuses unsuitable paths; Begin then creates the temporary file, Write fills it, and Commit
// syncs, closes and renames it. A failed step goes through Fail, which records the reason and lets
// Discard remove the temporary file. The writer's error, descriptor and temporary name carry the
// state between these calls. The array here holds one errno per FileWriteStep, 0 meaning no
// injected failure, and is shared by all writers.
std::array<int, 5> injectedFaults{};

int InjectedFault(FileWriteStep step) { return injectedFaults[static_cast<std::size_t>(step)]; }

// A short phrase for the caller's "Could not write FILE: REASON." message.
std::string ReasonFor(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
        return "there is no space left on the device";
    case EDQUOT:
        return "the disk quota is used up";
    case EFBIG:
        return "the file would be larger than the file system or the size limit allows";
    case EROFS:
        return "the file system is read-only";
    case EACCES:
    case EPERM:
        return "there is no permission to write there";
    case EIO:
        return "the device reported an input/output error";
    case ENAMETOOLONG:
        return "the name is too long";
    case ENOENT:
        return "the folder does not exist";
    case ENOTDIR:
        return "part of the path is not a folder";
    case ELOOP:
        return "the path has a loop of links";
    default:
        break;
    }
    // Other errors use the system's text with its first letter lowered, so "Invalid argument"
    // becomes "invalid argument" and fits in the middle of the caller's sentence.
    std::string text = std::strerror(errorNumber);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

FileWriteError Refusal(FileWriteCode code, std::string reason) { return {code, std::move(reason)}; }

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "it is a folder, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    return "it is not a regular file";
}

std::string FolderPart(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // A slash at position 0 would give an empty folder, so "/a.bin" answers "/"; "out/a.bin"
    // answers "out", and a bare "a.bin" answers ".".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NamePart(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The checks of CheckOutputPath; target receives the file a rename would replace.
FileWriteError CheckTarget(const std::string &path, const std::vector<std::string> &inputs, std::string &target) {
    if (path.empty() || path.back() == '/')
        return Refusal(FileWriteCode::NoName, "it names no file");
    // lstat looks at the entry itself, so a dangling link is seen as a link here and not mistaken
    // for a new name.
    struct stat entry;
    if (::lstat(path.c_str(), &entry) != 0) {
        // Kept at once, because later calls may change errno.
        const int lookup = errno;
        if (lookup == ELOOP)
            return Refusal(FileWriteCode::BrokenLink, ReasonFor(lookup));
        if (lookup != ENOENT)
            return Refusal(lookup == ENOTDIR ? FileWriteCode::NoFolder : FileWriteCode::CreateFailed,
                           ReasonFor(lookup));
        // A new name: its folder must be there.
        struct stat folder;
        if (::stat(FolderPart(path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            return Refusal(FileWriteCode::NoFolder, "the folder it would go in does not exist");
        // With nothing at the path, there is no existing file to compare with the inputs, so that
        // check is not needed.
        target = path;
        return {};
    }
    struct stat file = entry;
    target = path;
    if (S_ISLNK(entry.st_mode)) {
        if (::stat(path.c_str(), &file) != 0) {
            const int lookup = errno;
            return Refusal(FileWriteCode::BrokenLink,
                           lookup == ELOOP ? "it is a loop of links" : "it is a link to a file that does not exist");
        }
        // Renaming over the link's own path would replace the link. The resolved path makes the
        // rename hit the file behind it, and puts the temporary file in that file's folder.
        char *real = ::realpath(path.c_str(), nullptr);
        if (!real)
            return Refusal(FileWriteCode::BrokenLink, ReasonFor(errno));
        target = real;
        std::free(real);
    }
    if (!S_ISREG(file.st_mode))
        return Refusal(FileWriteCode::NotAFile, KindOf(file.st_mode));
    for (const std::string &input : inputs) {
        struct stat read;
        if (!input.empty() && ::stat(input.c_str(), &read) == 0 && read.st_dev == file.st_dev &&
            read.st_ino == file.st_ino)
            return Refusal(FileWriteCode::SameAsInput, "it is " + input + ", which this command reads");
    }
    // As the effective user: the one whose rights the write would use.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Refusal(FileWriteCode::CreateFailed,
                       errno == EROFS ? ReasonFor(EROFS) : std::string("the file is read-only"));
    // The access test above matters because rename asks for rights on the folder, not on the file
    // it replaces; without it a read-only file would be overwritten.
    return {};
}

// A name for the new file that no one else uses, in the target's folder.
std::string TemporaryName(const std::string &target, unsigned attempt) {
    static std::mt19937 random(std::random_device{}());
    // The cut leaves room for the additions: a 200-byte name with a seven-digit process id and a
    // seven-digit number makes 222 bytes, below the usual limit of 255.
    std::string name = NamePart(target).substr(0, 200);
    const std::string folder = FolderPart(target);
    // For "out/a.bin", process 42 and number 7 this gives "out/.a.bin.42-7.part". Staying in the
    // target's folder is what lets a plain rename put the file in place.
    return (folder == "/" ? "" : folder) + "/." + name + "." + std::to_string(::getpid()) + "-" +
           std::to_string(random() % 1000000u + attempt) + ".part";
}

} // namespace

void InjectFileWriteFault(FileWriteStep step, int errorNumber) {
    injectedFaults[static_cast<std::size_t>(step)] = errorNumber;
}

FileWriteError CheckOutputPath(const std::string &path, const std::vector<std::string> &inputs) {
    std::string target;
    return CheckTarget(path, inputs, target);
}

FileWriteError WriteWholeFile(const std::string &path, const void *data, std::size_t size,
                              const std::vector<std::string> &inputs) {
    CFileWriter writer(path, inputs);
    // Both results can be ignored: after a failed Write, Commit does no further step and the first
    // error stays. A size of 0 still creates and commits an empty file.
    writer.Write(data, size);
    writer.Commit();
    return writer.Error();
}

CFileWriter::CFileWriter(std::string filePath, std::vector<std::string> readPaths)
    : path(std::move(filePath)), inputs(std::move(readPaths)) {}

// After a successful Commit there is no descriptor or temporary name left, so this does nothing;
// otherwise it removes the unfinished file.
CFileWriter::~CFileWriter() { Discard(); }

void CFileWriter::Fail(FileWriteCode code, int errorNumber) {
    // The error number arrives by value and is turned into text before Discard, whose close and
    // unlink may overwrite errno.
    error = {code, ReasonFor(errorNumber)};
    Discard();
}

void CFileWriter::Discard() {
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    temporary.clear();
}

bool CFileWriter::Begin() {
    // Set before the checks, so a refused start is not tried again by a later Write or Commit.
    begun = true;
    error = CheckTarget(path, inputs, target);
    if (!error.Ok())
        return false;
    if (const int fault = InjectedFault(FileWriteStep::Create)) {
        Fail(FileWriteCode::CreateFailed, fault);
        return false;
    }
    // 0666 less the umask, as any new file gets; a replaced file's own mode is set below.
    for (unsigned attempt = 0; descriptor < 0; ++attempt) {
        temporary = TemporaryName(target, attempt);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken leads to another try, and the loop gives up after attempt 101.
        if (descriptor < 0 && (errno != EEXIST || attempt > 100)) {
            // This writer did not create a file under that name, so it is forgotten before Fail;
            // otherwise Discard could delete someone else's file.
            temporary.clear();
            Fail(FileWriteCode::CreateFailed, errno);
            return false;
        }
    }
    struct stat old;
    if (::stat(target.c_str(), &old) == 0) {
        // Another owner's file stays theirs where we may give it back; its mode stays in any case.
        const bool ownerKept = ::fchown(descriptor, old.st_uid, old.st_gid) == 0;
        // The mode is set after the owner because a change of owner can clear the set-user-ID and
        // set-group-ID bits.
        static_cast<void>(ownerKept);
        ::fchmod(descriptor, old.st_mode & 07777);
    }
    return true;
}

bool CFileWriter::Write(const void *data, std::size_t size) {
    if (done || (begun && !error.Ok()) || (!begun && !Begin()))
        return false;
    const char *bytes = static_cast<const char *>(data);
    std::size_t written = 0;
    while (written < size) {
        if (const int fault = InjectedFault(FileWriteStep::Write)) {
            Fail(FileWriteCode::WriteFailed, fault);
            return false;
        }
        // write may take fewer bytes than asked: if 4 of 10 are accepted, the next round starts at
        // byte 4 with 6 left.
        const ssize_t count = ::write(descriptor, bytes + written, size - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A count of 0 sets no errno, so it is reported as a full device instead of ending in
            // an endless loop.
            Fail(FileWriteCode::WriteFailed, count < 0 ? errno : ENOSPC);
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

bool CFileWriter::Commit() {
    if (done)
        return error.Ok();
    if (!begun)
        Begin();
    // Set before the remaining steps, so a failed Commit is final too and a repeated call answers
    // the same result.
    done = true;
    if (!error.Ok()) {
        Discard();
        return false;
    }
    // Some file systems report a full disk only here.
    int fault = InjectedFault(FileWriteStep::Sync);
    if (fault || ::fsync(descriptor) != 0) {
        Fail(FileWriteCode::SyncFailed, fault ? fault : errno);
        return false;
    }
    fault = InjectedFault(FileWriteStep::Close);
    // The real close runs even when a fault is injected, so the descriptor is not leaked.
    const int closed = ::close(descriptor);
    // Cleared before any Fail, or Discard would close the same number a second time, when it might
    // already belong to another file.
    descriptor = -1;
    if (fault || closed != 0) {
        Fail(FileWriteCode::SyncFailed, fault ? fault : errno);
        return false;
    }
    fault = InjectedFault(FileWriteStep::Replace);
    if (fault || ::rename(temporary.c_str(), target.c_str()) != 0) {
        Fail(FileWriteCode::ReplaceFailed, fault ? fault : errno);
        return false;
    }
    // The temporary name no longer exists after the rename, so the destructor must have nothing to
    // unlink.
    temporary.clear();
    // The rename itself reaches the disk with the folder; where the folder cannot be synced the
    // file is in place all the same.
    const int folder = ::open(FolderPart(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace fw
