// The one file writer: a wrong output path is refused untouched, and a failed write keeps the old bytes.
#include "FailingWrites.h"
#include "FilePermissionsEnforced.h"

#include "fw/core/FileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the file writer against real files, in a fresh Scratch folder for each test. Where old
// bytes must survive, a test lays down kOldBytes, tries the write and reads the file back; Names
// then shows whether a stray file was left in the folder. Refused paths come from the kObstacles
// table and failing steps from injected faults. The last tests make the system itself refuse,
// through a size limit, a full file system or permissions.
constexpr const char *kOldBytes = "the user's old file\n";

// A folder of the test's own, removed with everything in it.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "fwwriter-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        // Gives the owner full rights first, because entries cannot be removed from a folder that
        // its owner may not write. Errors are dropped here and below, as a destructor must not
        // throw.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }
    // Two copies would both remove the same folder.
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    std::string PathOf(const std::string &name) const { return folder + "/" + name; }
    const std::string &Folder() const { return folder; }

private:
    std::string folder;
};

// A file that cannot be opened reads as an empty string. That never equals kOldBytes, so a lost
// file fails the checks just as a changed one does.
std::string Contents(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The names in folder: a failed write leaves no half-written file behind.
std::vector<std::string> Names(const std::string &folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A folder is listed in no fixed order, so the names are sorted to make comparison with a
    // written-out list reliable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileWriter, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    Scratch scratch;
    const std::string path = scratch.PathOf("scene.ani");
    const std::string first = "first";
    ASSERT_TRUE(fw::WriteWholeFile(path, first.data(), first.size()).Ok());
    EXPECT_EQ(Contents(path), first);

    ::chmod(path.c_str(), 0640);
    // Far longer than the five bytes it replaces, so the comparison would show a file that was cut
    // short.
    const std::string second(100000, 'x');
    const fw::FileWriteError error = fw::WriteWholeFile(path, second.data(), second.size());
    EXPECT_TRUE(error.Ok()) << error.reason;
    EXPECT_EQ(Contents(path), second);
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permission bits. 0640 differs from 0600 and
    // 0644, the usual modes of a new file, so it shows that the old file's mode was carried over.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Only the file itself may be left, with no helper file beside it after either write.
    EXPECT_EQ(Names(scratch.Folder()), std::vector<std::string>{"scene.ani"});
}

TEST(FileWriter, WritesThroughALinkAndKeepsTheLink) {
    Scratch scratch;
    const std::string real = scratch.PathOf("real.md2");
    const std::string link = scratch.PathOf("link.md2");
    Put(real, kOldBytes);
    // The target is relative, so it is resolved from the folder of the link and not from the
    // folder the test runs in.
    ASSERT_EQ(::symlink("real.md2", link.c_str()), 0);
    const std::string bytes = "new";
    ASSERT_TRUE(fw::WriteWholeFile(link, bytes.data(), bytes.size()).Ok());
    // Replacing the path as given would turn the link into a regular file and leave the old bytes
    // in real.md2; these two checks catch both effects.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(real), bytes);
}

TEST(FileWriter, PiecesReachTheFileOnlyWithCommit) {
    Scratch scratch;
    const std::string path = scratch.PathOf("frames.bin");
    Put(path, kOldBytes);
    {
        fw::CFileWriter writer(path);
        EXPECT_TRUE(writer.Write("abc", 3));
        EXPECT_TRUE(writer.Write("def", 3));
        // Both pieces were accepted, yet a reader of the path still sees the old file whole and
        // not a mixture.
        EXPECT_EQ(Contents(path), kOldBytes);
        // Ends without Commit: an abandoned export.
    }
    EXPECT_EQ(Contents(path), kOldBytes);
    EXPECT_EQ(Names(scratch.Folder()), std::vector<std::string>{"frames.bin"});

    // A second writer on the same path shows that the abandoned one left nothing that gets in the
    // way. The pieces arrive joined in the order they were written.
    fw::CFileWriter writer(path);
    EXPECT_TRUE(writer.Write("abc", 3));
    EXPECT_TRUE(writer.Write("def", 3));
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(Contents(path), "abcdef");
}

// An output path that must not be written: what stands there, how it is refused, and what it must still be.
struct Obstacle {
    const char *name;
    std::function<std::string(Scratch &)> make; // the output path; empty to skip
    fw::FileWriteCode code;
    // Compared word for word, so a change to the writer's wording has to be made here too.
    const char *reason;
    // Gets the path that was refused and runs after both the check and the write, so it catches
    // damage done by either.
    std::function<bool(const std::string &)> untouched;
};

void PrintTo(const Obstacle &obstacle, std::ostream *os) { *os << obstacle.name; }

bool StillOld(const std::string &path) { return Contents(path) == kOldBytes; }

std::string OldFile(Scratch &scratch, const char *name) {
    const std::string path = scratch.PathOf(name);
    Put(path, kOldBytes);
    return path;
}

// Each row makes a real obstacle in the scratch folder or names one the system has, such as
// /dev/null. The row's name also becomes part of the test's name.
const Obstacle kObstacles[] = {
    {"folder",
     [](Scratch &s) {
         fs::create_directory(s.PathOf("out.md2"));
         return s.PathOf("out.md2");
     },
     fw::FileWriteCode::NotAFile, "it is a folder, not a file",
     [](const std::string &p) { return fs::is_directory(p); }},
    {"fifo",
     [](Scratch &s) { return ::mkfifo(s.PathOf("pipe").c_str(), 0600) == 0 ? s.PathOf("pipe") : std::string(); },
     fw::FileWriteCode::NotAFile, "it is a named pipe, not a file",
     [](const std::string &p) { return fs::is_fifo(p); }},
    {"socket",
     [](Scratch &s) {
         const std::string path = s.PathOf("sock");
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
         // If socket failed, fd is -1 and bind fails as well, so this one result covers both
         // calls. Binding creates the socket's entry in the folder, and the entry stays when the
         // descriptor is closed, which is all this row needs.
         const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
         ::close(fd);
         return bound ? path : std::string();
     },
     fw::FileWriteCode::NotAFile, "it is a socket, not a file", [](const std::string &p) { return fs::is_socket(p); }},
    {"device", [](Scratch &) { return std::string("/dev/null"); }, fw::FileWriteCode::NotAFile,
     "it is a device, not a file", [](const std::string &p) { return fs::is_character_file(p); }},
    {"link to a device",
     [](Scratch &s) {
         // The kind that counts is that of the target, so the refusal speaks of a device and not
         // of a link. In the row's last check is_character_file follows the link and is_symlink
         // does not, so together they show that both are still in place.
         return ::symlink("/dev/null", s.PathOf("null.md2").c_str()) == 0 ? s.PathOf("null.md2") : std::string();
     },
     fw::FileWriteCode::NotAFile, "it is a device, not a file",
     [](const std::string &p) { return fs::is_character_file(p) && fs::is_symlink(p); }},
    {"dangling link",
     [](Scratch &s) {
         // gone.md2 is never made. The row's last check looks for it by name, because a write that
         // followed the link would have created it there.
         return ::symlink("gone.md2", s.PathOf("out.md2").c_str()) == 0 ? s.PathOf("out.md2") : std::string();
     },
     fw::FileWriteCode::BrokenLink, "it is a link to a file that does not exist",
     [](const std::string &p) { return fs::is_symlink(p) && !fs::exists(fs::path(p).parent_path() / "gone.md2"); }},
    {"link loop",
     [](Scratch &s) {
         // a points to b and b back to a, so following either one never arrives at a file.
         const bool made = ::symlink("b", s.PathOf("a").c_str()) == 0 && ::symlink("a", s.PathOf("b").c_str()) == 0;
         return made ? s.PathOf("a") : std::string();
     },
     fw::FileWriteCode::BrokenLink, "it is a loop of links", [](const std::string &p) { return fs::is_symlink(p); }},
    {"missing folder", [](Scratch &s) { return s.PathOf("no/such/out.md2"); }, fw::FileWriteCode::NoFolder,
     "the folder it would go in does not exist",
     [](const std::string &p) { return !fs::exists(fs::path(p).parent_path()); }},
    {"a file as folder", [](Scratch &s) { return OldFile(s, "plain") + "/out.md2"; }, fw::FileWriteCode::NoFolder,
     "part of the path is not a folder",
     [](const std::string &p) { return StillOld(fs::path(p).parent_path().string()); }},
    {"empty name", [](Scratch &) { return std::string(" "); }, fw::FileWriteCode::NoName, "it names no file",
     [](const std::string &) { return true; }},
    {"trailing slash", [](Scratch &s) { return s.Folder() + "/"; }, fw::FileWriteCode::NoName, "it names no file",
     [](const std::string &p) { return fs::is_directory(p); }},
};

class FileWriterRefuses : public ::testing::TestWithParam<Obstacle> {};

TEST_P(FileWriterRefuses, WhatIsNoFileAndLeavesItAsItWas) {
    Scratch scratch;
    const Obstacle &obstacle = GetParam();
    std::string path = obstacle.make(scratch);
    if (path.empty())
        GTEST_SKIP() << "this system cannot make a " << obstacle.name;
    // An empty path from make already means "skip", so the empty name row answers a single blank.
    // It becomes the real empty path only here, after the skip check.
    if (path == " ")
        path.clear();
    const std::string bytes = "MD2 bytes";
    // The check by itself and the full write have to agree on the code, so a caller can ask before
    // doing the work of an export and get the same verdict.
    const fw::FileWriteError checked = fw::CheckOutputPath(path);
    const fw::FileWriteError written = fw::WriteWholeFile(path, bytes.data(), bytes.size());
    EXPECT_EQ(checked.code, obstacle.code);
    EXPECT_EQ(written.code, obstacle.code);
    EXPECT_EQ(written.reason, obstacle.reason);
    EXPECT_TRUE(obstacle.untouched(path));
}

INSTANTIATE_TEST_SUITE_P(Obstacles, FileWriterRefuses, ::testing::ValuesIn(kObstacles),
                         [](const ::testing::TestParamInfo<Obstacle> &info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "link to a device" becomes link_to_a_device. Two rows
                             // whose names differ only in other characters would clash.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(FileWriter, RefusesAnOutputThatIsItsOwnInputByAnySpelling) {
    Scratch scratch;
    const std::string scene = OldFile(scratch, "same.ani");
    // A hard link is a second name for the same file and holds no path to follow, so comparing
    // spelled-out or resolved paths cannot catch it; the files themselves have to be compared.
    ASSERT_EQ(::link(scene.c_str(), scratch.PathOf("hard.ani").c_str()), 0);
    ASSERT_EQ(::symlink("same.ani", scratch.PathOf("soft.ani").c_str()), 0);
    const std::string dotted = scratch.Folder() + "/./same.ani";
    const std::string bytes = "MD2 bytes";
    for (const std::string &output : {scene, dotted, scratch.PathOf("hard.ani"), scratch.PathOf("soft.ani")}) {
        // The scene stands second in the list of inputs, so a comparison with the first entry
        // alone would miss it.
        const fw::FileWriteError error = fw::WriteWholeFile(output, bytes.data(), bytes.size(), {"x.pcx", scene});
        EXPECT_EQ(error.code, fw::FileWriteCode::SameAsInput) << output;
        // The reason gives the input as the caller spelled it, whichever of the four output names
        // was used, so the user can see which file is meant.
        EXPECT_EQ(error.reason, "it is " + scene + ", which this command reads") << output;
    }
    // All four outputs lead to this one file, so reading it once covers the whole loop.
    EXPECT_EQ(Contents(scene), kOldBytes);
    // Another file of the folder is no input.
    EXPECT_TRUE(fw::WriteWholeFile(scratch.PathOf("other.md2"), bytes.data(), bytes.size(), {scene}).Ok());
}

// A step of the write that fails, the error it fails with, and what the caller is told.
struct Fault {
    fw::FileWriteStep step;
    // An errno value. It decides the wording of the reason, while the step decides the code.
    int error;
    fw::FileWriteCode code;
    const char *reason;
};

void PrintTo(const Fault &fault, std::ostream *os) {
    *os << "step " << static_cast<int>(fault.step) << " errno " << fault.error;
}

class FileWriterFault : public ::testing::TestWithParam<Fault> {
protected:
    // An error of 0 takes the fault away again. The setting outlives the single write, so without
    // this it would reach later tests in the same process; TearDown also runs after a failed
    // assertion.
    void TearDown() override { fw::InjectFileWriteFault(GetParam().step, 0); }
};

TEST_P(FileWriterFault, KeepsTheOldBytesAndLeavesNothingBehind) {
    Scratch scratch;
    const std::string path = OldFile(scratch, "scene.ani");
    const Fault &fault = GetParam();
    // Stays in force for the rest of the test, and the second write below, to a fresh name, relies
    // on that.
    fw::InjectFileWriteFault(fault.step, fault.error);
    const std::string bytes(5000, 'n');
    const fw::FileWriteError error = fw::WriteWholeFile(path, bytes.data(), bytes.size());
    EXPECT_EQ(error.code, fault.code);
    EXPECT_EQ(error.reason, fault.reason);
    EXPECT_EQ(Contents(path), kOldBytes);
    // scene.ani alone in the folder means that the new bytes, wherever they were collected, have
    // been removed after the failure.
    EXPECT_EQ(Names(scratch.Folder()), std::vector<std::string>{"scene.ani"});

    // A new name is not left as an empty or partial file either.
    const std::string fresh = scratch.PathOf("fresh.md2");
    EXPECT_FALSE(fw::WriteWholeFile(fresh, bytes.data(), bytes.size()).Ok());
    EXPECT_FALSE(fs::exists(fresh));
}

// ENOSPC gives the same words at Write and at Sync, but different codes. A failure at Close is
// reported as SyncFailed, because data may be refused as late as that and the caller must not take
// the file as stored.
INSTANTIATE_TEST_SUITE_P(
    Steps, FileWriterFault,
    ::testing::Values(
        Fault{fw::FileWriteStep::Create, EACCES, fw::FileWriteCode::CreateFailed,
              "there is no permission to write there"},
        Fault{fw::FileWriteStep::Write, ENOSPC, fw::FileWriteCode::WriteFailed, "there is no space left on the device"},
        Fault{fw::FileWriteStep::Sync, ENOSPC, fw::FileWriteCode::SyncFailed, "there is no space left on the device"},
        Fault{fw::FileWriteStep::Sync, EIO, fw::FileWriteCode::SyncFailed, "the device reported an input/output error"},
        Fault{fw::FileWriteStep::Close, EDQUOT, fw::FileWriteCode::SyncFailed, "the disk quota is used up"},
        Fault{fw::FileWriteStep::Replace, EROFS, fw::FileWriteCode::ReplaceFailed, "the file system is read-only"}));

// The kernel's own refusal of a write past the process's file size limit: a real failed write
// that needs no privilege, of a file smaller than any write buffer.
TEST(FileWriter, AWriteTheSystemRefusesKeepsTheOldBytes) {
    Scratch scratch;
    const std::string path = OldFile(scratch, "small.ani");
    const std::string bytes(3000, 's');
    fw::FileWriteError error;
    {
        // The block keeps the limit object alive for this one write of 3000 bytes against 1024,
        // and the checks below run after it has gone.
        testsupport::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.Set());
        error = fw::WriteWholeFile(path, bytes.data(), bytes.size());
    }
    EXPECT_EQ(error.code, fw::FileWriteCode::WriteFailed);
    EXPECT_EQ(error.reason, "the file would be larger than the file system or the size limit allows");
    EXPECT_EQ(Contents(path), kOldBytes);
    EXPECT_EQ(Names(scratch.Folder()), std::vector<std::string>{"small.ani"});
}

// A full file system as the user meets it; needs the right to mount, which a root CI machine has.
TEST(FileWriter, AFullFileSystemKeepsTheOldBytes) {
    Scratch scratch;
    const std::string mount = scratch.PathOf("disk");
    fs::create_directory(mount);
    if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no right to mount a small file system here";
    const std::string path = mount + "/scene.ani";
    // The old file has to go in before the filler, while there is still room for it.
    Put(path, kOldBytes);
    // 200000 bytes do not fit into 64k, so this write is meant to run out of room. Put does not
    // report that, and the test goes on with a full disk.
    Put(mount + "/filler", std::string(200000, 'f')); // fills it up
    const std::string bytes(4000, 'n');
    const fw::FileWriteError error = fw::WriteWholeFile(path, bytes.data(), bytes.size());
    // Read now, because the contents of a tmpfs are gone once it is unmounted. The unmounting in
    // turn cannot wait, since Scratch could not remove a folder that is still a mount point.
    const std::string after = Contents(path);
    ::umount(mount.c_str());
    EXPECT_EQ(error.code, fw::FileWriteCode::WriteFailed);
    EXPECT_EQ(error.reason, "there is no space left on the device");
    EXPECT_EQ(after, kOldBytes);
}

TEST(FileWriter, AReadOnlyFolderKeepsTheOldBytes) {
    Scratch scratch;
    ::chmod(scratch.Folder().c_str(), 0755);
    // A folder inside the scratch folder is locked, so the scratch folder itself stays writable
    // and can be cleaned up.
    const std::string folder = scratch.PathOf("locked");
    fs::create_directory(folder);
    const std::string path = folder + "/scene.ani";
    Put(path, kOldBytes);
    ::chmod(path.c_str(), 0666); // the file may be written: the folder may not
    ::chmod(folder.c_str(), 0555);
    fw::FileWriteError error;
    const std::string bytes = "new bytes";
    {
        testsupport::FilePermissionsEnforced enforced;
        // Permission bits do not hold root back. Without this assertion the write could succeed
        // under such a user and the test would say nothing about refusals.
        ASSERT_TRUE(enforced.Enforced());
        error = fw::WriteWholeFile(path, bytes.data(), bytes.size());
    }
    ::chmod(folder.c_str(), 0755);
    // The old file is writable and yet the failure is one of creating, which shows that the writer
    // makes a new file in the folder and does not open the old one for writing.
    EXPECT_EQ(error.code, fw::FileWriteCode::CreateFailed);
    EXPECT_EQ(error.reason, "there is no permission to write there");
    EXPECT_EQ(Contents(path), kOldBytes);
}

// The reverse of the case before: the folder is open to all and the file is not. Replacing a file
// by renaming needs rights on the folder only, so the system would let it pass, and the writer has
// to respect the mode of the file itself.
TEST(FileWriter, AReadOnlyFileIsNotReplaced) {
    Scratch scratch;
    ::chmod(scratch.Folder().c_str(), 0777);
    const std::string path = OldFile(scratch, "kept.ani");
    ::chmod(path.c_str(), 0444);
    fw::FileWriteError error;
    const std::string bytes = "new bytes";
    {
        testsupport::FilePermissionsEnforced enforced;
        ASSERT_TRUE(enforced.Enforced());
        error = fw::WriteWholeFile(path, bytes.data(), bytes.size());
    }
    EXPECT_EQ(error.code, fw::FileWriteCode::CreateFailed);
    // Has its own wording, because "no permission to write there" would send the user to look at
    // the folder, which is writable here.
    EXPECT_EQ(error.reason, "the file is read-only");
    EXPECT_EQ(Contents(path), kOldBytes);
}

} // namespace
