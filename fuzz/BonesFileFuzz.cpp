// libFuzzer target: any bytes as a bones file read into a figure's skeleton, then the figure deformed by it.
#include "QuietMessages.h"

#include "fw/core/Messages.h"

#include "samplegen/Md2Model.h"
#include "samplegen/Md2Writer.h"
#include "skeleton/Figure.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// More vertices than the sample figure has, so that its ASSIGN lines from the seed corpus all land.
constexpr std::int32_t kFigureVertexCount = 300;

// The figure's mesh: one frame of kFigureVertexCount vertices, built once by our own MD2 writer.
const std::vector<std::uint8_t> &FigureMeshBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        Md2Model model;
        model.skinWidth = 1;
        model.skinHeight = 1;
        Md2Frame frame;
        frame.scale = {1.0f, 1.0f, 1.0f};
        frame.name = "fuzz";
        frame.vertices.resize(kFigureVertexCount);
        for (std::int32_t i = 0; i < kFigureVertexCount; ++i)
            frame.vertices[i].coord = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 2),
                                       static_cast<std::uint8_t>(i / 3)};
        model.frames.push_back(frame);
        std::vector<std::uint8_t> out;
        SerializeMd2(model, Md2Limits::Enforce, out);
        return out;
    }();
    return bytes;
}

// The figure whose vertices every input's bones deform: its mesh is read once, as nothing the bones
// file does changes it; each input still gets a skeleton of its own, so no run inherits another's bones.
CFigure &MeshFigure() {
    static CFigure *figure = [] {
        auto *made = new CFigure;
        const std::vector<std::uint8_t> &mesh = FigureMeshBytes();
        if (made->mesh.LoadFromMemory(mesh.data(), mesh.size()) != 1)
            __builtin_trap();
        return made;
    }();
    return *figure;
}

// Walks what the editor walks after a load: names, searches, and the deformation of every vertex.
void UseSkeleton(CSkeleton &skeleton, CFigure &figure) {
    CStringArray names;
    skeleton.CollectBoneNames(names, &skeleton.root);
    for (std::int32_t i = 0; i < skeleton.boneCount; ++i)
        skeleton.FindBoneById(skeleton.bones[i].id, &skeleton.root);
    skeleton.selectedBone = skeleton.root.id;
    skeleton.GetSelectedBone();

    const std::int32_t count = figure.GetVertexCount();
    const Vector3 *frame = figure.FrameVertices(0);
    if (count <= 0 || !frame)
        return;
    std::vector<Vector3> out(frame, frame + count);
    figure.Deform(skeleton.root.child, frame, out.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static CQuietMessages quiet;
    CFigure &figure = MeshFigure();
    // The bytes as the file's image, read as LoadBones reads a file once opened: a file on disk
    // would fuzz the open and the copy, not the reader, and cost a third of each run.
    CSkeleton skeleton;
    const scene::ReadResult result = skeleton.ReadBonesFromMemory(data, size, "fuzz.bon", figure.GetVertexCount());
    for (unsigned messageId : result.messageIds)
        fw::MessageBoxById(messageId);
    UseSkeleton(skeleton, figure);
    return 0;
}
