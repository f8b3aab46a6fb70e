// Gathering an object's triangles, skin and posed frames, with the frame names and the warnings.
#include "export/Md2ObjectExport.h"

#include "anim/FrameRuns.h"
#include "anim/PosedVertices.h"
#include "export/Md2FrameNames.h"
#include "export/Md2Limits.h"
#include "export/Md2PlayerTemplate.h"
#include "export/Md2SkinName.h"
#include "export/Md2SkinSize.h"
#include "mesh/ImageResult.h"
#include "mesh/PcxImage.h"

namespace {

// The sizes the texture coordinates go from and to: the source's (its MD2 header's; an imported
// mesh's texels are fractions of texelScale) and the skin's, the model's texture once it has one,
// else its PCX file's (an export without a window loads no skin). fault: why the skin named is no
// 8-bit PCX, which Quake II needs, else empty.
Md2SkinSizes SkinSizes(const CModel &object, std::string &fault) {
    Md2SkinSizes sizes;
    sizes.source = object.mesh.texelScale > 0 ? Md2SkinSize{object.mesh.texelScale, object.mesh.texelScale}
                                              : Md2SkinSize{object.mesh.skinWidth, object.mesh.skinHeight};
    if (object.texturePixels) {
        sizes.skinKnown = true;
        sizes.skin = {object.skinWidth, object.skinHeight};
    }
    if (object.skinPath.empty())
        return sizes;
    CPcxImage image;
    const std::int32_t result = image.Load(object.skinPath);
    if (result != kImageOk) {
        fault = ImageResultText(result);
    } else if (!object.texturePixels) {
        sizes.skinKnown = true;
        sizes.skin = {image.width, image.height};
    }
    return sizes;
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

std::string SizeText(Md2SkinSize size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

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
        model.triangles.assign(object.mesh.triangles, object.mesh.triangles + object.mesh.triangleCount);
    std::string skinFault;
    const Md2SkinSizes sizes = SkinSizes(object, skinFault);
    const Md2SkinSize written = WrittenMd2SkinSize(sizes, model.triangles);
    ScaleMd2Texels(model.triangles, sizes.source, written);
    model.skinWidth = written.width;
    model.skinHeight = written.height;
    if (!object.skinPath.empty())
        model.skins.push_back(Md2SkinName(object.skinPath, md2Path, settings));

    const std::vector<std::string> names = NameMd2FramesByBase(FrameBases(frames, settings.playerTemplate));
    model.frames.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        model.frames[i].name = names[i];
        if (!frames.pose || !frames.pose(static_cast<std::int32_t>(i), model.frames[i].vertices))
            return {Md2ExportError::PoseFailed, "The pose of frame \"" + names[i] + "\" could not be made."};
    }

    if (!skinFault.empty())
        plan.warnings.push_back("The skin " + object.skinPath + " is no skin Quake II loads: " + skinFault +
                                ". The file is written for a skin of " + SizeText(written) + ".");
    else if (!object.skinPath.empty())
        plan.warnings = Md2SkinWarnings(model.skinWidth, model.skinHeight);
    if (settings.playerTemplate) {
        const Md2PlayerCheck check = CheckPlayerFrames(names);
        if (!check.Matches())
            plan.warnings.push_back(check.Message());
    }
    return CheckMd2Limits(model, IndexMd2Triangles(model.triangles));
}
