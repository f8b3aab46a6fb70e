// The one way the program writes a file: whole, checked at every step, or not at all.
#pragma once

// Every file we write (scenes, MD2 and glTF exports, bones files, rendered frames) goes through
// here, so that a full disk, a read-only folder or a wrong output path never costs the user a file:
//
//   - The output must be a regular file, a link to one, or a new name in an existing folder. A
//     folder, device, FIFO, socket, dangling link or link loop is refused before anything is written.
//   - An output that is the same file as one of the command's inputs (the scene it exports, a model
//     or skin it reads; compared by device and inode, so other spellings and links count) is refused.
//   - The bytes go to a new file beside the target. Every write, the sync to disk and the close
//     are checked; only when all succeeded does the new file replace the target (one rename). On
//     any failure the new file is removed and the target stays as it was, byte for byte.
//   - A replaced file keeps its permissions; a link keeps pointing where it did.
//
// Nothing here talks to the user: a failure answers a FileWriteError whose reason is a short
// lower-case phrase ("there is no space left on the device") for the caller's message, which
// names the file. No Qt: scene code and the exporters can use it.
//
// The whole file at once:
//
//     const fw::FileWriteError error = fw::WriteWholeFile(path, bytes.data(), bytes.size(), {scenePath});
//     if (!error.Ok())
//         ShowMessage("Could not write " + path + ": " + error.reason + ".");
//
// Or in pieces, for output made as it goes (nothing replaces the target without Commit):
//
//     fw::CFileWriter writer(path, {scenePath});
//     writer.Write(header, headerSize);   // after a failure further writes do nothing
//     writer.Write(frames, framesSize);
//     if (!writer.Commit()) ... writer.Error().reason ...

#include <cstddef>
#include <string>
#include <vector>

namespace fw {

enum class FileWriteCode {
    Ok,
    NoName,      // an empty path, or one that ends in a slash
    NotAFile,    // a folder, device, FIFO or socket stands at the path
    BrokenLink,  // a link whose target is missing, or a loop of links
    NoFolder,    // the folder the file would go in is missing or no folder
    SameAsInput, // the output is a file the same command reads
    CreateFailed,
    WriteFailed,
    SyncFailed, // the flush to disk or the close failed: the bytes may not be there
    ReplaceFailed,
};

struct FileWriteError {
    FileWriteCode code = FileWriteCode::Ok;
    std::string reason; // empty when Ok
    bool Ok() const { return code == FileWriteCode::Ok; }
};

// Whether path may be written by a command that reads inputs: Ok, or the refusal, without
// writing anything. The writes below check this again themselves.
FileWriteError CheckOutputPath(const std::string &path, const std::vector<std::string> &inputs = {});

// size bytes from data into path, replacing it only once all of them are on disk.
FileWriteError WriteWholeFile(const std::string &path, const void *data, std::size_t size,
                              const std::vector<std::string> &inputs = {});

// A file written in pieces: the checks and the new file come with the first Write (or Commit),
// the target is replaced by Commit, and a writer that ends without Commit leaves it untouched.
class CFileWriter {
public:
    explicit CFileWriter(std::string path, std::vector<std::string> inputs = {});
    ~CFileWriter();
    CFileWriter(const CFileWriter &) = delete;
    CFileWriter &operator=(const CFileWriter &) = delete;

    // True while every step so far succeeded.
    bool Write(const void *data, std::size_t size);
    // Syncs, closes and replaces the target; true when the new bytes are in place. Once only.
    bool Commit();
    const FileWriteError &Error() const { return error; }

private:
    bool Begin();
    void Fail(FileWriteCode code, int errorNumber);
    void Discard();

    std::string path;
    std::vector<std::string> inputs;
    std::string target;    // the file the rename replaces (links followed)
    std::string temporary; // the new file beside it
    int descriptor = -1;
    bool begun = false;
    bool done = false;
    FileWriteError error;
};

} // namespace fw
