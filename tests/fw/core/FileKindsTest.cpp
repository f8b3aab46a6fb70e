// Whole-file reads open only regular files: FIFOs, devices, sockets and folders are refused at once.
#include "fw/core/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// A folder of the test's own, removed with everything in it; descriptors the row opened are closed.
class Scratch {
public:
    // mkdtemp fills in the pattern in place. folder is set only when that works, so an empty
    // folder means failure, and ok() reports it.
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fwkinds-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder = pattern;
    }
    ~Scratch() {
        for (int fd : descriptors)
            ::close(fd);
        // With an error code remove_all reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    // A copy would close the same descriptors and remove the same folder a second time.
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    std::string PathOf(const std::string &name) const { return folder + "/" + name; }
    void Keep(int fd) { descriptors.push_back(fd); }
    bool ok() const { return !folder.empty(); }

private:
    std::string folder;
    std::vector<int> descriptors;
};

struct FileKind {
    const char *name;
    std::function<std::string(Scratch &)> make; // answers the path; empty when it could not be made
    // Decides every expected value in the test: regular files are read in full, and other kinds
    // are refused with empty results.
    bool regular;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures in place of the
// raw bytes of the struct.
void PrintTo(const FileKind &kind, std::ostream *os) { *os << kind.name; }

std::string RegularFile(Scratch &scratch) {
    const std::string path = scratch.PathOf("regular.bin");
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::string();
    // Five letters, a line feed and three letters make the 9 bytes the test expects, and the first
    // line is "BONES". A change here has to be carried over to both checks.
    std::fputs("BONES\nabc", file);
    std::fclose(file);
    return path;
}

std::string Fifo(Scratch &scratch) {
    const std::string path = scratch.PathOf("pipe.bon");
    return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
}

// A FIFO with a writer: opening it would not block, but reading it would wait for data forever.
std::string FifoWithAWriter(Scratch &scratch) {
    const std::string path = Fifo(scratch);
    if (path.empty())
        return path;
    // The order matters. A non-blocking open for writing fails while nobody has the FIFO open for
    // reading, so the reading end comes first. Its own O_NONBLOCK keeps it from waiting for a
    // writer that does not exist yet.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = reader < 0 ? -1 : ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    // Kept before the writer is checked, so the reading end is closed by Scratch even when the
    // writer could not be opened.
    if (reader >= 0)
        scratch.Keep(reader);
    if (writer < 0)
        return std::string();
    scratch.Keep(writer);
    return path;
}

std::string Socket(Scratch &scratch) {
    const std::string path = scratch.PathOf("socket.pcx");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array. The comparison uses >= to leave room for the ending zero
    // that strcpy writes; a path that does not fit makes the row skip.
    if (path.size() >= sizeof address.sun_path)
        return std::string();
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return std::string();
    // Handed over before bind and listen, so a failure of either still gets the descriptor closed.
    scratch.Keep(fd);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
        return std::string();
    return path;
}

std::string Folder(Scratch &scratch) {
    const std::string path = scratch.PathOf("folder.md2");
    return ::mkdir(path.c_str(), 0700) == 0 ? path : std::string();
}

// An empty target means that the maker of the target failed. Passing the empty string on lets the
// row skip, where a link to nothing would be tested as something else.
std::string LinkTo(Scratch &scratch, const std::string &target, const char *name) {
    const std::string path = scratch.PathOf(name);
    return !target.empty() && ::symlink(target.c_str(), path.c_str()) == 0 ? path : std::string();
}

class FileKinds : public testing::TestWithParam<FileKind> {};

TEST_P(FileKinds, OnlyRegularFilesAreRead) {
    const FileKind &kind = GetParam();
    Scratch scratch;
    ASSERT_TRUE(scratch.ok());
    const std::string path = kind.make(scratch);
    // A kind the machine cannot make skips its row, since that says nothing about the reading
    // code.
    if (path.empty())
        GTEST_SKIP() << "this machine cannot make " << kind.name;

    EXPECT_EQ(fw::IsRegularFile(path), kind.regular);
    EXPECT_EQ(fw::IsNonRegularFile(path), !kind.regular);
    // Filled beforehand, so a size of 0 after a refused read shows that the old contents were
    // cleared and not just left alone.
    fw::FileBytes bytes{1, 2, 3};
    EXPECT_EQ(fw::ReadWholeFile(path, bytes), kind.regular ? fw::FileReadResult::Ok : fw::FileReadResult::OpenFailed);
    EXPECT_EQ(bytes.size(), kind.regular ? 9u : 0u);
    EXPECT_EQ(fw::FileLength(path), kind.regular ? 9 : 0);
    fw::CTextFileReader reader;
    EXPECT_EQ(reader.Open(path), kind.regular);
    std::string line;
    // ReadLine after a failed Open has to answer false at once with an empty line, so a caller who
    // goes on reading gets no data.
    EXPECT_EQ(reader.ReadLine(line), kind.regular);
    EXPECT_EQ(line, kind.regular ? "BONES" : "");
}

// /dev/zero never ends: read as a file it would fill the memory.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FileKinds,
    testing::Values(FileKind{"RegularFile", RegularFile, true}, FileKind{"FifoWithoutAWriter", Fifo, false},
                    FileKind{"FifoWithAWriter", FifoWithAWriter, false}, FileKind{"UnixSocket", Socket, false},
                    FileKind{"Folder", Folder, false},
                    FileKind{"NullDevice", [](Scratch &) { return std::string("/dev/null"); }, false},
                    FileKind{"EndlessDevice", [](Scratch &) { return std::string("/dev/zero"); }, false},
                    FileKind{"LinkToAFifo", [](Scratch &s) { return LinkTo(s, Fifo(s), "link.bon"); }, false},
                    FileKind{"LinkToARegularFile", [](Scratch &s) { return LinkTo(s, RegularFile(s), "link.bon"); },
                             true}),
    [](const auto &info) { return std::string(info.param.name); });

// The two questions are not opposites: a path where nothing stands answers false to both. A caller
// therefore cannot take "not regular" to mean that something else is there.
TEST(FileKinds, MissingPathIsNeitherKind) {
    EXPECT_FALSE(fw::IsRegularFile("/nonexistent/file.md2"));
    EXPECT_FALSE(fw::IsNonRegularFile("/nonexistent/file.md2"));
    fw::FileBytes bytes;
    EXPECT_EQ(fw::ReadWholeFile("/nonexistent/file.md2", bytes), fw::FileReadResult::OpenFailed);
}

} // namespace
