// A file with given bytes in the temporary folder, removed again with the object.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

class TempFile {
public:
    explicit TempFile(const std::vector<std::uint8_t> &bytes, const std::string &suffix = ".bin") {
        static std::atomic<int> serial{0};
        path = (std::filesystem::temp_directory_path() /
                ("marovex-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + suffix))
                   .string();
        std::FILE *file = std::fopen(path.c_str(), "wb");
        if (file) {
            if (!bytes.empty())
                std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    ~TempFile() { std::remove(path.c_str()); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    std::string path;
};
