// The rigged leg: joints, rings and weights laid out here and written through tinygltf; its import and its poses.
#include "RiggedLegFixture.h"

#include "doc/importer/ImportedObjects.h"
#include "export/GltfTransform.h"
#include "import/AssimpImport.h"
#include "skeleton/SkeletonEdit.h"

#include <tiny_gltf.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace gltffixture {

namespace {

// Builds a small skinned leg in memory, writes it as glTF, takes it through the importer to a
// CFigure, and can then extend and pose that figure. The joints' rest transforms drive the
// geometry: RestFrames turns them into scene frames, which place the rings of vertices, and into
// inverses, which become the skin's bind matrices, so mesh and skin agree at rest. AddAccessor
// packs the arrays into one shared buffer. AddToeBone, when wanted, comes between ImportRiggedLeg
// and PoseRiggedLeg, since the posing turns a toe only if it finds one.
constexpr double kPi = 3.14159265358979323846;
// Also the number of vertices AddToeBone expects to find held by the ankle alone.
constexpr int kRingCorners = 3;
// Must match the rows of the rings table: a missing row would be filled with zeros and still
// compile.
constexpr int kRings = 4;

// The axis must have length one for the result to be a unit quaternion. Dividing by 360 halves the
// angle on its way to radians: 30 degrees about z gives a half angle of 15, so w = 0.966 and z =
// 0.259.
anim::Quaternion TurnAbout(const std::array<double, 3> &axis, double degrees) {
    const double half = degrees * kPi / 360.0;
    return {std::cos(half), axis[0] * std::sin(half), axis[1] * std::sin(half), axis[2] * std::sin(half)};
}

// The order in the vector is the chain itself: the joint above an entry is the entry before it.
struct LegJoint {
    const char *name;
    GltfTransform rest; // from the joint above, the first from the scene
};

// Each joint's rest frame in the scene, and its inverse: turn, move and an even scale undone in turn.
struct Frames {
    std::vector<GltfMatrix> global;
    std::vector<GltfMatrix> inverse;
};

// Walks the chain from the top, so the last frame pushed belongs to the parent. The knee, 0.5 up
// from a hip that stands at 0.2 and is turned 30 degrees about z, lands at (-0.25, 0.633, 0).
Frames RestFrames(const std::vector<LegJoint> &joints) {
    Frames out;
    for (const LegJoint &joint : joints) {
        const GltfTransform &r = joint.rest;
        GltfTransform move, turn, scale;
        move.translation = {-r.translation[0], -r.translation[1], -r.translation[2]};
        // The conjugate is the inverse only for a unit quaternion, which TurnAbout gives for the
        // unit axes used here.
        turn.rotation = {r.rotation.w, -r.rotation.x, -r.rotation.y, -r.rotation.z};
        // No scale may be zero. The ankle's 1.2 is undone by 0.833.
        scale.scale = {1.0 / r.scale[0], 1.0 / r.scale[1], 1.0 / r.scale[2]};
        // A rest transform scales first, then turns, then moves, so its inverse moves back first
        // and scales last.
        const GltfMatrix undo = MultiplyGltfMatrices(
            TransformMatrix(scale), MultiplyGltfMatrices(TransformMatrix(turn), TransformMatrix(move)));
        if (out.global.empty()) {
            out.global.push_back(TransformMatrix(r));
            out.inverse.push_back(undo);
        } else {
            out.global.push_back(MultiplyGltfMatrices(out.global.back(), TransformMatrix(r)));
            // The inverse of parent times local is the local inverse times the parent's inverse,
            // so the factors stand the other way round than in the line for global.
            out.inverse.push_back(MultiplyGltfMatrices(undo, out.inverse.back()));
        }
    }
    return out;
}

// Appends the values to buffer 0, which must exist already, under a view and an accessor of their
// own, and returns the accessor's index. The count is of whole elements, not of T: 48 floats of
// bind matrices count as 3.
template <typename T>
int AddAccessor(tinygltf::Model &model, const std::vector<T> &values, int componentType, int type, std::size_t count,
                int target) {
    std::vector<unsigned char> &bytes = model.buffers[0].data;
    tinygltf::BufferView view;
    view.buffer = 0;
    // Read before the bytes go in. The padding is added behind them and is not part of byteLength.
    view.byteOffset = bytes.size();
    view.byteLength = values.size() * sizeof(T);
    view.target = target;
    const auto *begin = reinterpret_cast<const unsigned char *>(values.data());
    bytes.insert(bytes.end(), begin, begin + view.byteLength);
    // Every view starts on a four-byte boundary.
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    model.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
}

void SetNodeTransform(tinygltf::Node &node, const GltfTransform &t) {
    node.translation = {t.translation[0], t.translation[1], t.translation[2]};
    // glTF stores a rotation as x, y, z, w, while anim::Quaternion begins with w.
    node.rotation = {t.rotation.x, t.rotation.y, t.rotation.z, t.rotation.w};
    node.scale = {t.scale[0], t.scale[1], t.scale[2]};
}

} // namespace

std::string WriteRiggedLeg(const docfixtures::ScratchFolder &folder, const std::string &name) {
    std::vector<LegJoint> joints(3);
    joints[0] = {"hip", {}};
    joints[0].rest.translation = {0.0, 0.2, 0.0};
    joints[0].rest.rotation = TurnAbout({0, 0, 1}, 30.0);
    joints[1] = {"knee", {}};
    joints[1].rest.translation = {0.0, 0.5, 0.0};
    joints[1].rest.rotation = TurnAbout({1, 0, 0}, 45.0);
    joints[2] = {"ankle", {}};
    joints[2].rest.translation = {0.0, 0.4, 0.0};
    joints[2].rest.rotation = TurnAbout({0, 1, 0}, -20.0);
    // An even scale, which brings no shear when combined with turns, on the last joint, so no
    // other joint inherits it.
    joints[2].rest.scale = {1.2, 1.2, 1.2};
    const Frames frames = RestFrames(joints);

    // Ring by ring: the joint whose frame holds it, its height there, and its weights.
    struct Ring {
        // This joint only places the ring; what moves it is in joints and weights.
        int joint;
        double height;
        // Slots with weight 0 name joint 0 as a filler, since glTF wants four entries per vertex.
        std::array<std::uint16_t, 4> joints;
        std::array<float, 4> weights;
    };
    // Each row's weights add up to 1. Only the last ring belongs wholly to the ankle, and
    // AddToeBone finds its vertices by that weight of exactly 1.
    const Ring rings[kRings] = {{0, 0.0, {0, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}},
                                {1, 0.0, {0, 1, 0, 0}, {0.5f, 0.5f, 0.0f, 0.0f}},
                                {2, 0.0, {1, 2, 0, 0}, {0.6f, 0.4f, 0.0f, 0.0f}},
                                {2, 0.3, {2, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}}};
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<std::uint16_t, 4>> vertexJoints;
    std::vector<std::array<float, 4>> vertexWeights;
    // Vertices are pushed ring after ring, so corner c of ring k has the index 3k + c, which the
    // triangles below rely on.
    for (const Ring &ring : rings)
        for (int c = 0; c < kRingCorners; ++c) {
            const double angle = 2.0 * kPi * c / kRingCorners;
            // The mesh is stored in scene space at rest. The ankle's scale counts too: the last
            // ring, 0.3 up in the ankle's frame, stands 0.36 from the ankle with a radius of 0.12.
            const std::array<double, 3> p =
                TransformGltfPoint(frames.global[static_cast<std::size_t>(ring.joint)],
                                   {0.1 * std::cos(angle), ring.height, 0.1 * std::sin(angle)});
            positions.push_back({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
            vertexJoints.push_back(ring.joints);
            vertexWeights.push_back(ring.weights);
        }
    std::vector<std::uint16_t> indices;
    // Three bands of three quads, each split in two, give 18 triangles; both ends of the tube stay
    // open.
    for (int k = 0; k + 1 < kRings; ++k)
        for (int c = 0; c < kRingCorners; ++c) {
            const auto a = static_cast<std::uint16_t>(k * kRingCorners + c);
            // The remainder closes the ring: after corner 2 comes corner 0.
            const auto b = static_cast<std::uint16_t>(k * kRingCorners + (c + 1) % kRingCorners);
            // Added to an index, this gives the same corner one ring further along. For k = 0 and
            // c = 0 the triangles are 0, 4, 1 and 0, 3, 4.
            const auto above = static_cast<std::uint16_t>(kRingCorners);
            indices.insert(indices.end(),
                           {a, static_cast<std::uint16_t>(b + above), b, a, static_cast<std::uint16_t>(a + above),
                            static_cast<std::uint16_t>(b + above)});
        }
    std::vector<float> inverseBinds;
    // Copied in GltfMatrix's own element order with no transpose: 3 times 16 floats.
    for (const GltfMatrix &m : frames.inverse)
        for (const double e : m)
            inverseBinds.push_back(static_cast<float>(e));

    tinygltf::Model model;
    model.asset.version = "2.0";
    // AddAccessor writes into buffers[0], so the buffer has to be there before the first call.
    model.buffers.emplace_back();
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] = AddAccessor(model, positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                                   positions.size(), TINYGLTF_TARGET_ARRAY_BUFFER);
    // glTF requires bounds on POSITION. This reference is good only until the next AddAccessor,
    // whose push_back may move the accessors, so the bounds are filled in at once.
    tinygltf::Accessor &bounds = model.accessors.back();
    // Starting from infinities of opposite sign, the first vertex sets both bounds.
    bounds.minValues.assign(3, std::numeric_limits<double>::infinity());
    bounds.maxValues.assign(3, -std::numeric_limits<double>::infinity());
    for (const auto &p : positions)
        for (std::size_t c = 0; c < 3; ++c) {
            bounds.minValues[c] = std::min(bounds.minValues[c], static_cast<double>(p[c]));
            bounds.maxValues[c] = std::max(bounds.maxValues[c], static_cast<double>(p[c]));
        }
    primitive.attributes["JOINTS_0"] =
        AddAccessor(model, vertexJoints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4,
                    vertexJoints.size(), TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.attributes["WEIGHTS_0"] =
        AddAccessor(model, vertexWeights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, vertexWeights.size(),
                    TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.indices = AddAccessor(model, indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                                    indices.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    tinygltf::Mesh mesh;
    mesh.name = "leg";
    mesh.primitives.push_back(primitive);
    model.meshes.push_back(mesh);

    tinygltf::Skin skin;
    // Bind matrices are neither vertex nor index data, so their view gets no target.
    skin.inverseBindMatrices =
        AddAccessor(model, inverseBinds, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, frames.inverse.size(), 0);
    // The joints are the first nodes pushed, so joint j is node j. Both the child index j + 1 and
    // the skin's joint list depend on that.
    for (std::size_t j = 0; j < joints.size(); ++j) {
        tinygltf::Node node;
        node.name = joints[j].name;
        SetNodeTransform(node, joints[j].rest);
        if (j + 1 < joints.size())
            node.children.push_back(static_cast<int>(j) + 1);
        model.nodes.push_back(node);
        skin.joints.push_back(static_cast<int>(j));
    }
    skin.skeleton = 0;
    model.skins.push_back(skin);
    tinygltf::Node legNode;
    legNode.name = "leg";
    legNode.mesh = 0;
    legNode.skin = 0;
    model.nodes.push_back(legNode);
    tinygltf::Scene scene;
    // Two roots: the hip, which brings its chain along, and the mesh node pushed last, index 3.
    scene.nodes = {0, static_cast<int>(model.nodes.size()) - 1};
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    // The two flags ask for indented JSON and not the binary form. An empty path tells
    // ImportRiggedLeg that writing failed.
    if (!writer.WriteGltfSceneToStream(&model, stream, true, false))
        return std::string();
    return folder.Write(name, stream.str());
}

std::unique_ptr<CFigure> ImportRiggedLeg(const docfixtures::ScratchFolder &folder, std::string &why) {
    const std::string path = WriteRiggedLeg(folder, "leg.gltf");
    if (path.empty()) {
        why = "the fixture could not be written";
        return nullptr;
    }
    import::ImportedScene scene;
    why = import::ImportFile(path, scene);
    // An empty string from ImportFile means success.
    if (!why.empty())
        return nullptr;
    // Asked for as a Model, the leg still has to come out as a CFigure because it is rigged; the
    // cast below checks that.
    doc::ImportedObjects built = doc::BuildImportedObjects(scene, path, doc::ImportedKind::Model, false);
    why = built.fault;
    if (!why.empty() || built.objects.size() != 1)
        return nullptr;
    auto *figure = dynamic_cast<CFigure *>(built.objects[0].get());
    if (!figure) {
        why = "the leg was not imported as a figure";
        return nullptr;
    }
    // Ownership is let go only after the cast has succeeded; on the earlier returns the object is
    // freed along with built.
    built.objects[0].release();
    return std::unique_ptr<CFigure>(figure);
}

bool AddToeBone(CFigure &figure) {
    CSkeleton &skeleton = figure.skeleton;
    const CBone *ankle = skeleton.FindBoneByName("ankle", &skeleton.root);
    if (!ankle)
        return false;
    // Kept as an index, which still holds if adding the bone moves the bone array, where the
    // pointer would not.
    const std::int32_t anklePlace = static_cast<std::int32_t>(ankle - skeleton.bones.get());
    skel::AddBoneEdit add;
    if (skel::PlanAddBone(skeleton, anklePlace, {0.0f, 0.0f, 6.0f}, add) != skel::EditRefusal::None)
        return false;
    skel::ApplyAddBone(skeleton, add, true);
    CBone &toe = skeleton.bones[add.place];
    toe.name = "toe";
    const std::vector<float> &held = skeleton.bones[anklePlace].weights;
    std::int32_t shared = 0;
    for (std::size_t v = 0; v < held.size() && v < toe.weights.size(); ++v)
        if (held[v] == 1.0f) {
            // The ankle goes from 1 to 0.5 and the toe from 0 to 0.5, so the vertex's weights
            // still add up to 1.
            skel::SetWeight(skeleton, {anklePlace, static_cast<std::int32_t>(v), 1.0f, 0.5f}, 0.5f);
            skel::SetWeight(skeleton, {add.place, static_cast<std::int32_t>(v), 0.0f, 0.5f}, 0.5f);
            ++shared;
        }
    skeleton.ComputeMatrices();
    // Any number other than one full ring, none included, means the import did not keep the
    // weights this fixture depends on.
    return shared == kRingCorners;
}

void PoseRiggedLeg(CFigure &figure, anim::CAnimation &animation) {
    constexpr std::int32_t kSteps = 3;
    const std::vector<CSceneObject *> objects = {&figure};
    CSkeleton &skeleton = figure.skeleton;
    CBone *hip = skeleton.FindBoneByName("hip", &skeleton.root);
    CBone *knee = skeleton.FindBoneByName("knee", &skeleton.root);
    CBone *ankle = skeleton.FindBoneByName("ankle", &skeleton.root);
    animation.loop = true;
    // Puts the figure's present pose, the imported one, into the first keyframe, from which the
    // two copies below are taken.
    animation.AddMissingObjects(objects);
    animation.keyframes[0].name = "rest";
    animation.InsertKeyframe(0, animation.KeyframeAt(0, objects));
    animation.InsertKeyframe(1, animation.KeyframeAt(0, objects));
    // Set once all three keyframes are in, so that it reaches each of them.
    animation.SetStepsEverywhere(kSteps);
    // Without one of the bones the animation stays at three equal keyframes.
    if (!hip || !knee || !ankle)
        return;
    // Angles are added to the ones the import gave, and nothing is reset between captures: the
    // last keyframe still has the knee's 40 degrees and the hip's -25 about z.
    knee->rot.x += 40.0f;
    hip->rot.z -= 25.0f;
    animation.CaptureInto(1, objects);
    ankle->trans.y += 2.0f;
    ankle->trans.z -= 1.0f;
    // Set outright, unlike the moves above it, so the scale the bone had is replaced.
    ankle->scale = {1.5f, 1.5f, 1.5f};
    hip->rot.y += 30.0f;
    if (CBone *toe = skeleton.FindBoneByName("toe", &skeleton.root)) {
        toe->rot = {20.0f, -35.0f, 10.0f};
        toe->trans.x += 1.5f;
    }
    skeleton.root.trans = {4.0f, -3.0f, 2.0f};
    skeleton.root.rot.z += 35.0f;
    animation.CaptureInto(2, objects);
    // The edits were made on the live figure; this puts it back into the first keyframe's pose for
    // the caller.
    animation.ShowFrame(0, objects);
}

} // namespace gltffixture
