// Whole-file writes through the C library, checking the write and the close.
#include "samplegen/FileOutput.h"

#include <cstdio>

namespace {

std::int32_t WriteRaw(const std::string &path, const void *data, std::size_t size) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // A full disk may only show at the close, when the buffer is flushed.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 1 : 0;
}

} // namespace

std::int32_t WriteFileBytes(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    return WriteRaw(path, bytes.data(), bytes.size());
}

std::int32_t WriteFileText(const std::string &path, const std::string &text) {
    return WriteRaw(path, text.data(), text.size());
}
