// An MD2 model opened as a file: a new untitled scene holding it, its skin found beside it.
#pragma once

#include <string>
#include <vector>

class CModel;
class CVorpelanDoc;

namespace doc {

// What the Open dialog offers besides scenes, as a description|pattern pair: MD2 models.
constexpr const char *kModelOpenFilter = "Quake2 models (*.md2)|*.md2|";
// The same with the formats the import reads after it.
std::string ModelOpenFilters();

// True for a file that opens as a model rather than as a scene: a regular file named "*.md2"
// (in any case) or starting with the MD2 identifier "IDP2".
bool IsModelFile(const std::string &path);

// name in folder: the file of exactly that name, else the one whose name differs only in case;
// empty when neither is a regular file there.
std::string FindFileBeside(const std::string &folder, const std::string &name);

// The skins tried for the model at modelPath, in order, each an existing regular file beside
// the model: its own base name with ".pcx", then the file name of each skin name of its header
// (the folders in those names are the model author's, not ours). A name is matched exactly
// first, else regardless of case; none is listed twice.
std::vector<std::string> SkinCandidates(const std::string &modelPath, const std::vector<std::string> &skinNames);

// The document is new and empty, its view open: the model (loaded already, now the document's)
// joins it with the first candidate skin that loads, and the status bar says which skin that
// was, or that none was found and the model is shown untextured.
void StartSceneWithModel(CVorpelanDoc &document, CModel *model);

} // namespace doc
