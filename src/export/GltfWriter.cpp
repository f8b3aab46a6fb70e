// The glTF document of an export through tinygltf: one buffer, its views and accessors, nodes, skins, animations.
#include "export/GltfWriter.h"

#include "export/GltfTransform.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <type_traits>

namespace {

// Turns a GltfScene into the bytes of a glTF file. EncodeGltf lets DocumentBuilder fill a tinygltf
// model and then has tinygltf write it out. Objects go first: AddObject appends the mesh,
// material, nodes and skin, and parks the keyed poses in pending; AddAnimation then cuts each
// clip's range out of pending. Numeric data and skin images alike go through one BufferBuilder.
// The parts of the document refer to each other by index into the model's vectors, so things are
// only appended, and an index stays valid once handed out.
constexpr const char *kGenerator = "Marovex";
// Index values at or past this need 32 bits (the last 16-bit value is the strip restart mark).
constexpr std::size_t kShortIndexLimit = 65535;
// glTF wants an accessor's data aligned to its component size; 4 suits floats and 32-bit indices,
// and so the shorter types too.
constexpr std::size_t kAlignment = 4;
// A joint's paths, in the order its channels go.
const char *const kPaths[] = {"translation", "rotation", "scale"};

// The one buffer the document has: every view starts on a 4-byte boundary.
class BufferBuilder {
public:
    // AddView writes to buffers[0], so the model must have no buffer before this one is added.
    explicit BufferBuilder(tinygltf::Model &model) : model(model) { model.buffers.emplace_back(); }

    // Copies the bytes in and returns the new view's index. A target of 0 leaves the view's use
    // unstated, as for images, animation data and inverse bind matrices.
    int AddView(const void *data, std::size_t size, int target) {
        std::vector<unsigned char> &bytes = model.buffers[0].data;
        // Pads before the view, so the padding is not part of its length: 10 bytes grow to 12,
        // while 12 stay 12.
        bytes.resize((bytes.size() + kAlignment - 1) / kAlignment * kAlignment, 0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = size;
        view.target = target;
        const auto *begin = static_cast<const unsigned char *>(data);
        bytes.insert(bytes.end(), begin, begin + size);
        model.bufferViews.push_back(view);
        return static_cast<int>(model.bufferViews.size()) - 1;
    }

    // Writes the vector as one tightly packed view of its own. componentType, type and components
    // must describe T, as nothing checks them against it. The count is in elements: five
    // std::array<float, 3> values make 60 bytes and a count of 5.
    template <typename T>
    int AddAccessor(const std::vector<T> &values, int componentType, int type, std::size_t components, int target,
                    bool bounds, bool normalized = false) {
        tinygltf::Accessor accessor;
        accessor.bufferView = AddView(values.data(), values.size() * sizeof(T), target);
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.normalized = normalized;
        accessor.count = values.size();
        // glTF requires min and max on positions and on animation times. An empty vector gets
        // none, since the infinities they start from cannot be written as JSON numbers.
        if (bounds && !values.empty()) {
            accessor.minValues.assign(components, std::numeric_limits<double>::infinity());
            accessor.maxValues.assign(components, -std::numeric_limits<double>::infinity());
            for (const T &value : values)
                for (std::size_t c = 0; c < components; ++c) {
                    const double v = Component(value, c);
                    accessor.minValues[c] = std::min(accessor.minValues[c], v);
                    accessor.maxValues[c] = std::max(accessor.maxValues[c], v);
                }
        }
        model.accessors.push_back(accessor);
        return static_cast<int>(model.accessors.size()) - 1;
    }

private:
    template <typename A> static double Component(const A &value, std::size_t c) {
        // Has to be decided at compile time: value[c] would not compile for a plain number.
        if constexpr (std::is_arithmetic_v<A>)
            return static_cast<double>(value);
        else
            return static_cast<double>(value[c]);
    }

    tinygltf::Model &model;
};

std::vector<double> Vector(const std::array<double, 3> &v) { return {v[0], v[1], v[2]}; }
// glTF stores a quaternion as x, y, z, w, while anim::Quaternion has w first.
std::vector<double> Rotation(const anim::Quaternion &q) { return {q.x, q.y, q.z, q.w}; }

bool IsOne(const std::array<double, 3> &s) { return s[0] == 1.0 && s[1] == 1.0 && s[2] == 1.0; }

// Parts equal to glTF's defaults are left out, which a reader takes as no move, no turn and scale
// 1. The comparisons are exact, so a value that is off by rounding is still written.
void SetTransform(tinygltf::Node &node, const GltfTransform &transform) {
    if (transform.translation != std::array<double, 3>{0.0, 0.0, 0.0})
        node.translation = Vector(transform.translation);
    const anim::Quaternion &q = transform.rotation;
    if (!(q.w == 1.0 && q.x == 0.0 && q.y == 0.0 && q.z == 0.0))
        node.rotation = Rotation(q);
    if (!IsOne(transform.scale))
        node.scale = Vector(transform.scale);
}

// The channel outputs of one path, as floats; rotations held to unit length in float.
std::vector<std::array<float, 3>> Vectors(const std::vector<std::array<double, 3>> &values) {
    std::vector<std::array<float, 3>> out;
    for (const auto &v : values)
        out.push_back({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
    return out;
}

std::vector<std::array<float, 4>> Rotations(const std::vector<anim::Quaternion> &values) {
    std::vector<std::array<float, 4>> out;
    for (const anim::Quaternion &q : values) {
        // Dividing in double before narrowing leaves only float rounding in the length. A
        // quaternion of length zero has no direction to keep and must not come in.
        const double length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
        out.push_back({static_cast<float>(q.x / length), static_cast<float>(q.y / length),
                       static_cast<float>(q.z / length), static_cast<float>(q.w / length)});
    }
    return out;
}

class DocumentBuilder {
public:
    DocumentBuilder(tinygltf::Model &model, const GltfScene &scene) : model(model), buffer(model), scene(scene) {}

    void Build() {
        model.asset.version = "2.0";
        model.asset.generator = kGenerator;
        model.scenes.emplace_back();
        model.defaultScene = 0;
        // All objects come before any animation: AddObject fills pending, and AddAnimation reads
        // it.
        for (const GltfObject &object : scene.objects)
            AddObject(object);
        if (scene.keyTimes.empty())
            return;
        // A clip over everything, starting at 0: with 3 keys and 11 frames its ranges are [0, 3)
        // and [0, 11).
        if (scene.clips.empty())
            AddAnimation({scene.animationName, 0, scene.keyTimes.size(), 0, scene.frameTimes.size(), 0.0});
        for (const GltfClip &clip : scene.clips)
            AddAnimation(clip);
    }

private:
    // What an object's node is keyed with, over the whole animation; each clip takes its part.
    struct PendingChannel {
        // An index into model.nodes.
        int node = -1;
        std::string path; // translation, rotation, scale or weights
        // Chooses the time list the values run along: frameTimes when true, keyTimes when false.
        // The clip's frame or key range is picked to match.
        bool perFrame = false;
        std::vector<GltfTransform> transforms;   // one per time, for the transform paths
        std::vector<std::vector<float>> weights; // one per frame time, for the morph weights
    };

    // Makes the clip start at zero: times 2.0, 2.5 and 3.0 with start 2.0 become 0, 0.5 and 1.0.
    // Times before start are held at 0, because glTF allows no negative key time.
    int TimeAccessor(const std::vector<double> &times, std::size_t begin, std::size_t end, double start) {
        std::vector<float> values;
        for (std::size_t i = begin; i < end && i < times.size(); ++i)
            values.push_back(static_cast<float>(std::max(times[i] - start, 0.0)));
        return buffer.AddAccessor(values, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 1, 0, true);
    }

    // One glTF animation of clip's keys and frames; none when it has nothing to key.
    void AddAnimation(const GltfClip &clip) {
        // The two ranges are judged apart, so a clip whose key range is empty or runs past the
        // times can still play its per-frame channels.
        const bool hasKeys = clip.keyBegin < clip.keyEnd && clip.keyEnd <= scene.keyTimes.size();
        const bool hasFrames = clip.frameBegin < clip.frameEnd && clip.frameEnd <= scene.frameTimes.size();
        // Index of each time accessor, -1 until a channel first needs it. The clip's later
        // channels of the same kind share it, so the times are not stored again for each one.
        int keyInput = -1;
        int frameInput = -1;
        // Starts afresh for each clip, since sampler indices count within their own animation.
        animation = tinygltf::Animation();
        animation.name = clip.name;
        for (const PendingChannel &channel : pending) {
            const std::size_t begin = channel.perFrame ? clip.frameBegin : clip.keyBegin;
            const std::size_t end = channel.perFrame ? clip.frameEnd : clip.keyEnd;
            if (!(channel.perFrame ? hasFrames : hasKeys))
                continue;
            // A reference, so that the accessor made below is remembered for the next channel.
            int &input = channel.perFrame ? frameInput : keyInput;
            if (input < 0)
                input = channel.perFrame ? TimeAccessor(scene.frameTimes, begin, end, clip.startTime)
                                         : TimeAccessor(scene.keyTimes, begin, end, clip.startTime);
            if (channel.path == "weights") {
                // A channel with fewer values than the clip's range reaches is left out; reading
                // on would pass its end.
                if (end > channel.weights.size())
                    continue;
                // glTF wants the weights as one flat run of scalars, frame after frame: frames
                // [10, 14) with 3 targets give 12 values for 4 times.
                std::vector<float> values;
                for (std::size_t i = begin; i < end; ++i)
                    values.insert(values.end(), channel.weights[i].begin(), channel.weights[i].end());
                // The MD2 frame shown, a frame at a time as the views show it: no blend between frames.
                AddChannel(channel.node, "weights", input,
                           buffer.AddAccessor(values, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 1, 0, false),
                           "STEP");
                continue;
            }
            if (end > channel.transforms.size())
                continue;
            const std::vector<GltfTransform> part(channel.transforms.begin() + static_cast<std::ptrdiff_t>(begin),
                                                  channel.transforms.begin() + static_cast<std::ptrdiff_t>(end));
            AddChannel(channel.node, channel.path.c_str(), input, PathOutput(channel.path, part));
        }
        // glTF requires at least one channel in an animation, so an empty one is not added.
        if (!animation.channels.empty())
            model.animations.push_back(animation);
    }

    // Returns the node's index. Appending can move the nodes in memory, so callers keep the index
    // and not a reference.
    int AddNode(tinygltf::Node node) {
        model.nodes.push_back(std::move(node));
        return static_cast<int>(model.nodes.size()) - 1;
    }

    // Made for an object without a skin too, which then has a plain untextured material.
    int AddMaterial(const GltfObject &object) {
        tinygltf::Material material;
        material.name = object.name;
        // glTF's default is 1, fully metallic, so a matte surface has to be asked for.
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        material.pbrMetallicRoughness.roughnessFactor = 1.0;
        if (!object.skinPng.empty()) {
            tinygltf::Image image;
            image.name = object.name + " skin";
            // glTF requires the type to be named when an image lies in a buffer view.
            image.mimeType = "image/png";
            image.bufferView = buffer.AddView(object.skinPng.data(), object.skinPng.size(), 0);
            model.images.push_back(image);
            // The views draw the skin's texels as squares, without blending.
            tinygltf::Sampler sampler;
            sampler.magFilter = TINYGLTF_TEXTURE_FILTER_NEAREST;
            sampler.minFilter = TINYGLTF_TEXTURE_FILTER_NEAREST;
            model.samplers.push_back(sampler);
            tinygltf::Texture texture;
            // Image, sampler and texture are appended together, so the last index of each vector
            // belongs to this object.
            texture.source = static_cast<int>(model.images.size()) - 1;
            texture.sampler = static_cast<int>(model.samplers.size()) - 1;
            model.textures.push_back(texture);
            material.pbrMetallicRoughness.baseColorTexture.index = static_cast<int>(model.textures.size()) - 1;
        }
        model.materials.push_back(material);
        return static_cast<int>(model.materials.size()) - 1;
    }

    // Writes the object as a mesh of one primitive with its own material. The vertex attributes
    // are parallel, so positions, normals, texture coordinates and any weights must be equally
    // many.
    int AddMesh(const GltfObject &object) {
        const GltfMeshData &mesh = object.mesh;
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.attributes["POSITION"] = buffer.AddAccessor(
            mesh.positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
        primitive.attributes["NORMAL"] = buffer.AddAccessor(mesh.normals, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                            TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER, false);
        primitive.attributes["TEXCOORD_0"] = buffer.AddAccessor(
            mesh.texCoords, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, 2, TINYGLTF_TARGET_ARRAY_BUFFER, false);
        if (!object.joints.empty()) {
            std::vector<std::array<std::uint16_t, 4>> joints;
            std::vector<std::array<float, 4>> weights;
            // Splits each vertex's joints and weights into two packed arrays, because each
            // attribute gets an accessor of its own.
            for (const GltfVertexWeights &w : object.weights) {
                joints.push_back(w.joints);
                weights.push_back(w.weights);
            }
            primitive.attributes["JOINTS_0"] =
                buffer.AddAccessor(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, 4,
                                   TINYGLTF_TARGET_ARRAY_BUFFER, false);
            primitive.attributes["WEIGHTS_0"] = buffer.AddAccessor(
                weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 4, TINYGLTF_TARGET_ARRAY_BUFFER, false);
        }
        // The largest index is one less than the vertex count: 65535 vertices use indices up to
        // 65534 and still fit, while 65536 would need the reserved 65535.
        if (mesh.positions.size() <= kShortIndexLimit) {
            std::vector<std::uint16_t> indices(mesh.indices.begin(), mesh.indices.end());
            primitive.indices =
                buffer.AddAccessor(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 1,
                                   TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER, false);
        } else {
            primitive.indices =
                buffer.AddAccessor(mesh.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, 1,
                                   TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER, false);
        }
        // Each target stores position offsets alone, so normals do not change with the shape. glTF
        // wants bounds on these positions as well.
        for (const std::vector<std::array<float, 3>> &offsets : mesh.morphTargets)
            primitive.targets.push_back({{"POSITION", buffer.AddAccessor(offsets, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                                         TINYGLTF_TYPE_VEC3, 3, 0, true)}});
        primitive.material = AddMaterial(object);
        tinygltf::Mesh out;
        out.name = object.name;
        // One weight per target in the same order; without targets this stays empty.
        out.weights.assign(mesh.morphWeights.begin(), mesh.morphWeights.end());
        out.primitives.push_back(primitive);
        model.meshes.push_back(out);
        return static_cast<int>(model.meshes.size()) - 1;
    }

    // A placement: it turns and moves, never scales.
    void AddPlacementChannels(int node, const std::vector<GltfTransform> &keys) {
        // Both go per frame, because placementKeys has one entry for each frame time.
        AddPathChannel(node, "translation", keys, true);
        AddPathChannel(node, "rotation", keys, true);
    }

    void AddPathChannel(int node, const std::string &path, std::vector<GltfTransform> keys, bool perFrame) {
        PendingChannel channel;
        channel.node = node;
        channel.path = path;
        channel.perFrame = perFrame;
        channel.transforms = std::move(keys);
        pending.push_back(std::move(channel));
    }

    // Writes one value per key for the path: "rotation" as four floats, "scale" as three, and any
    // other path as the translation.
    int PathOutput(const std::string &path, const std::vector<GltfTransform> &keys) {
        std::vector<std::array<double, 3>> vectors;
        std::vector<anim::Quaternion> rotations;
        for (const GltfTransform &key : keys) {
            vectors.push_back(path == "scale" ? key.scale : key.translation);
            rotations.push_back(key.rotation);
        }
        return path == "rotation" ? buffer.AddAccessor(Rotations(rotations), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                       TINYGLTF_TYPE_VEC4, 4, 0, false)
                                  : buffer.AddAccessor(Vectors(vectors), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                       TINYGLTF_TYPE_VEC3, 3, 0, false);
    }

    // Morph weights use the weights field and leave transforms empty; AddAnimation tells the two
    // apart by the path.
    void AddMorphWeights(int node, const std::vector<std::vector<float>> &keys) {
        PendingChannel channel;
        channel.node = node;
        channel.path = "weights";
        channel.perFrame = true;
        channel.weights = keys;
        pending.push_back(std::move(channel));
    }

    // Adds a sampler and the channel that plays it, so channel i uses sampler i. The output must
    // hold a value for each time of input, or for weights one per target.
    void AddChannel(int node, const char *path, int input, int output, const char *interpolation = "LINEAR") {
        tinygltf::AnimationSampler sampler;
        sampler.input = input;
        sampler.output = output;
        sampler.interpolation = interpolation;
        animation.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = static_cast<int>(animation.samplers.size()) - 1;
        channel.target_node = node;
        channel.target_path = path;
        animation.channels.push_back(channel);
    }

    // Without joints the root node carries the mesh itself. With joints the root node becomes the
    // first joint, the bones hang below it, and a separate node shows the mesh through the skin.
    void AddObject(const GltfObject &object) {
        const int mesh = AddMesh(object);
        tinygltf::Node root;
        root.name = object.name;
        SetTransform(root, object.placement);
        if (object.joints.empty()) {
            root.mesh = mesh;
            const int node = AddNode(root);
            model.scenes[0].nodes.push_back(node);
            // Keys are used only when there is one for each frame time; otherwise the object stays
            // at its resting placement.
            if (!scene.keyTimes.empty() && object.placementKeys.size() == scene.frameTimes.size())
                AddPlacementChannels(node, object.placementKeys);
            if (!scene.keyTimes.empty() && !object.mesh.morphTargets.empty() &&
                object.morphWeightKeys.size() == scene.frameTimes.size())
                AddMorphWeights(node, object.morphWeightKeys);
            return;
        }
        const int rootNode = AddNode(root);
        model.scenes[0].nodes.push_back(rootNode);
        // The bones' nodes follow one another from here, so bone i is node firstJoint + i. With
        // the root at node 4, bone 2 is node 7 and number 3 in the skin.
        const int firstJoint = static_cast<int>(model.nodes.size());
        for (std::size_t i = 0; i < object.joints.size(); ++i) {
            tinygltf::Node node;
            node.name = object.joints[i].name;
            SetTransform(node, object.jointRest[i]);
            AddNode(node);
        }
        // A second pass, since a parent may stand after its child in the list and its node must
        // exist before it is linked.
        for (std::size_t i = 0; i < object.joints.size(); ++i) {
            const std::int32_t parent = object.joints[i].parent;
            const int node = firstJoint + static_cast<int>(i);
            model.nodes[static_cast<std::size_t>(parent < 0 ? rootNode : firstJoint + parent)].children.push_back(node);
        }
        // The root node is joint 0: a vertex no bone fully owns keeps the rest of its weight there.
        tinygltf::Skin skin;
        skin.name = object.name;
        skin.skeleton = rootNode;
        // This order is what the vertex weights' joint numbers refer to: the root first, then bone
        // i at 1 + i. Changing it would hand vertices to the wrong bones.
        skin.joints.push_back(rootNode);
        std::vector<std::array<float, 16>> inverseBinds;
        GltfMatrix identity{};
        // An identity bind for the root means that weight on joint 0 follows the placement and
        // nothing else.
        identity[0] = identity[5] = identity[10] = identity[15] = 1.0;
        // Both sides are column-major, so the elements are narrowed in place without transposing.
        auto asFloats = [](const GltfMatrix &m) {
            std::array<float, 16> out{};
            for (std::size_t i = 0; i < 16; ++i)
                out[i] = static_cast<float>(m[i]);
            return out;
        };
        inverseBinds.push_back(asFloats(identity));
        // Joints and inverse bind matrices grow together, as glTF pairs them by position.
        for (std::size_t i = 0; i < object.joints.size(); ++i) {
            skin.joints.push_back(firstJoint + static_cast<int>(i));
            inverseBinds.push_back(asFloats(object.joints[i].inverseBind));
        }
        skin.inverseBindMatrices =
            buffer.AddAccessor(inverseBinds, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 16, 0, false);
        model.skins.push_back(skin);
        // A skinned mesh's node is a root of the scene: glTF places it by its joints alone.
        tinygltf::Node meshNode;
        meshNode.name = object.name + " mesh";
        meshNode.mesh = mesh;
        meshNode.skin = static_cast<int>(model.skins.size()) - 1;
        model.scenes[0].nodes.push_back(AddNode(meshNode));

        if (scene.keyTimes.empty())
            return;
        if (object.placementKeys.size() == scene.frameTimes.size())
            AddPlacementChannels(rootNode, object.placementKeys);
        // Without a pose for each key time the bones stay at rest, though the placement channels
        // added above still play.
        if (object.jointKeys.size() != scene.keyTimes.size())
            return;
        // The per-frame poses count only when they cover each frame time and there are flags for
        // each joint; otherwise all paths use the keyframe poses.
        const bool framesKept = object.jointFrameKeys.size() == scene.frameTimes.size() &&
                                object.jointChannelsPerFrame.size() == object.joints.size();
        for (std::size_t i = 0; i < object.joints.size(); ++i) {
            // Each path keyed at the keyframes, or at every frame where interpolation would miss one.
            auto path = [&](int which) {
                // The flags stand in the order of kPaths: 0 translation, 1 rotation, 2 scale. A
                // joint may have its rotation keyed per frame and its scale at the keyframes.
                const bool perFrame = framesKept && object.jointChannelsPerFrame[i][static_cast<std::size_t>(which)];
                std::vector<GltfTransform> keys;
                // The poses are stored by time and then by joint, while a channel needs one joint
                // over all times, so joint i is picked out of each pose.
                for (const std::vector<GltfTransform> &pose : perFrame ? object.jointFrameKeys : object.jointKeys)
                    keys.push_back(pose[i]);
                AddPathChannel(firstJoint + static_cast<int>(i), kPaths[which], std::move(keys), perFrame);
            };
            for (int which = 0; which < 3; ++which)
                path(which);
        }
    }

    // The model and the scene are borrowed and must outlive the builder.
    tinygltf::Model &model;
    BufferBuilder buffer;
    const GltfScene &scene;
    // Filled by AddObject and not emptied between clips, as each clip cuts its own range from the
    // same full-length channels.
    std::vector<PendingChannel> pending;
    tinygltf::Animation animation; // the one AddAnimation fills
};

} // namespace

// Goes by the ending in any letter case: "a.GLTF" gives Json, while "a.glb" or a name without an
// ending gives Binary.
GltfFileKind GltfKindForPath(const std::string &path) {
    const std::string ending = ".gltf";
    // A shorter path would make the subtraction below wrap around, and substr would throw.
    if (path.size() >= ending.size()) {
        std::string tail = path.substr(path.size() - ending.size());
        // The character goes through unsigned char because std::tolower is undefined for negative
        // values, which bytes past 127 can be as plain char.
        std::transform(tail.begin(), tail.end(), tail.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (tail == ending)
            return GltfFileKind::Json;
    }
    return GltfFileKind::Binary;
}

// Clears out before anything can fail, so after an error it is empty and holds no bytes of an
// earlier export.
GltfExportCheck EncodeGltf(const GltfScene &scene, GltfFileKind kind, std::vector<std::uint8_t> &out) {
    out.clear();
    if (scene.objects.empty())
        return {GltfExportError::NoObject, "There is no object to export."};
    tinygltf::Model model;
    // The builder is gone after this line; the model keeps its own copies of the data and needs
    // nothing from it.
    DocumentBuilder(model, scene).Build();
    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    const bool binary = kind == GltfFileKind::Binary;
    // The last two arguments are indented text and binary container, so JSON is laid out for
    // reading and a binary file is kept compact.
    if (!writer.WriteGltfSceneToStream(&model, stream, !binary, binary))
        return {GltfExportError::EncodeFailed, "The glTF document could not be made."};
    const std::string bytes = stream.str();
    out.assign(bytes.begin(), bytes.end());
    return {};
}
