// Loads the sample figure for the export tests, quiet about messages.
#include "SampleFigure.h"

#include "MessageRecorder.h"
#include "skeleton/Figure.h"

namespace exporttest {

namespace {
// Builds the figure and the animation that export tests work on, from sample files on disk.
// LoadSampleFigure has to succeed first, because the other two functions use the mesh frames,
// vertex count and bones it loads. They work on the caller's figure, not on a copy of it.
constexpr std::int32_t kSampleSkinSize = 256; // figure.pcx
constexpr std::int32_t kSampleSteps = 99;     // two keyframes, looping: 200 frames
} // namespace

bool LoadSampleFigure(CFigure &figure) {
    testsupport::MessageRecorder quiet;
    if (figure.LoadModel(SamplePath("figure.md2")) != 1)
        return false;
    // The mesh is loaded first because LoadBones needs its vertex count.
    if (figure.skeleton.LoadBones(SamplePath("figure.bon"), figure.GetVertexCount()) != 1)
        return false;
    figure.skinPath = SamplePath("figure.pcx");
    figure.skinWidth = kSampleSkinSize;
    figure.skinHeight = kSampleSkinSize;
    // A load that succeeds but raises a message still counts as a failure.
    return quiet.messages.empty();
}

Md2AnimationFrames EveryMeshFrame(CFigure &figure, const std::string &keyframe) {
    Md2AnimationFrames frames;
    frames.keyframeNames.assign(static_cast<std::size_t>(figure.GetFrameCount()), keyframe);
    // The figure is held by reference and must outlive the returned frames; bones moved before
    // pose is called show up in its vertices.
    frames.pose = [&figure](std::int32_t i, std::vector<Vector3> &vertices) {
        vertices.resize(static_cast<std::size_t>(figure.GetVertexCount()));
        figure.DeformInMeshAxes(figure.mesh.frames[i], vertices.data());
        return true;
    };
    return frames;
}

void MakeSampleAnimation(CFigure &figure, anim::CAnimation &animation) {
    const std::vector<CSceneObject *> objects = {&figure};
    animation.loop = true;
    animation.AddMissingObjects(objects);
    animation.keyframes[0].name = "idle1";
    animation.InsertKeyframe(0, animation.KeyframeAt(0, objects));
    animation.SetStepsEverywhere(kSampleSteps);
    animation.keyframes[1].name = "idle2";
    // Both bone names must exist, since the result is dereferenced directly.
    figure.skeleton.FindBoneByName("Head", &figure.skeleton.root)->rot.z += 30.0f;
    figure.skeleton.FindBoneByName("RightArm", &figure.skeleton.root)->rot.y += 45.0f;
    animation.CaptureInto(1, objects);
    animation.ShowFrame(0, objects);
}

} // namespace exporttest
