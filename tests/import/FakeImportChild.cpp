// A stand-in for the import child: crashes, hangs, takes memory or replies as its file's name says.
#include "FakeReplyScene.h"
#include "import/ImportStream.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

void Write(const void *data, std::size_t size) {
    std::fwrite(data, 1, size, stdout);
    std::fflush(stdout);
}

void SleepForever() {
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

} // namespace

int main(int argc, char **argv) {
    // The mode is the file's name without its folder and extension: "/tmp/crash.obj" crashes.
    std::string mode = argc > 1 ? argv[argc - 1] : "";
    mode = mode.substr(mode.find_last_of('/') + 1);
    mode = mode.substr(0, mode.find('.'));
    if (mode == "crash")
        std::raise(SIGSEGV);
    if (mode == "abort")
        std::abort();
    if (mode == "hang")
        SleepForever();
    if (mode == "hog") {
        // Memory that is really used, 16 MB at a time, then kept.
        std::vector<char *> kept;
        for (;;) {
            char *block = static_cast<char *>(std::malloc(16u << 20));
            if (!block)
                SleepForever();
            std::memset(block, 1, 16u << 20);
            kept.push_back(block);
        }
    }
    if (mode == "refuse") {
        const char reason[] = "no importer knows this format";
        Write(reason, sizeof reason - 1);
        return 3;
    }
    if (mode == "garbage") {
        const char junk[] = "these bytes are not a scene";
        Write(junk, sizeof junk - 1);
        return 0;
    }
    if (mode == "silent-exit")
        return 2;
    if (mode == "box" || mode == "slow-box") {
        if (mode == "slow-box")
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const std::vector<std::uint8_t> bytes = import::EncodeScene(FakeReplyScene());
        Write(bytes.data(), bytes.size());
        return 0;
    }
    return 9;
}
