// The child's whole job: import, encode, write to standard output, end with a code that says which.
#include "import/ImportChild.h"

#include "import/AssimpImport.h"
#include "import/ImportStream.h"

#include <cstdio>
#include <vector>

namespace import {

namespace {

bool WriteAll(const void *data, std::size_t size) {
    return std::fwrite(data, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

} // namespace

int RunImportChild(const std::string &path) {
    ImportedScene scene;
    const std::string why = ImportFile(path, scene);
    if (!why.empty()) {
        WriteAll(why.data(), why.size());
        return kChildRefused;
    }
    const std::vector<std::uint8_t> bytes = EncodeScene(scene);
    // A write cut short is a reply the editor refuses; the code says so all the same.
    return WriteAll(bytes.data(), bytes.size()) ? kChildImported : 1;
}

} // namespace import
