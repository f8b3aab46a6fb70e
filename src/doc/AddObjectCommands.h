// The two add commands of the document: a textured model, or a figure with its bones.
#pragma once

#include "scene/ReadResult.h"
#include "scene/SceneTypes.h"

#include <cstdint>
#include <string>

class CLight;
class CModel;
class CVorpelanDoc;

namespace doc {

// The file dialogs: filter in description|pattern pairs ended by "||", extension for bare names.
// The model dialog's: MD2 first, then the formats the import reads.
std::string ModelFileFilter();
constexpr const char *kModelFileExtension = "md2";
constexpr const char *kSkinFileFilter = "PCX Image (*.pcx)|*.pcx|All Files (*.*)|*.*||";
constexpr const char *kSkinFileExtension = "pcx";
constexpr const char *kBonesFileFilter = "Bones (*.bon)|*.bon|All Files (*.*)|*.*||";
constexpr const char *kBonesFileExtension = "bon";

// Asks for a model file, then a skin; the model joins the document once its file has loaded.
// A file of an exchange format is imported instead, its textures as the skins.
void AddModel(CVorpelanDoc &document);
// Asks for a model file, a bones file, then a skin; the figure joins once its model has loaded.
// A file of an exchange format is imported instead, as figures.
void AddFigure(CVorpelanDoc &document);

// A model loaded already joins the document's tail as one Add Model step; the document owns it.
void AddLoadedModel(CVorpelanDoc &document, CModel *model);

// A new light, white, point and on, joins the document's tail at scenePosition (the coordinates
// the objects' draws start from) as one Add Light step. Answers it, or null without memory.
CLight *AddLight(CVorpelanDoc &document, const Vector3 &scenePosition);

} // namespace doc
