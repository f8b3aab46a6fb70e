// File-backed archive: binary reads and writes through the C library.
#include "fw/Archive.h"

CArchive::CArchive(const std::string &filePath, Mode openMode) : path(filePath), mode(openMode) {
    file = std::fopen(path.c_str(), mode == load ? "rb" : "wb");
    failed = file == nullptr;
}

CArchive::~CArchive() { Close(); }

std::int32_t CArchive::Read(void *buffer, std::int32_t count) {
    if (!file || !IsLoading() || !buffer || count <= 0)
        return 0;
    return static_cast<std::int32_t>(std::fread(buffer, 1, static_cast<std::size_t>(count), file));
}

std::int32_t CArchive::Write(const void *buffer, std::int32_t count) {
    if (count == 0)
        return file && IsStoring() ? 1 : 0;
    if (!file || !IsStoring() || !buffer || count < 0) {
        failed = true;
        return 0;
    }
    if (std::fwrite(buffer, 1, static_cast<std::size_t>(count), file) != static_cast<std::size_t>(count)) {
        failed = true;
        return 0;
    }
    return 1;
}

std::int32_t CArchive::Close() {
    if (file) {
        if (std::fclose(file) != 0 && IsStoring())
            failed = true;
        file = nullptr;
    }
    return failed ? 0 : 1;
}
