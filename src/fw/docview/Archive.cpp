// File-backed archive: reads through the C library, stores gathered and written whole at the close.
#include "fw/docview/Archive.h"

#include "fw/core/FileWriter.h"

// Loading reads straight from a file opened here, while storing only checks the path now and
// gathers bytes in memory through Write. Close then hands the whole buffer to WriteWholeFile. The
// failed flag ties these steps together: once a refused path or Write has set it, Close writes
// nothing and answers 0.
CArchive::CArchive(const std::string &filePath, Mode openMode) : path(filePath), mode(openMode) {
    if (mode == load) {
        file = std::fopen(path.c_str(), "rb");
        failed = file == nullptr;
        return;
    }
    const fw::FileWriteError check = fw::CheckOutputPath(path);
    opened = check.Ok();
    failed = !opened;
    reason = check.reason;
}

CArchive::~CArchive() { Close(); }

std::int32_t CArchive::Read(void *buffer, std::int32_t count) {
    if (!file || !IsLoading() || !buffer || count <= 0)
        return 0;
    return static_cast<std::int32_t>(std::fread(buffer, 1, static_cast<std::size_t>(count), file));
}

std::int32_t CArchive::Write(const void *buffer, std::int32_t count) {
    // An empty store needs no buffer, so null with count 0 is no failure.
    if (count == 0)
        return opened && IsStoring() ? 1 : 0;
    if (!opened || !IsStoring() || !buffer || count < 0) {
        failed = true;
        return 0;
    }
    const auto *bytes = static_cast<const std::uint8_t *>(buffer);
    stored.insert(stored.end(), bytes, bytes + count);
    return 1;
}

std::int32_t CArchive::Close() {
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
    if (opened) {
        // Cleared before writing, so the destructor's Close after an explicit one writes nothing
        // again.
        opened = false;
        // A store that failed on the way writes nothing: the old file stays.
        if (!failed) {
            const fw::FileWriteError error = fw::WriteWholeFile(path, stored.data(), stored.size());
            failed = !error.Ok();
            reason = error.reason;
        }
        stored.clear();
    }
    return failed ? 0 : 1;
}
