// Skin names inside the game folder or Quake II's player folder, and the game folder found from the MD2's path.
#include "export/Md2SkinName.h"

#include "mesh/Md2Format.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr const char *kPlayersFolder = "players";
constexpr const char *kModelsFolder = "models";
constexpr const char *kGameFolderName = "baseq2";
constexpr const char *kPlayerSkinFile = "skin.pcx";

fs::path Absolute(const std::string &path) {
    std::error_code ignored;
    const fs::path absolute = fs::absolute(path, ignored);
    return (absolute.empty() ? fs::path(path) : absolute).lexically_normal();
}

bool IsFolder(const fs::path &path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

} // namespace

std::string FindGameFolder(const std::string &md2Path) {
    fs::path folder = Absolute(md2Path).parent_path();
    for (;;) {
        if (folder.filename() == kGameFolderName || IsFolder(folder / kModelsFolder) ||
            IsFolder(folder / kPlayersFolder))
            return folder.string();
        if (!folder.has_parent_path() || folder.parent_path() == folder)
            return std::string();
        folder = folder.parent_path();
    }
}

std::string Md2SkinName(const std::string &skinPath, const std::string &md2Path, const Md2ExportSettings &settings) {
    const fs::path md2 = Absolute(md2Path);
    if (settings.skinName == Md2SkinNameStyle::PlayerFolder) {
        const std::string name =
            settings.playerName.empty() ? md2.parent_path().filename().string() : settings.playerName;
        return std::string(kPlayersFolder) + "/" + name + "/" + kPlayerSkinFile;
    }
    if (!settings.skinPath.empty())
        return settings.skinPath;
    const std::string file = Absolute(skinPath).filename().string();
    const std::string game = FindGameFolder(md2Path);
    if (game.empty())
        return file;
    const fs::path inside = md2.parent_path().lexically_relative(game);
    return (inside.empty() || inside == "." ? fs::path(file) : inside / file).generic_string();
}

bool IsGameSkinPath(const std::string &path) {
    if (path.empty() || path.size() >= md2::kSkinNameSize || path.front() == '/' ||
        path.find('\\') != std::string::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find('/', start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

std::string Md2SkinFileName(const std::string &skinName) {
    const std::size_t slash = skinName.rfind('/');
    return slash == std::string::npos ? skinName : skinName.substr(slash + 1);
}
