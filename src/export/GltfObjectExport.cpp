// Mesh split at texture seams, normals, skin weights, and each pose as node transforms for a glTF export.
#include "export/GltfObjectExport.h"

#include "anim/PoseCapture.h"
#include "export/ExportSkinSize.h"
#include "export/GltfAxes.h"
#include "export/GltfTransform.h"
#include "mesh/Model.h"
#include "scene/EditContext.h"
#include "skeleton/BoneTransform.h"
#include "skeleton/Figure.h"
#include "skeleton/Matrix4Math.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace {

using Vec = std::array<double, 3>;

Vec ToVec(const Vector3 &v) { return {v.x, v.y, v.z}; }
Vec Minus(const Vec &a, const Vec &b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Plus(const Vec &a, const Vec &b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Times(const Vec &a, const Vec &b) { return {a[0] * b[0], a[1] * b[1], a[2] * b[2]}; }

// A parent's scale this small is taken as this, so that nothing divides by zero.
constexpr double kSmallestScale = 1e-6;
// Two scale factors closer than this are the same.
constexpr double kScaleTolerance = 1e-6;
// Weights at or below this are no weight.
constexpr float kNoWeight = 1e-6f;

double SafeScale(double s) { return std::fabs(s) < kSmallestScale ? (s < 0 ? -kSmallestScale : kSmallestScale) : s; }
Vec Over(const Vec &a, const Vec &b) {
    return {a[0] / SafeScale(b[0]), a[1] / SafeScale(b[1]), a[2] / SafeScale(b[2])};
}

bool Uniform(const Vec &s) {
    return std::fabs(s[0] - s[1]) <= kScaleTolerance && std::fabs(s[0] - s[2]) <= kScaleTolerance;
}

bool IsIdentityTurn(const anim::Quaternion &q) { return std::fabs(std::fabs(q.w) - 1.0) <= 1e-12; }

std::string BaseName(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

// Each triangle corner's vertex with its texel is one glTF vertex: the MD2 shares positions across
// a texture seam, glTF cannot.
void SplitMesh(const CModel &object, const Vector3 *frame, const GltfAxes &axes, GltfMeshData &mesh) {
    std::int32_t skinWidth = 1;
    std::int32_t skinHeight = 1;
    ExportSkinSize(object, skinWidth, skinHeight);
    // An imported mesh's texels are fractions of its texture already, counted to texelScale.
    if (object.mesh.texelScale > 0)
        skinWidth = skinHeight = object.mesh.texelScale;
    const double width = std::max(skinWidth, 1);
    const double height = std::max(skinHeight, 1);
    const std::int32_t vertexCount = object.mesh.vertexCount;

    // Smooth normals per MD2 vertex: the sum of its faces' normals, each weighted by its area.
    std::vector<Vec> normals(static_cast<std::size_t>(std::max(vertexCount, 0)), Vec{0.0, 0.0, 0.0});
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::uint32_t> made;
    for (std::int32_t n = 0; n < object.mesh.triangleCount; ++n) {
        const MeshTriangle &triangle = object.mesh.triangles[n];
        bool inside = true;
        for (int c = 0; c < MeshTriangle::kCorners; ++c)
            inside = inside && triangle.vertex[c] >= 0 && triangle.vertex[c] < vertexCount;
        if (!inside)
            continue;
        const Vec a = ToVec(frame[triangle.vertex[0]]);
        const Vec b = ToVec(frame[triangle.vertex[1]]);
        const Vec c = ToVec(frame[triangle.vertex[2]]);
        const Vec u = Minus(b, a);
        const Vec v = Minus(c, a);
        const Vec face = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        for (int corner = 0; corner < MeshTriangle::kCorners; ++corner) {
            const std::int32_t vertex = triangle.vertex[corner];
            Vec &sum = normals[static_cast<std::size_t>(vertex)];
            sum = Plus(sum, face);
            const auto key = std::make_tuple(vertex, triangle.texel[corner].s, triangle.texel[corner].t);
            auto it = made.find(key);
            if (it == made.end()) {
                it = made.emplace(key, static_cast<std::uint32_t>(mesh.positions.size())).first;
                const Vec p = axes.Point(ToVec(frame[vertex]));
                mesh.positions.push_back(
                    {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
                mesh.texCoords.push_back({static_cast<float>(triangle.texel[corner].s / width),
                                          static_cast<float>(triangle.texel[corner].t / height)});
                mesh.sourceVertices.push_back(vertex);
            }
            mesh.indices.push_back(it->second);
        }
    }
    for (const std::int32_t vertex : mesh.sourceVertices) {
        const Vec n = GltfAxes::Direction(normals[static_cast<std::size_t>(vertex)]);
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A vertex of degenerate faces only still needs a unit normal.
        if (!(length > 0.0) || !std::isfinite(length))
            mesh.normals.push_back({0.0f, 1.0f, 0.0f});
        else
            mesh.normals.push_back({static_cast<float>(n[0] / length), static_cast<float>(n[1] / length),
                                    static_cast<float>(n[2] / length)});
    }
}

// The model's placement as its draw applies it: shifted, then turned about the scene origin.
Matrix4 ModelPlacement(const CSceneObject &object) {
    Matrix4 m = RotationAboutY(-object.angles[0]);
    m = MultiplyMatrices(m, RotationAboutZ(object.angles[1]));
    m = MultiplyMatrices(m, RotationAboutX(-object.angles[2]));
    return MultiplyMatrices(m, TranslationMatrix({-object.position.z, -object.position.x, object.position.y}));
}

// The figure's placement as its draw gives it to its mesh posed in mesh axes: the root bone's transform.
Matrix4 FigurePlacement(const CFigure &figure) { return BoneLocalMatrix(figure.skeleton.root); }

GltfTransform ScaledPlacement(const Matrix4 &placement, const GltfAxes &axes) {
    GltfTransform out = RigidTransform(placement);
    out.translation = axes.Point(out.translation);
    out.rotation = GltfAxes::Turn(out.rotation);
    return out;
}

std::int32_t BoneIndex(const CSkeleton &skeleton, const CBone *bone) {
    if (!bone || bone < skeleton.bones.get() || bone >= skeleton.bones.get() + skeleton.boneCount)
        return -1;
    return static_cast<std::int32_t>(bone - skeleton.bones.get());
}

// Up to four strongest bones per MD2 vertex, what is left to 1 on the root, normalised.
std::vector<GltfVertexWeights> VertexWeights(const CFigure &figure, std::vector<std::string> &notes) {
    const CSkeleton &skeleton = figure.skeleton;
    const std::int32_t vertexCount = std::max(figure.mesh.vertexCount, 0);
    std::vector<GltfVertexWeights> out(static_cast<std::size_t>(vertexCount));
    std::int32_t tooMany = 0;
    std::int32_t overOne = 0;
    for (std::int32_t v = 0; v < vertexCount; ++v) {
        std::vector<std::pair<float, std::int32_t>> bones;
        for (std::int32_t b = 0; b < skeleton.boneCount; ++b) {
            const std::vector<float> &weights = skeleton.bones[b].weights;
            if (static_cast<std::size_t>(v) < weights.size() && weights[static_cast<std::size_t>(v)] > kNoWeight)
                bones.emplace_back(weights[static_cast<std::size_t>(v)], b);
        }
        // Strongest first; of equal weights the bone first in the file.
        std::stable_sort(bones.begin(), bones.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        if (bones.size() > GltfVertexWeights::kSlots) {
            ++tooMany;
            bones.resize(GltfVertexWeights::kSlots);
        }
        double sum = 0.0;
        for (const auto &bone : bones)
            sum += bone.first;
        if (sum > 1.0 + kNoWeight)
            ++overOne;
        // What the bones leave of a vertex stays where the mesh has it: the root's own frame.
        const double rest = 1.0 - sum;
        if (rest > kNoWeight && bones.size() < GltfVertexWeights::kSlots) {
            bones.emplace_back(static_cast<float>(rest), -1);
            sum = 1.0;
        }
        GltfVertexWeights &slot = out[static_cast<std::size_t>(v)];
        float written = 0.0f;
        for (std::size_t i = 0; i < bones.size(); ++i) {
            slot.joints[i] = static_cast<std::uint16_t>(bones[i].second + 1);
            slot.weights[i] = static_cast<float>(bones[i].first / sum);
            written += slot.weights[i];
        }
        if (bones.empty())
            slot.weights[0] = 1.0f;
        else
            slot.weights[0] += 1.0f - written; // the float sum exactly 1, as readers check it
    }
    if (tooMany > 0)
        notes.push_back(std::to_string(tooMany) +
                        " vertices follow more than four bones: each keeps its four strongest.");
    if (overOne > 0)
        notes.push_back(std::to_string(overOne) +
                        " vertices have bone weights adding up to more than 1: they are scaled to 1.");
    return out;
}

// The joint bone i becomes: its pivot, and its inverse bind matrix in glTF's axes.
GltfJoint JointOf(const CSkeleton &skeleton, std::int32_t i, const anim::ObjectPose &bind, const GltfAxes &axes) {
    const CBone &bone = skeleton.bones[i];
    GltfJoint joint;
    joint.name = bone.name;
    joint.parent = BoneIndex(skeleton, bone.parent);
    joint.bound = bone.bound;
    if (bone.bound) {
        joint.inverseBind = axes.Map(bone.bindInverse);
        return joint;
    }
    const std::size_t index = static_cast<std::size_t>(i);
    joint.bindPivot = axes.Point(ToVec(index < bind.bones.size() ? bind.bones[index].trans : bone.trans));
    // The mesh is bound where the bone turns about its pivot.
    joint.inverseBind = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    for (std::size_t c = 0; c < 3; ++c)
        joint.inverseBind[12 + c] = -joint.bindPivot[c];
    joint.inverseBind[15] = 1.0;
    return joint;
}

// The point, in scene units, the bone's vertices turn about as posed: a bound bone's own
// translation, whose frame its inverse bind matrix takes them into.
Vec PosedPivot(const CBone &bone, const GltfJoint &joint, const GltfAxes &axes) {
    return joint.bound ? ToVec(bone.trans) : axes.ScenePoint(joint.bindPivot);
}

// One pose of the figure as its root node's and joints' transforms. A bone turns its vertices
// about its pivot, and its children hang from its unscaled frame: the joint's translation takes
// the pivot's move, its children's the rest.
// True when a turn below an unevenly scaled bone made a shear that the nodes only come close to.
bool FigurePoseTransforms(CFigure &figure, const anim::ObjectPose &pose, const std::vector<GltfJoint> &joints,
                          const GltfAxes &axes, GltfTransform &placement, std::vector<GltfTransform> &local) {
    anim::ApplyObjectPose(figure, pose);
    placement = ScaledPlacement(FigurePlacement(figure), axes);
    const CSkeleton &skeleton = figure.skeleton;
    local.assign(joints.size(), GltfTransform());
    bool shear = false;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const CBone &bone = skeleton.bones[static_cast<std::int32_t>(i)];
        const anim::Quaternion turn = anim::QuaternionFromBoneAngles(bone.rot);
        const Vec t = ToVec(bone.trans);
        const Vec s = ToVec(bone.scale);
        const Vec pivot = PosedPivot(bone, joints[i], axes);
        const Vec moved = Minus(t, RotateVector(turn, Times(s, Minus(t, pivot))));
        GltfTransform &out = local[i];
        out.rotation = turn;
        const std::int32_t parent = joints[i].parent;
        if (parent < 0) {
            out.translation = moved;
            out.scale = s;
        } else {
            const CBone &up = skeleton.bones[parent];
            const Vec upScale = ToVec(up.scale);
            const Vec upPivot = PosedPivot(up, joints[static_cast<std::size_t>(parent)], axes);
            out.translation = Plus(Minus(ToVec(up.trans), upPivot), Over(moved, upScale));
            out.scale = Over(s, upScale);
            shear = shear || (!Uniform(upScale) && !IsIdentityTurn(turn));
        }
        out.translation = axes.Point(out.translation);
        out.rotation = GltfAxes::Turn(out.rotation);
        out.scale = GltfAxes::Direction(out.scale);
    }
    return shear;
}

// Quaternions q and -q are one turn; readers interpolate between the values as written, so each
// key takes the sign nearer the one before, as the editor's shortest-arc slerp does.
void FollowSigns(std::vector<GltfTransform *> keys) {
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (anim::QuaternionDot(keys[i - 1]->rotation, keys[i]->rotation) < 0.0) {
            anim::Quaternion &q = keys[i]->rotation;
            q = {-q.w, -q.x, -q.y, -q.z};
        }
}

std::int32_t ShownMd2FrameOf(const anim::ObjectPose &pose) {
    return pose.md2Frame == CModel::kViewMd2Frame ? kShownFrameIndex : pose.md2Frame;
}

// Frames 1 to the last as offsets from frame 0, vertex by vertex of the split mesh.
void AddMorphTargets(const CModel &object, const GltfAxes &axes, GltfMeshData &mesh) {
    const Vector3 *base = object.mesh.frames[0];
    for (std::int32_t f = 1; f < object.mesh.frameCount; ++f) {
        const Vector3 *frame = object.mesh.frames[f];
        std::vector<std::array<float, 3>> offsets;
        offsets.reserve(mesh.sourceVertices.size());
        for (const std::int32_t vertex : mesh.sourceVertices) {
            const auto to = axes.Point(ToVec(frame[vertex]));
            const auto from = axes.Point(ToVec(base[vertex]));
            offsets.push_back({static_cast<float>(to[0] - from[0]), static_cast<float>(to[1] - from[1]),
                               static_cast<float>(to[2] - from[2])});
        }
        mesh.morphTargets.push_back(std::move(offsets));
    }
}

// The weights that show MD2 frame md2Frame (held to the frames there are, as the draw holds it).
std::vector<float> MorphWeightsFor(const CModel &object, std::int32_t md2Frame) {
    std::vector<float> weights(static_cast<std::size_t>(std::max(object.mesh.frameCount - 1, 0)), 0.0f);
    const std::int32_t shown = std::clamp(md2Frame, 0, std::max(object.mesh.frameCount - 1, 0));
    if (shown > 0)
        weights[static_cast<std::size_t>(shown - 1)] = 1.0f;
    return weights;
}

// Apart by more than this (metres, or quaternion components), interpolation misses a frame.
constexpr double kInterpolationTolerance = 1e-6;

double Distance(const std::array<double, 3> &a, const std::array<double, 3> &b) {
    return std::max({std::fabs(a[0] - b[0]), std::fabs(a[1] - b[1]), std::fabs(a[2] - b[2])});
}

// For each joint, whether LINEAR interpolation of its keys misses its pose at some frame, path by
// path: translation, rotation, scale.
std::vector<std::array<bool, 3>> ChannelsPerFrame(const GltfTimeline &timeline,
                                                  const std::vector<std::vector<GltfTransform>> &keys,
                                                  const std::vector<std::vector<GltfTransform>> &frames) {
    const std::size_t joints = keys.empty() ? 0 : keys.front().size();
    std::vector<std::array<bool, 3>> out(joints, {false, false, false});
    for (std::size_t f = 0; f < timeline.frames.size() && f < frames.size(); ++f) {
        const double time = timeline.frames[f].time;
        std::size_t k = 0;
        while (k + 2 < timeline.keys.size() && timeline.keys[k + 1].time <= time)
            ++k;
        const std::size_t next = std::min(k + 1, timeline.keys.size() - 1);
        const double span = timeline.keys[next].time - timeline.keys[k].time;
        const double t = span > 0.0 ? std::clamp((time - timeline.keys[k].time) / span, 0.0, 1.0) : 0.0;
        for (std::size_t j = 0; j < joints; ++j) {
            const GltfTransform &a = keys[k][j];
            const GltfTransform &b = keys[next][j];
            const GltfTransform &want = frames[f][j];
            std::array<double, 3> translation{};
            std::array<double, 3> scale{};
            for (std::size_t c = 0; c < 3; ++c) {
                translation[c] = a.translation[c] + t * (b.translation[c] - a.translation[c]);
                scale[c] = a.scale[c] + t * (b.scale[c] - a.scale[c]);
            }
            const anim::Quaternion turn = anim::Slerp(a.rotation, b.rotation, t);
            out[j][0] = out[j][0] || Distance(translation, want.translation) > kInterpolationTolerance;
            out[j][1] = out[j][1] || std::fabs(std::fabs(anim::QuaternionDot(turn, want.rotation)) - 1.0) >
                                         kInterpolationTolerance * kInterpolationTolerance;
            out[j][2] = out[j][2] || Distance(scale, want.scale) > kInterpolationTolerance;
        }
    }
    return out;
}

} // namespace

GltfTimeline PlanGltfTimeline(const anim::CAnimation &animation) {
    GltfTimeline out;
    const double rate = animation.rate > 0 ? animation.rate : anim::kDefaultRate;
    const std::int32_t count = animation.FrameCount();
    for (std::int32_t k = 0; k < animation.KeyframeCount(); ++k) {
        const std::int32_t first = animation.FirstFrameOf(k);
        out.keys.push_back({first / rate, first});
        const std::int32_t hold = std::max(animation.keyframes[static_cast<std::size_t>(k)].hold, 0);
        if (hold > 0)
            out.keys.push_back({(first + hold) / rate, first + hold});
    }
    for (std::int32_t f = 0; f < count; ++f)
        out.frames.push_back({f / rate, f});
    // The in-betweens after the last keyframe lead back to the first.
    if (animation.loop && count > out.keys.back().frame + 1) {
        out.keys.push_back({count / rate, 0});
        out.frames.push_back({count / rate, 0});
    }
    return out;
}

GltfExportCheck PlanGltfObject(CModel &object, const anim::CAnimation &animation, const GltfObjectRequest &request,
                               GltfObject &out, std::vector<std::string> &notes) {
    out = GltfObject();
    if (object.GetVertexCount() <= 0 || object.mesh.triangleCount <= 0 || !object.mesh.triangles)
        return {GltfExportError::NoMesh, "The object has no mesh to export."};
    const GltfAxes axes(request.metresPerUnit);
    const bool animated = request.timeline && !request.timeline->keys.empty();
    const std::int32_t bindFrame = animated ? request.timeline->keys.front().frame : request.frame;
    out.name = BaseName(object.modelPath.empty() ? std::string("object") : object.modelPath);

    const anim::ObjectPose before = anim::CaptureObjectPose(object);
    const anim::ObjectPose bind = animation.PoseAt(bindFrame, object);
    auto *figure = dynamic_cast<CFigure *>(&object);
    const bool morph = request.md2FramesAsMorphTargets && !figure && object.mesh.frameCount > 1;
    const Vector3 *frame = object.FrameVertices(morph ? 0 : ShownMd2FrameOf(bind));
    if (!frame) {
        anim::ApplyObjectPose(object, before);
        return {GltfExportError::PoseFailed, "The object's MD2 frame could not be read."};
    }
    SplitMesh(object, frame, axes, out.mesh);
    if (morph) {
        AddMorphTargets(object, axes, out.mesh);
        out.mesh.morphWeights = MorphWeightsFor(object, ShownMd2FrameOf(bind));
        if (animated)
            for (const GltfKey &key : request.timeline->frames)
                out.morphWeightKeys.push_back(
                    MorphWeightsFor(object, ShownMd2FrameOf(animation.PoseAt(key.frame, object))));
    } else if (animated) {
        bool otherFrames = false;
        for (const GltfKey &key : request.timeline->frames)
            otherFrames = otherFrames || ShownMd2FrameOf(animation.PoseAt(key.frame, object)) != ShownMd2FrameOf(bind);
        if (otherFrames)
            notes.push_back(out.name + " shows other MD2 frames in the animation: the file keeps its first one.");
    }

    if (!figure) {
        auto placementAt = [&](std::int32_t f) {
            anim::ApplyObjectPose(object, animation.PoseAt(f, object));
            return ScaledPlacement(ModelPlacement(object), axes);
        };
        out.placement = placementAt(bindFrame);
        if (animated)
            for (const GltfKey &key : request.timeline->frames)
                out.placementKeys.push_back(placementAt(key.frame));
    } else {
        const CSkeleton &skeleton = figure->skeleton;
        for (std::int32_t i = 0; i < skeleton.boneCount; ++i)
            out.joints.push_back(JointOf(skeleton, i, bind, axes));
        const std::vector<GltfVertexWeights> weights = VertexWeights(*figure, notes);
        for (const std::int32_t vertex : out.mesh.sourceVertices)
            out.weights.push_back(weights[static_cast<std::size_t>(vertex)]);
        bool shear = FigurePoseTransforms(*figure, bind, out.joints, axes, out.placement, out.jointRest);
        if (animated) {
            GltfTransform placement;
            std::vector<GltfTransform> local;
            for (const GltfKey &key : request.timeline->keys) {
                shear = FigurePoseTransforms(*figure, animation.PoseAt(key.frame, object), out.joints, axes, placement,
                                             local) ||
                        shear;
                out.jointKeys.push_back(local);
            }
            for (const GltfKey &key : request.timeline->frames) {
                FigurePoseTransforms(*figure, animation.PoseAt(key.frame, object), out.joints, axes, placement, local);
                out.placementKeys.push_back(placement);
                out.jointFrameKeys.push_back(local);
            }
        }
        if (shear)
            notes.push_back(out.name + ": a bone turns below a bone scaled unevenly; glTF nodes cannot shear, so "
                                       "that part comes close to the editor's pose without matching it.");
    }
    std::vector<GltfTransform *> placements;
    for (GltfTransform &key : out.placementKeys)
        placements.push_back(&key);
    FollowSigns(placements);
    for (std::size_t j = 0; j < out.joints.size(); ++j) {
        std::vector<GltfTransform *> keys;
        for (std::vector<GltfTransform> &pose : out.jointKeys)
            keys.push_back(&pose[j]);
        FollowSigns(keys);
        std::vector<GltfTransform *> frames;
        for (std::vector<GltfTransform> &pose : out.jointFrameKeys)
            frames.push_back(&pose[j]);
        FollowSigns(frames);
    }
    if (animated && !out.joints.empty())
        out.jointChannelsPerFrame = ChannelsPerFrame(*request.timeline, out.jointKeys, out.jointFrameKeys);
    anim::ApplyObjectPose(object, before);
    return {};
}
