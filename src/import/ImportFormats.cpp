// The named formats in the order artists look for them, and assimp's own list for the rest.
#include "import/ImportFormats.h"

#include <assimp/Importer.hpp>

#include <algorithm>
#include <cctype>

namespace import {

namespace {

// Builds the file dialogs' filter text and tells from a file's extension whether the import takes
// it. The named table sets only the first filters and their order; the last filter and
// IsImportFile both ask assimp itself what it can read.
struct NamedFormat {
    const char *description;
    const char *patterns;
};

const NamedFormat kNamedFormats[] = {
    {"OBJ", "*.obj"}, {"glTF/GLB", "*.gltf;*.glb"}, {"FBX", "*.fbx"}, {"Collada", "*.dae"}, {"3DS", "*.3ds"},
    {"MD3", "*.md3"}, {"MD5", "*.md5mesh"},         {"IQM", "*.iqm"}, {"SMD", "*.smd"},     {"PLY", "*.ply"},
    {"STL", "*.stl"},
};

constexpr const char *kMd2Pattern = "*.md2";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// assimp's "*.3ds;*.obj;..." with MD2 kept once.
std::string AllPatterns() {
    std::string list;
    Assimp::Importer().GetExtensionList(list);
    if (list.find(kMd2Pattern) == std::string::npos)
        list = std::string(kMd2Pattern) + ";" + list;
    return list;
}

} // namespace

std::string ImportFilterPairs() {
    std::string pairs;
    for (const NamedFormat &format : kNamedFormats) {
        std::string shown = format.patterns;
        // Only the shown copy gets spaces; the pattern after the bar keeps its semicolons:
        // "glTF/GLB (*.gltf *.glb)|*.gltf;*.glb|".
        std::replace(shown.begin(), shown.end(), ';', ' ');
        pairs += std::string(format.description) + " (" + shown + ")|" + format.patterns + "|";
    }
    return pairs + "All 3D files|" + AllPatterns() + "|";
}

bool IsImportFile(const std::string &path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: "models.v2/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    const std::string extension = Lower(path.substr(dot));
    // The extension is in lower case by now, so "A.MD2" is turned away too.
    return extension != ".md2" && Assimp::Importer().IsExtensionSupported(extension);
}

} // namespace import
