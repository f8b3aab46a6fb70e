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

// The bytes are written over the old ones and the file cut to their length after: cutting it to nothing
// first gave its pages back at every input, and taking them again cost more than the read itself.
bool CMemoryFile::Fill(const std::uint8_t *data, std::size_t size) {
    if (descriptor < 0)
        return false;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t step = pwrite(descriptor, data + written, size - written, static_cast<off_t>(written));
        if (step <= 0)
            return false;
        written += static_cast<std::size_t>(step);
    }
    return ftruncate(descriptor, static_cast<off_t>(size)) == 0;
}
