// The glTF export's steps in order: each object planned, its skin as PNG, the document, the atomic write.
#include "doc/gltfexport/GltfExportFile.h"

#include "doc/ObjectFiles.h"
#include "export/GltfClips.h"
#include "export/GltfObjectExport.h"
#include "export/GltfWriter.h"
#include "fw/core/FileWriter.h"
#include "mesh/ImageResult.h"
#include "mesh/Model.h"
#include "mesh/PcxImage.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <map>

namespace doc {

namespace {

// Turns a list of scene objects into one glTF file. ExportGltfFile plans each object into a
// GltfScene, gives it the skin SkinAsPng makes, encodes the whole scene in memory and only then
// goes to the disk, so a refusal at an earlier step leaves path as it was. A skin is sought as
// PCX, then through Qt's image readers, then in the pixels the model holds; a null QImage is how
// each source says it has nothing.
QImage PcxSkin(const std::string &path) {
    CPcxImage pcx;
    if (pcx.Load(path) != kImageOk || pcx.width <= 0 || pcx.height <= 0 || !pcx.pixels || !pcx.palette)
        return QImage();
    QImage image(pcx.width, pcx.height, QImage::Format_RGB888);
    for (int y = 0; y < pcx.height; ++y) {
        // Each row is asked for by itself because QImage pads rows to four bytes: 5 pixels fill 15
        // bytes of a 16-byte row.
        uchar *row = image.scanLine(y);
        for (int x = 0; x < pcx.width; ++x) {
            const std::uint8_t index = pcx.pixels[static_cast<std::size_t>(y) * pcx.width + x];
            const std::uint8_t *colour = &pcx.palette[index * CPaletteImage::kBytesPerPaletteEntry];
            row[3 * x] = colour[0];
            row[3 * x + 1] = colour[1];
            row[3 * x + 2] = colour[2];
        }
    }
    return image;
}

// The skin as the model holds it for drawing (an embedded texture has no file): scaled to a power
// of two, which texture coordinates in fractions of the image do not notice.
QImage TextureSkin(const CModel &object) {
    if (!object.texturePixels || object.textureWidth <= 0 || object.textureHeight <= 0)
        return QImage();
    // This QImage only borrows texturePixels; the copy returned owns its pixels, so it stays valid
    // when the model frees or replaces its own.
    const QImage view(object.texturePixels, object.textureWidth, object.textureHeight, object.textureWidth * 4,
                      QImage::Format_RGBA8888);
    return view.copy();
}

} // namespace

std::vector<std::uint8_t> SkinAsPng(const CModel &object) {
    QImage image;
    if (!object.skinPath.empty()) {
        image = PcxSkin(object.skinPath);
        // An imported model's skin may be any image Qt reads.
        if (image.isNull())
            image.load(QString::fromStdString(object.skinPath));
    }
    // Reached without a path as well as after an unreadable file, so an object whose file is gone
    // still exports the texture it is drawn with.
    if (image.isNull())
        image = TextureSkin(object);
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

GltfExportCheck ExportGltfFile(const std::vector<CModel *> &objects, const anim::CAnimation &animation,
                               std::int32_t frame, const GltfExportSettings &settings, const std::string &path,
                               GltfExportSummary *summary, const std::vector<std::string> &sceneInputs) {
    if (objects.empty())
        return {GltfExportError::NoObject, "There is no figure or model to export."};
    GltfScene scene;
    const bool animated = animation.KeyframeCount() > 1;
    const GltfTimeline timeline = PlanGltfTimeline(animation);
    if (animated) {
        // keyframes.front() needs a keyframe to exist, which animated guarantees.
        scene.animationName = animation.keyframes.front().name;
        for (const GltfKey &key : timeline.keys)
            scene.keyTimes.push_back(key.time);
        for (const GltfKey &key : timeline.frames)
            scene.frameTimes.push_back(key.time);
        scene.clips = PlanGltfClips(animation, timeline);
    }
    GltfObjectRequest request;
    request.frame = frame;
    // The request keeps a pointer to timeline, which therefore has to live until the last object
    // is planned.
    request.timeline = animated ? &timeline : nullptr;
    request.metresPerUnit = settings.metresPerUnit;
    request.md2FramesAsMorphTargets = settings.md2FramesAsMorphTargets;
    std::vector<std::string> notes;
    std::map<std::string, int> names;
    for (CModel *object : objects) {
        GltfObject planned;
        const GltfExportCheck check = PlanGltfObject(*object, animation, request, planned, notes);
        if (!check.Ok())
            return check;
        // Two objects of one MD2 file are told apart in the file's node list.
        const int seen = ++names[planned.name];
        // Three objects planned as "ogre" become "ogre", "ogre 2" and "ogre 3". The number is
        // added before the skin is made, so that a note names the object as the file does.
        if (seen > 1)
            planned.name += " " + std::to_string(seen);
        planned.skinPng = SkinAsPng(*object);
        // An object that never had a skin path is no loss and gets no note.
        if (planned.skinPng.empty() && !object->skinPath.empty())
            notes.push_back("The skin " + object->skinPath + " could not be read: " + planned.name +
                            " has no texture.");
        scene.objects.push_back(std::move(planned));
    }
    std::vector<std::uint8_t> bytes;
    const GltfExportCheck encoded = EncodeGltf(scene, GltfKindForPath(path), bytes);
    if (!encoded.Ok())
        return encoded;
    // No file the export reads may be the one it writes.
    std::vector<std::string> inputs = sceneInputs;
    for (const CModel *object : objects)
        AppendFilesReadBy(*object, inputs);
    // An empty entry names no file, so it is dropped before path is compared with the inputs.
    inputs.erase(std::remove(inputs.begin(), inputs.end(), std::string()), inputs.end());
    const fw::FileWriteError written = fw::WriteWholeFile(path, bytes.data(), bytes.size(), inputs);
    if (!written.Ok())
        return {GltfExportError::WriteFailed, "Could not write " + path + ": " + written.reason + "."};
    // Filled only once the file is written; after any failure the caller's summary is as it was.
    if (summary) {
        summary->objects = static_cast<std::int32_t>(scene.objects.size());
        summary->animated = animated;
        summary->notes = notes;
    }
    return {};
}

} // namespace doc
