// The skin's size from the loaded model or its PCX file.
#include "export/ExportSkinSize.h"

#include "mesh/ImageResult.h"
#include "mesh/Model.h"
#include "mesh/PcxImage.h"

void ExportSkinSize(const CModel &object, std::int32_t &width, std::int32_t &height) {
    width = object.skinWidth;
    height = object.skinHeight;
    if (object.texturePixels || object.skinPath.empty())
        return;
    CPcxImage image;
    if (image.Load(object.skinPath) == kImageOk) {
        width = image.width;
        height = image.height;
    }
}
