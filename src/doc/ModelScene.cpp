// Opening a model as a scene: which files are models, where their skins are, and the new scene.
#include "doc/ModelScene.h"

#include "doc/AddObjectCommands.h"
#include "doc/VorpelanDoc.h"
#include "fw/core/FileIO.h"
#include "fw/core/StatusText.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "import/ImportFormats.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace doc {

namespace {

constexpr const char *kModelExtension = ".md2";
constexpr const char *kSkinExtension = ".pcx";
constexpr char kModelIdentifier[] = {'I', 'D', 'P', '2'};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The name as the author wrote it may use either slash.
std::string FileNameOf(const std::string &skinName) {
    const std::size_t slash = skinName.find_last_of("/\\");
    return slash == std::string::npos ? skinName : skinName.substr(slash + 1);
}

} // namespace

std::string FindFileBeside(const std::string &folderName, const std::string &name) {
    const std::filesystem::path folder(folderName);
    if (name.empty())
        return std::string();
    const std::filesystem::path exact = folder / name;
    if (fw::IsRegularFile(exact.string()))
        return exact.string();
    std::error_code error;
    const std::string wanted = Lower(name);
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (Lower(it->path().filename().string()) == wanted && fw::IsRegularFile(it->path().string()))
            return it->path().string();
    return std::string();
}

std::string ModelOpenFilters() { return std::string(kModelOpenFilter) + import::ImportFilterPairs(); }

bool IsModelFile(const std::string &path) {
    if (!fw::IsRegularFile(path))
        return false;
    if (Lower(std::filesystem::path(path).extension().string()) == kModelExtension)
        return true;
    std::ifstream file(path, std::ios::binary);
    char start[sizeof kModelIdentifier] = {};
    return file.read(start, sizeof start) && std::equal(std::begin(start), std::end(start), kModelIdentifier);
}

std::vector<std::string> SkinCandidates(const std::string &modelPath, const std::vector<std::string> &skinNames) {
    const std::filesystem::path model(modelPath);
    const std::filesystem::path folder = model.has_parent_path() ? model.parent_path() : std::filesystem::path(".");
    std::vector<std::string> names = {model.stem().string() + kSkinExtension};
    for (const std::string &skinName : skinNames)
        names.push_back(FileNameOf(skinName));
    std::vector<std::string> candidates;
    for (const std::string &name : names) {
        const std::string found = FindFileBeside(folder.string(), name);
        if (!found.empty() && std::find(candidates.begin(), candidates.end(), found) == candidates.end())
            candidates.push_back(found);
    }
    return candidates;
}

void StartSceneWithModel(CVorpelanDoc &document, CModel *model) {
    std::string skin;
    for (const std::string &candidate : SkinCandidates(model->modelPath, model->mesh.skinNames))
        if (!model->ReadSkin(candidate, document.MaxTextureSize()).Refused()) {
            skin = candidate;
            break;
        }
    AddLoadedModel(document, model);
    if (skin.empty())
        fw::SetStatusText(fw::LoadString(IDS_MODEL_NO_SKIN));
    else
        fw::SetStatusText(
            fw::Format(fw::LoadString(IDS_MODEL_SKIN_BESIDE).c_str(), std::filesystem::path(skin).filename().c_str()));
}

} // namespace doc
