// Memory files on memfd, reached through the process's descriptor folder.
#include "MemoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

CMemoryFile::CMemoryFile() : descriptor(memfd_create("marovex-fuzz", 0)) {
    if (descriptor >= 0)
        path = "/proc/self/fd/" + std::to_string(descriptor);
}

CMemoryFile::~CMemoryFile() {
    if (descriptor >= 0)
        close(descriptor);
}

bool CMemoryFile::Fill(const std::uint8_t *data, std::size_t size) {
    if (descriptor < 0 || ftruncate(descriptor, 0) != 0 || lseek(descriptor, 0, SEEK_SET) != 0)
        return false;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t step = write(descriptor, data + written, size - written);
        if (step <= 0)
            return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}
