// The display check before the toolkit starts: which platform is asked, and when it counts as there.
#include "fw/docview/DisplayCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// What a row finds in its runtime folder under the Wayland socket's name.
enum class RuntimeEntry { Nothing, Socket, RegularFile };

// One row of the table: the two options passed to fw::CanReachDisplay, the environment it runs in,
// what lies at the socket's path, and the expected answer. A null variable is left unset, which is
// not the same as setting it to an empty text.
struct DisplayCase {
    const char *name;
    const char *platformOption;
    const char *displayOption;
    const char *platformVariable; // QT_QPA_PLATFORM; null: unset
    const char *displayVariable;  // DISPLAY; null: unset
    const char *waylandVariable;  // WAYLAND_DISPLAY, relative to the runtime folder; null: unset
    RuntimeEntry entry;
    bool reachable;
};

// The environment a row sets, and the display the test was started with, put back afterwards.
class DisplayCheckTest : public ::testing::TestWithParam<DisplayCase> {
protected:
    void SetUp() override {
        for (const char *name : kVariables) {
            const char *value = std::getenv(name);
            // An empty optional remembers that the variable was not set, so TearDown can unset it
            // again and not leave it behind as an empty one.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            // Every row starts without these variables, whatever desktop the test was started
            // from.
            unsetenv(name);
        }
        // A writable array and not a literal, because mkdtemp replaces the six X characters in
        // place.
        char folder[] = "/tmp/displaycheckXXXXXX";
        runtime = ::mkdtemp(folder) ? folder : "";
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_FALSE(runtime.empty());
        // With a private runtime folder, a Wayland socket of the running desktop cannot make a row
        // pass.
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override {
        if (socketFd >= 0)
            ::close(socketFd);
        // Closing a Unix socket leaves its file behind, and rmdir only removes an empty folder, so
        // the entry has to go first. In rows that made no entry this call simply fails.
        std::remove((runtime + "/wayland-0").c_str());
        ::rmdir(runtime.c_str());
        for (const auto &[name, value] : saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    // Puts the wanted entry at wayland-0 in the runtime folder; for Nothing the folder stays
    // empty.
    void MakeEntry(RuntimeEntry entry) {
        const std::string path = runtime + "/wayland-0";
        if (entry == RuntimeEntry::RegularFile) {
            std::ofstream(path) << "not a socket";
        } else if (entry == RuntimeEntry::Socket) {
            socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The structure is zeroed and one byte is held back, so the path always ends in a
            // zero.
            std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
            // Binding alone creates the socket file. Nothing listens on it, yet the rows with a
            // socket expect true, so the check must not depend on a connection being accepted.
            ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        }
    }
    static constexpr const char *kVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    std::vector<std::pair<const char *, std::optional<std::string>>> saved;
    std::string runtime;
    // Stays open for the length of the test; -1 means no socket was made.
    int socketFd = -1;
};

TEST_P(DisplayCheckTest, ReachableOrNot) {
    const DisplayCase &c = GetParam();
    MakeEntry(c.entry);
    // SetUp has unset all the variables, so a null is just skipped.
    if (c.platformVariable)
        setenv("QT_QPA_PLATFORM", c.platformVariable, 1);
    if (c.displayVariable)
        setenv("DISPLAY", c.displayVariable, 1);
    if (c.waylandVariable)
        setenv("WAYLAND_DISPLAY", c.waylandVariable, 1);
    EXPECT_EQ(fw::CanReachDisplay(c.platformOption, c.displayOption), c.reachable);
}

// No X server answers on this display number.
constexpr const char *kDead = ":65001";

// Options outrank variables: with xcb as the option and offscreen in the variable, the answer is
// false. A list is tried from left to right until one entry can be reached, so "wayland;offscreen"
// without a socket gives true through its second entry. With WAYLAND_DISPLAY unset, the socket is
// looked for under the name wayland-0.
const DisplayCase kCases[] = {
    {"NothingSetMeansX11WithoutDisplay", "", "", nullptr, nullptr, nullptr, RuntimeEntry::Nothing, false},
    {"DeadDisplayVariable", "", "", nullptr, kDead, nullptr, RuntimeEntry::Nothing, false},
    {"DeadDisplayOptionOverVariable", "", kDead, nullptr, nullptr, nullptr, RuntimeEntry::Nothing, false},
    {"OffscreenOptionNeedsNoServer", "offscreen", "", nullptr, nullptr, nullptr, RuntimeEntry::Nothing, true},
    {"OffscreenVariableNeedsNoServer", "", "", "offscreen", nullptr, nullptr, RuntimeEntry::Nothing, true},
    {"OptionOverVariable", "xcb", "", "offscreen", nullptr, nullptr, RuntimeEntry::Nothing, false},
    {"PluginOptionsAfterColon", "xcb:nograb", kDead, nullptr, nullptr, nullptr, RuntimeEntry::Nothing, false},
    {"WaylandWithoutSocket", "wayland", "", nullptr, nullptr, nullptr, RuntimeEntry::Nothing, false},
    {"WaylandDefaultSocket", "wayland", "", nullptr, nullptr, nullptr, RuntimeEntry::Socket, true},
    {"WaylandNamedSocket", "wayland-egl", "", nullptr, nullptr, "wayland-0", RuntimeEntry::Socket, true},
    {"WaylandFileIsNoSocket", "wayland", "", nullptr, nullptr, nullptr, RuntimeEntry::RegularFile, false},
    {"ListFallsBackInOrder", "wayland;offscreen", "", nullptr, nullptr, nullptr, RuntimeEntry::Nothing, true},
    {"ListOfUnreachable", "wayland;xcb", kDead, nullptr, nullptr, nullptr, RuntimeEntry::Nothing, false},
    {"UnknownPluginOption", "bogus", "", nullptr, nullptr, nullptr, RuntimeEntry::Nothing, false},
    {"UnknownPluginVariable", "", "", "bogus", nullptr, nullptr, RuntimeEntry::Nothing, false},
    {"UnknownPluginThenOffscreen", "bogus;offscreen", "", nullptr, nullptr, nullptr, RuntimeEntry::Nothing, true},
    {"MinimalIsInstalled", "minimal", "", nullptr, nullptr, nullptr, RuntimeEntry::Nothing, true},
};

// The row's name becomes the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Platforms, DisplayCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DisplayCase> &info) {
                             return std::string(info.param.name);
                         });

// The display this test runs under, where it has one, counts as there.
TEST(DisplayCheckLive, TheTestsOwnDisplayIsReachable) {
    // Does not use the fixture, so this is the value the test program was started with.
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "started without a display";
    // Naming xcb as the option keeps a QT_QPA_PLATFORM set by the caller from changing the result.
    EXPECT_TRUE(fw::CanReachDisplay("xcb", display));
}

} // namespace
