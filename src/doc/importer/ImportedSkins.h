// An imported material's diffuse image as a model's skin: a file beside the model, or embedded.
#pragma once

#include "import/ImportedScene.h"

#include <cstdint>
#include <string>

class CModel;
class CVorpelanDoc;

namespace doc {

// The image's file as the model file names it: the path from the model's folder, else its file
// name alone beside the model (either slash, any case); empty when not found.
std::string FindImportedImage(const std::string &modelPath, const std::string &imagePath);

// Gives model the image as its skin (PCX through our reader, the rest through Qt's image
// readers), held to maxTextureSize. Empty when the skin is set; else the image's name and why it
// is not, for the status bar ("Texture ... not found").
std::string SetImportedImage(CModel &model, const import::ImportedImage &image, std::int32_t maxTextureSize);
// The same held to the largest texture the document's views take.
std::string ApplyImportedImage(CVorpelanDoc &document, CModel &model, const import::ImportedImage &image);

} // namespace doc
