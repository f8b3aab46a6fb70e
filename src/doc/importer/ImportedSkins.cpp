// Finding and decoding an imported model's texture; what is missing is said, the model stays untextured.
#include "doc/importer/ImportedSkins.h"

#include "doc/ModelScene.h"
#include "doc/VorpelanDoc.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"

#include <QImage>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <new>

namespace doc {

namespace {

// Gives a model its skin from a material's image and answers with an empty string or with text for
// the user. SetImportedImage directs the work: embedded images go straight to SetPixels or
// SetImage, while named ones are first located by FindImportedImage, then read by the model or by
// Qt. Images decoded by Qt end up in SetPixels as tight RGBA rows. Refusals come back as a
// ReadResult and become a message at the end.
constexpr std::size_t kBytesPerTexel = 4;

// The extension includes its dot, so skin.PCX gives four characters and the letters start at index
// 1. The casts are needed because tolower is undefined for a negative char.
bool IsPcxName(const std::string &path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.size() == 4 && std::tolower(static_cast<unsigned char>(extension[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(extension[2])) == 'c' &&
           std::tolower(static_cast<unsigned char>(extension[3])) == 'x';
}

scene::ReadResult SetPixels(CModel &model, const std::uint8_t *rgba, std::int32_t width, std::int32_t height,
                            const std::string &path, std::int32_t maxTextureSize) {
    // Both sides are widened before multiplying, so the product is not formed in int; 256 x 128
    // gives 131072 bytes. rgba must hold at least that many.
    const std::size_t size = std::size_t(width) * std::size_t(height) * kBytesPerTexel;
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[size]);
    if (!pixels)
        return scene::ReadResult::RefusedBecause("there is not enough memory for its texture");
    std::memcpy(pixels.get(), rgba, size);
    return model.SetSkinPixels(std::move(pixels), width, height, path, maxTextureSize);
}

scene::ReadResult SetImage(CModel &model, const QImage &decoded, const std::string &path, std::int32_t maxTextureSize) {
    if (decoded.isNull())
        return scene::ReadResult::RefusedBecause("Qt's image readers cannot read it");
    const QImage rgba = decoded.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull())
        return scene::ReadResult::RefusedBecause("there is not enough memory for its texture");
    // Rows top first and tight, as the skin's pixels are kept.
    std::vector<std::uint8_t> rows(std::size_t(rgba.width()) * rgba.height() * kBytesPerTexel);
    const std::size_t rowBytes = std::size_t(rgba.width()) * kBytesPerTexel;
    // Going through constScanLine keeps the copy independent of how QImage spaces its rows. At
    // width 3, rowBytes is 12 and row 2 lands at offset 24.
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(rows.data() + y * rowBytes, rgba.constScanLine(y), rowBytes);
    return SetPixels(model, rows.data(), rgba.width(), rgba.height(), path, maxTextureSize);
}

} // namespace

// For models/a.obj naming tex\wood.png, this tries models/tex/wood.png, then models/wood.png. An
// absolute path that is no regular file goes straight on to its bare file name beside the model.
std::string FindImportedImage(const std::string &modelPath, const std::string &imagePath) {
    std::string name = imagePath;
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::filesystem::path model(modelPath);
    // A model path without a folder means the current directory.
    const std::string folder = model.has_parent_path() ? model.parent_path().string() : std::string(".");
    const std::filesystem::path named(name);
    if (named.is_absolute() && std::filesystem::is_regular_file(named))
        return named.string();
    const std::filesystem::path beside = std::filesystem::path(folder) / named;
    if (!named.is_absolute()) {
        const std::string found = FindFileBeside(beside.parent_path().string(), beside.filename().string());
        if (!found.empty())
            return found;
    }
    return FindFileBeside(folder, named.filename().string());
}

std::string ApplyImportedImage(CVorpelanDoc &document, CModel &model, const import::ImportedImage &image) {
    return SetImportedImage(model, image, document.MaxTextureSize());
}

std::string SetImportedImage(CModel &model, const import::ImportedImage &image, std::int32_t maxTextureSize) {
    scene::ReadResult result;
    std::string shownName;
    if (image.Embedded()) {
        shownName = "embedded in " + std::filesystem::path(model.modelPath).filename().string();
        // Positive sizes mark texels already in RGBA; otherwise data holds an encoded image for Qt
        // to decode.
        if (image.width > 0 && image.height > 0)
            result = SetPixels(model, image.rgba.data(), image.width, image.height, model.modelPath, maxTextureSize);
        else
            result = SetImage(model, QImage::fromData(image.data.data(), static_cast<int>(image.data.size())),
                              model.modelPath, maxTextureSize);
        // An embedded skin has no file of its own: the object names none.
        model.skinPath.clear();
    } else {
        shownName = image.path;
        const std::string path = FindImportedImage(model.modelPath, image.path);
        if (path.empty())
            return fw::Format(fw::LoadString(IDS_IMPORT_TEXTURE_MISSING).c_str(), image.path.c_str());
        // The located path is read, while shownName keeps the name the model file gave, for the
        // message.
        result = IsPcxName(path) ? model.ReadSkin(path, maxTextureSize)
                                 : SetImage(model, QImage(QString::fromStdString(path)), path, maxTextureSize);
    }
    if (!result.Refused())
        return std::string();
    return fw::Format(fw::LoadString(IDS_IMPORT_TEXTURE_REFUSED).c_str(), shownName.c_str(), result.text.c_str());
}

} // namespace doc
