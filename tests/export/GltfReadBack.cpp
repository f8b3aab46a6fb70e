// Reading a glTF export back with tinygltf, and the node, skin and animation arithmetic a viewer does.
#include "GltfReadBack.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace exporttest {

namespace {

constexpr double kSameTime = 1e-6;

GltfMatrix Identity() {
    GltfMatrix m{};
    m[0] = m[5] = m[10] = m[15] = 1.0;
    return m;
}

std::size_t Components(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR:
        return 1;
    case TINYGLTF_TYPE_VEC2:
        return 2;
    case TINYGLTF_TYPE_VEC3:
        return 3;
    case TINYGLTF_TYPE_VEC4:
        return 4;
    case TINYGLTF_TYPE_MAT4:
        return 16;
    default:
        return 0;
    }
}

} // namespace

GltfReadBack::GltfReadBack(const std::vector<std::uint8_t> &bytes) {
    tinygltf::TinyGLTF loader;
    std::string warning;
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    if (binary)
        ok = loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()));
    else
        ok = loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char *>(bytes.data()),
                                        static_cast<unsigned>(bytes.size()), "");
    if (!warning.empty())
        error += warning;
}

std::vector<double> GltfReadBack::Values(int index) const {
    std::vector<double> out;
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size())
        return out;
    const tinygltf::Accessor &accessor = model.accessors[static_cast<std::size_t>(index)];
    const tinygltf::BufferView &view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const tinygltf::Buffer &buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
    const std::size_t components = Components(accessor.type);
    const std::size_t size = static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(accessor.componentType));
    const std::size_t stride = view.byteStride ? view.byteStride : components * size;
    const unsigned char *base = buffer.data.data() + view.byteOffset + accessor.byteOffset;
    for (std::size_t i = 0; i < accessor.count; ++i)
        for (std::size_t c = 0; c < components; ++c) {
            const unsigned char *at = base + i * stride + c * size;
            switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float v;
                std::memcpy(&v, at, sizeof v);
                out.push_back(v);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, at, sizeof v);
                out.push_back(v);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, at, sizeof v);
                out.push_back(v);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out.push_back(*at);
                break;
            default:
                return {};
            }
        }
    return out;
}

int GltfReadBack::FindNode(const std::string &name) const {
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        if (model.nodes[i].name == name)
            return static_cast<int>(i);
    return -1;
}

GltfTransform GltfReadBack::NodeTransform(int index) const {
    const tinygltf::Node &node = model.nodes[static_cast<std::size_t>(index)];
    GltfTransform out;
    if (node.translation.size() == 3)
        out.translation = {node.translation[0], node.translation[1], node.translation[2]};
    if (node.rotation.size() == 4)
        out.rotation = {node.rotation[3], node.rotation[0], node.rotation[1], node.rotation[2]};
    if (node.scale.size() == 3)
        out.scale = {node.scale[0], node.scale[1], node.scale[2]};
    return out;
}

bool GltfReadBack::LocalsAt(double time, std::vector<GltfTransform> &locals) const {
    locals.clear();
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        locals.push_back(NodeTransform(static_cast<int>(i)));
    if (model.animations.empty())
        return true;
    const tinygltf::Animation &animation = model.animations[0];
    for (const tinygltf::AnimationChannel &channel : animation.channels) {
        const tinygltf::AnimationSampler &sampler = animation.samplers[static_cast<std::size_t>(channel.sampler)];
        const std::vector<double> times = Values(sampler.input);
        const std::vector<double> values = Values(sampler.output);
        std::size_t key = times.size();
        for (std::size_t k = 0; k < times.size(); ++k)
            if (std::fabs(times[k] - time) <= kSameTime)
                key = k;
        if (key == times.size())
            return false;
        GltfTransform &local = locals[static_cast<std::size_t>(channel.target_node)];
        if (channel.target_path == "translation")
            local.translation = {values[3 * key], values[3 * key + 1], values[3 * key + 2]};
        else if (channel.target_path == "scale")
            local.scale = {values[3 * key], values[3 * key + 1], values[3 * key + 2]};
        else if (channel.target_path == "rotation")
            local.rotation = {values[4 * key + 3], values[4 * key], values[4 * key + 1], values[4 * key + 2]};
    }
    return true;
}

void GltfReadBack::InterpolatedLocalsAt(double time, std::vector<GltfTransform> &locals) const {
    locals.clear();
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        locals.push_back(NodeTransform(static_cast<int>(i)));
    if (model.animations.empty())
        return;
    const tinygltf::Animation &animation = model.animations[0];
    for (const tinygltf::AnimationChannel &channel : animation.channels) {
        const tinygltf::AnimationSampler &sampler = animation.samplers[static_cast<std::size_t>(channel.sampler)];
        const std::vector<double> times = Values(sampler.input);
        const std::vector<double> values = Values(sampler.output);
        if (times.empty() || channel.target_path == "weights")
            continue;
        std::size_t k = 0;
        while (k + 2 < times.size() && times[k + 1] <= time)
            ++k;
        const std::size_t next = std::min(k + 1, times.size() - 1);
        const double span = times[next] - times[k];
        const double t = span > 0.0 ? std::clamp((time - times[k]) / span, 0.0, 1.0) : 0.0;
        GltfTransform &local = locals[static_cast<std::size_t>(channel.target_node)];
        if (channel.target_path == "rotation") {
            const anim::Quaternion a = {values[4 * k + 3], values[4 * k], values[4 * k + 1], values[4 * k + 2]};
            const anim::Quaternion b = {values[4 * next + 3], values[4 * next], values[4 * next + 1],
                                        values[4 * next + 2]};
            local.rotation = anim::Slerp(a, b, t);
        } else {
            std::array<double, 3> v{};
            for (std::size_t c = 0; c < 3; ++c)
                v[c] = values[3 * k + c] + t * (values[3 * next + c] - values[3 * k + c]);
            (channel.target_path == "translation" ? local.translation : local.scale) = v;
        }
    }
}

std::vector<GltfMatrix> GltfReadBack::Globals(const std::vector<GltfTransform> &locals) const {
    std::vector<GltfMatrix> globals(model.nodes.size(), Identity());
    std::function<void(int, const GltfMatrix &)> visit = [&](int node, const GltfMatrix &parent) {
        globals[static_cast<std::size_t>(node)] =
            MultiplyGltfMatrices(parent, TransformMatrix(locals[static_cast<std::size_t>(node)]));
        for (int child : model.nodes[static_cast<std::size_t>(node)].children)
            visit(child, globals[static_cast<std::size_t>(node)]);
    };
    for (int root : model.scenes[0].nodes)
        visit(root, Identity());
    return globals;
}

std::vector<double> GltfReadBack::MorphWeightsAt(double time, int index) const {
    const tinygltf::Node &node = model.nodes[static_cast<std::size_t>(index)];
    std::vector<double> weights = model.meshes[static_cast<std::size_t>(node.mesh)].weights;
    if (model.animations.empty())
        return weights;
    const tinygltf::Animation &animation = model.animations[0];
    for (const tinygltf::AnimationChannel &channel : animation.channels) {
        if (channel.target_node != index || channel.target_path != "weights")
            continue;
        const tinygltf::AnimationSampler &sampler = animation.samplers[static_cast<std::size_t>(channel.sampler)];
        const std::vector<double> times = Values(sampler.input);
        const std::vector<double> values = Values(sampler.output);
        const std::size_t count = times.empty() ? 0 : values.size() / times.size();
        for (std::size_t k = 0; k < times.size(); ++k)
            if (std::fabs(times[k] - time) <= kSameTime)
                weights.assign(values.begin() + static_cast<std::ptrdiff_t>(k * count),
                               values.begin() + static_cast<std::ptrdiff_t>((k + 1) * count));
    }
    return weights;
}

std::vector<std::array<double, 3>> GltfReadBack::PosedCorners(int index, const std::vector<GltfMatrix> &globals,
                                                              const std::vector<double> &morphWeights) const {
    const tinygltf::Node &node = model.nodes[static_cast<std::size_t>(index)];
    const tinygltf::Primitive &primitive = model.meshes[static_cast<std::size_t>(node.mesh)].primitives[0];
    std::vector<double> positions = Values(primitive.attributes.at("POSITION"));
    for (std::size_t t = 0; t < primitive.targets.size() && t < morphWeights.size(); ++t) {
        if (morphWeights[t] == 0.0)
            continue;
        const std::vector<double> offsets = Values(primitive.targets[t].at("POSITION"));
        for (std::size_t i = 0; i < positions.size() && i < offsets.size(); ++i)
            positions[i] += morphWeights[t] * offsets[i];
    }
    const std::vector<double> indices = Values(primitive.indices);
    std::vector<std::array<double, 3>> posed(positions.size() / 3);
    if (node.skin < 0) {
        for (std::size_t v = 0; v < posed.size(); ++v)
            posed[v] = TransformGltfPoint(globals[static_cast<std::size_t>(index)],
                                          {positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]});
    } else {
        const tinygltf::Skin &skin = model.skins[static_cast<std::size_t>(node.skin)];
        const std::vector<double> binds = Values(skin.inverseBindMatrices);
        const std::vector<double> joints = Values(primitive.attributes.at("JOINTS_0"));
        const std::vector<double> weights = Values(primitive.attributes.at("WEIGHTS_0"));
        std::vector<GltfMatrix> skinning;
        for (std::size_t j = 0; j < skin.joints.size(); ++j) {
            GltfMatrix bind{};
            for (std::size_t e = 0; e < 16; ++e)
                bind[e] = binds[16 * j + e];
            skinning.push_back(MultiplyGltfMatrices(globals[static_cast<std::size_t>(skin.joints[j])], bind));
        }
        for (std::size_t v = 0; v < posed.size(); ++v) {
            const std::array<double, 3> p = {positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]};
            std::array<double, 3> sum{0.0, 0.0, 0.0};
            for (std::size_t slot = 0; slot < 4; ++slot) {
                const double w = weights[4 * v + slot];
                const std::array<double, 3> moved =
                    TransformGltfPoint(skinning[static_cast<std::size_t>(joints[4 * v + slot])], p);
                for (std::size_t c = 0; c < 3; ++c)
                    sum[c] += w * moved[c];
            }
            posed[v] = sum;
        }
    }
    std::vector<std::array<double, 3>> corners;
    for (const double i : indices)
        corners.push_back(posed[static_cast<std::size_t>(i)]);
    return corners;
}

} // namespace exporttest
