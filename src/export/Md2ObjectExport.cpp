// Gathering an object's triangles, skin and posed frames, with the frame names and the warnings.
#include "export/Md2ObjectExport.h"

#include "anim/FrameRuns.h"
#include "anim/PosedVertices.h"
#include "export/ExportSkinSize.h"
#include "export/Md2FrameNames.h"
#include "export/Md2Limits.h"
#include "export/Md2PlayerTemplate.h"
#include "export/Md2SkinName.h"

#include <cmath>

namespace {

// An imported mesh's texels are fractions of its texture (scale to a whole one); an MD2 holds
// skin pixels.
void TexelsToSkinPixels(std::int32_t scale, std::int32_t width, std::int32_t height,
                        std::vector<MeshTriangle> &triangles) {
    const double across = static_cast<double>(width) / scale;
    const double down = static_cast<double>(height) / scale;
    for (MeshTriangle &triangle : triangles)
        for (MeshTexel &texel : triangle.texel) {
            texel.s = static_cast<std::int32_t>(std::lround(texel.s * across));
            texel.t = static_cast<std::int32_t>(std::lround(texel.t * down));
        }
}

// Each frame's base: its run's name as it stands (under the player template, the template run it
// names), else its keyframe name's base.
std::vector<Md2FrameBase> FrameBases(const Md2AnimationFrames &frames, bool playerTemplate) {
    std::vector<Md2FrameBase> bases;
    for (std::size_t i = 0; i < frames.keyframeNames.size(); ++i) {
        const std::string run = i < frames.runNames.size() ? frames.runNames[i] : std::string();
        const std::string &name = run.empty() ? frames.keyframeNames[i] : run;
        if (playerTemplate)
            bases.push_back(Md2PlayerFrameBase(name));
        else
            bases.push_back(run.empty() ? Md2FrameBase{Md2FrameBaseName(name), 0} : Md2FrameBase{run, 0});
    }
    return bases;
}

} // namespace

Md2AnimationFrames AnimationFrames(const anim::CAnimation &animation, CModel &object) {
    Md2AnimationFrames frames;
    const std::int32_t count = animation.FrameCount();
    for (std::int32_t frame = 0; frame < count; ++frame)
        frames.keyframeNames.push_back(animation.keyframes[animation.Locate(frame).keyframe].name);
    for (const anim::FrameLabel &label : anim::FrameLabels(animation))
        frames.runNames.push_back(label.run ? label.name : std::string());
    frames.pose = [&animation, &object](std::int32_t frame, std::vector<Vector3> &vertices) {
        return anim::PosedVertices(animation, frame, object, vertices, anim::PoseSpace::Mesh);
    };
    return frames;
}

Md2ExportCheck PlanMd2Export(CModel &object, const Md2AnimationFrames &frames, const Md2ExportSettings &settings,
                             const std::string &md2Path, Md2ExportPlan &plan) {
    plan = Md2ExportPlan();
    Md2ExportModel &model = plan.model;
    if (object.GetVertexCount() <= 0)
        return {Md2ExportError::NoMesh, "The object has no mesh to export."};
    const Md2ExportCheck frameCount = CheckMd2FrameCount(frames.keyframeNames.size());
    if (!frameCount.Ok())
        return frameCount;

    model.vertexCount = object.GetVertexCount();
    if (object.mesh.triangles)
        model.triangles.assign(object.mesh.triangles.get(), object.mesh.triangles.get() + object.mesh.triangleCount);
    ExportSkinSize(object, model.skinWidth, model.skinHeight);
    if (object.mesh.texelScale > 0)
        TexelsToSkinPixels(object.mesh.texelScale, model.skinWidth, model.skinHeight, model.triangles);
    if (!object.skinPath.empty())
        model.skins.push_back(Md2SkinName(object.skinPath, md2Path, settings.skinName, settings.playerName));

    const std::vector<std::string> names = NameMd2FramesByBase(FrameBases(frames, settings.playerTemplate));
    model.frames.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        model.frames[i].name = names[i];
        if (!frames.pose || !frames.pose(static_cast<std::int32_t>(i), model.frames[i].vertices))
            return {Md2ExportError::PoseFailed, "The pose of frame \"" + names[i] + "\" could not be made."};
    }

    if (!object.skinPath.empty())
        plan.warnings = Md2SkinWarnings(model.skinWidth, model.skinHeight);
    if (settings.playerTemplate) {
        const Md2PlayerCheck check = CheckPlayerFrames(names);
        if (!check.Matches())
            plan.warnings.push_back(check.Message());
    }
    return CheckMd2Limits(model, IndexMd2Triangles(model.triangles));
}
