// MD2 serialisation with every count and offset in the header derived from what is written.
#include "samplegen/Md2Writer.h"

#include "samplegen/ByteSink.h"
#include "samplegen/FileOutput.h"
#include "samplegen/Md2Layout.h"

#include <cstddef>

namespace {

std::int32_t Count(std::size_t size) { return static_cast<std::int32_t>(size); }

bool FramesAgree(const Md2Model &model) {
    for (const Md2Frame &frame : model.frames)
        if (frame.vertices.size() != model.frames.front().vertices.size())
            return false;
    return true;
}

bool IndexIn(std::int16_t index, std::size_t tableSize) {
    return index >= 0 && static_cast<std::size_t>(index) < tableSize;
}

bool WithinLimits(const Md2Model &model, std::size_t vertexCount) {
    if (model.frames.empty() || model.skinWidth <= 0 || model.skinHeight <= 0)
        return false;
    if (model.skinNames.size() > md2::kMaxSkins || vertexCount > md2::kMaxVertices ||
        model.triangles.size() > md2::kMaxTriangles || model.frames.size() > md2::kMaxFrames ||
        model.texCoords.size() > md2::kMaxTexCoords)
        return false;
    for (const std::string &name : model.skinNames)
        if (name.size() >= static_cast<std::size_t>(md2::kSkinNameSize))
            return false;
    for (const Md2Frame &frame : model.frames)
        if (frame.name.size() >= static_cast<std::size_t>(md2::kFrameNameSize))
            return false;
    for (const Md2Triangle &triangle : model.triangles)
        for (int corner = 0; corner < 3; ++corner)
            if (!IndexIn(triangle.vertex[corner], vertexCount) ||
                !IndexIn(triangle.texCoord[corner], model.texCoords.size()))
                return false;
    return true;
}

// Texture coordinate as a fraction of the skin, or 0 when the corner or the skin size gives none.
float SkinFraction(const Md2Model &model, std::int16_t texIndex, bool alongS) {
    if (!IndexIn(texIndex, model.texCoords.size()))
        return 0.0f;
    const Md2TexCoord &coord = model.texCoords[static_cast<std::size_t>(texIndex)];
    const std::int32_t extent = alongS ? model.skinWidth : model.skinHeight;
    if (extent <= 0)
        return 0.0f;
    return static_cast<float>(alongS ? coord.s : coord.t) / static_cast<float>(extent);
}

// A positive count starts a strip of that many vertices; a zero word ends the list.
void PutGlCommands(ByteSink &sink, const Md2Model &model) {
    if (model.writeGlCommands) {
        for (const Md2Triangle &triangle : model.triangles) {
            sink.PutI32(3);
            for (int corner = 0; corner < 3; ++corner) {
                sink.PutF32(SkinFraction(model, triangle.texCoord[corner], true));
                sink.PutF32(SkinFraction(model, triangle.texCoord[corner], false));
                sink.PutI32(triangle.vertex[corner]);
            }
        }
    }
    sink.PutI32(0);
}

std::int32_t GlCommandWords(const Md2Model &model) {
    const std::int32_t perTriangle = 1 + 3 * md2::kGlCommandVertexSize;
    return (model.writeGlCommands ? perTriangle * Count(model.triangles.size()) : 0) + 1;
}

} // namespace

std::int32_t SerializeMd2(const Md2Model &model, Md2Limits limits, std::vector<std::uint8_t> &out) {
    if (!FramesAgree(model))
        return 0;
    const std::size_t vertexCount = model.frames.empty() ? 0 : model.frames.front().vertices.size();
    if (limits == Md2Limits::Enforce && !WithinLimits(model, vertexCount))
        return 0;

    const std::int32_t vertices = Count(vertexCount);
    const std::int32_t frameSize = md2::FrameSize(vertices);
    const std::int32_t glWords = GlCommandWords(model);
    const std::int32_t skinsOffset = md2::kHeaderSize;
    const std::int32_t texCoordsOffset = skinsOffset + md2::kSkinNameSize * Count(model.skinNames.size());
    const std::int32_t trianglesOffset = texCoordsOffset + md2::kTexCoordSize * Count(model.texCoords.size());
    const std::int32_t framesOffset = trianglesOffset + md2::kTriangleSize * Count(model.triangles.size());
    const std::int32_t glCommandsOffset = framesOffset + frameSize * Count(model.frames.size());
    const std::int32_t endOffset = glCommandsOffset + 4 * glWords;

    ByteSink sink;
    sink.PutI32(md2::kIdentifier);
    sink.PutI32(md2::kVersion);
    sink.PutI32(model.skinWidth);
    sink.PutI32(model.skinHeight);
    sink.PutI32(frameSize);
    sink.PutI32(Count(model.skinNames.size()));
    sink.PutI32(vertices);
    sink.PutI32(Count(model.texCoords.size()));
    sink.PutI32(Count(model.triangles.size()));
    sink.PutI32(glWords);
    sink.PutI32(Count(model.frames.size()));
    sink.PutI32(skinsOffset);
    sink.PutI32(texCoordsOffset);
    sink.PutI32(trianglesOffset);
    sink.PutI32(framesOffset);
    sink.PutI32(glCommandsOffset);
    sink.PutI32(endOffset);

    // Names are cut one byte short of their field, so that they always end in a NUL.
    for (const std::string &name : model.skinNames)
        sink.PutFixedText(name.substr(0, md2::kSkinNameSize - 1), md2::kSkinNameSize);
    for (const Md2TexCoord &coord : model.texCoords) {
        sink.PutI16(coord.s);
        sink.PutI16(coord.t);
    }
    for (const Md2Triangle &triangle : model.triangles) {
        for (std::int16_t index : triangle.vertex)
            sink.PutI16(index);
        for (std::int16_t index : triangle.texCoord)
            sink.PutI16(index);
    }
    for (const Md2Frame &frame : model.frames) {
        for (float value : frame.scale)
            sink.PutF32(value);
        for (float value : frame.translate)
            sink.PutF32(value);
        sink.PutFixedText(frame.name.substr(0, md2::kFrameNameSize - 1), md2::kFrameNameSize);
        for (const Md2PackedVertex &vertex : frame.vertices) {
            for (std::uint8_t coord : vertex.coord)
                sink.PutU8(coord);
            sink.PutU8(vertex.normalIndex);
        }
    }
    PutGlCommands(sink, model);

    out.swap(sink.Bytes());
    return 1;
}

std::int32_t WriteMd2File(const std::string &path, const Md2Model &model) {
    std::vector<std::uint8_t> bytes;
    if (!SerializeMd2(model, Md2Limits::Enforce, bytes))
        return 0;
    return WriteFileBytes(path, bytes);
}
