// Turns the designed figure into file contents: frames in file coordinates, bones with TRANS between joints.
#include "samplegen/FigureSample.h"

#include "samplegen/FigureDesign.h"
#include "samplegen/FigureMesh.h"
#include "samplegen/FigurePose.h"
#include "samplegen/FigureSkin.h"
#include "samplegen/Md2FramePacker.h"
#include "samplegen/SampleAxes.h"

#include <cstdio>

namespace {

constexpr std::int32_t kRootId = 0;
constexpr std::int32_t kDefaultBone = 0;
// The root's shape sits where the pelvis's does; at half size the pelvis can still be picked.
constexpr float kRootShapeScale = 0.5f;

std::string FrameName(std::int32_t frame) {
    char name[16];
    std::snprintf(name, sizeof name, "idle%03d", static_cast<int>(frame));
    return name;
}

std::int32_t BoneId(std::int32_t boneIndex) { return boneIndex == kRootParent ? kRootId : boneIndex + 1; }

SampleVec3 ParentJoint(const FigureBone &bone) {
    return bone.parent == kRootParent ? SampleVec3{} : FigureBones()[static_cast<std::size_t>(bone.parent)].joint;
}

std::string Remark(const FigureBone &bone, std::int32_t index) {
    if (index == kDefaultBone)
        return std::string(bone.name) + ": the default bone, owning every vertex that no ASSIGN line moves";
    if (!bone.owns)
        return std::string(bone.name) + ": tip, so that its parent draws a shape and can be picked";
    return bone.name;
}

} // namespace

Md2Model BuildFigureModel() {
    const FigureMesh mesh = BuildFigureMesh();
    Md2Model model;
    model.skinWidth = kFigureSkinSize;
    model.skinHeight = kFigureSkinSize;
    model.skinNames = {kFigureSkinName};
    model.texCoords = mesh.geometry.TexCoords();
    model.triangles = mesh.geometry.Triangles();
    for (std::int32_t frame = 0; frame < kFigureFrameCount; ++frame) {
        std::vector<SampleVec3> positions = PoseFigureFrame(mesh, frame);
        for (SampleVec3 &position : positions)
            position = FigureFileFromDisplay(position);
        model.frames.push_back(PackMd2Frame(FrameName(frame), positions));
    }
    return model;
}

BonesFileModel BuildFigureBones() {
    const FigureMesh mesh = BuildFigureMesh();
    BonesFileModel file;
    file.headerComments = {"The sample figure's skeleton for figure.md2, written by marovex-samplegen.",
                           "Every body part follows the bone of its name; the tips only give limbs a shape."};

    file.root.remark = "root";
    file.root.comments = {"No ROT: the bones stand in the mesh's own axes (Quake II's: z up, facing +x)",
                          "SCALE shrinks only the root's own shape"};
    file.root.name = "Figure";
    file.root.id = kRootId;
    file.root.scale = SampleVec3{kRootShapeScale, kRootShapeScale, kRootShapeScale};

    const std::vector<FigureBone> &bones = FigureBones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const FigureBone &bone = bones[i];
        const auto index = static_cast<std::int32_t>(i);
        BoneSection section;
        section.remark = Remark(bone, index);
        section.name = bone.name;
        section.id = BoneId(index);
        section.parent = BoneId(bone.parent);
        section.trans = FigureFileFromDisplay(bone.joint - ParentJoint(bone));
        if (bone.rotLimit > 0.0f) {
            section.rotMin = SampleVec3{-bone.rotLimit, -bone.rotLimit, -bone.rotLimit};
            section.rotMax = SampleVec3{bone.rotLimit, bone.rotLimit, bone.rotLimit};
        }
        // The default bone takes its part by owning what nobody else lists.
        if (bone.owns && index != kDefaultBone) {
            for (std::size_t v = 0; v < mesh.vertexPart.size(); ++v)
                if (mesh.vertexPart[v] == *bone.owns)
                    section.assign.push_back(static_cast<std::int32_t>(v));
        }
        file.bones.push_back(section);
    }
    return file;
}

PcxImage8 BuildFigureSkin() { return PaintFigureSkin(); }
