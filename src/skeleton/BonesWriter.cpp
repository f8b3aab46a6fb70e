// Writing a skeleton as a bones file: the root's section, then every bone after its parent.
#include "skeleton/BonesWriter.h"

#include "skeleton/BonesFormat.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonEdit.h"
#include "skeleton/SkeletonRecord.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <queue>
#include <set>
#include <vector>

namespace bonesformat {

namespace {

constexpr int kIndicesPerAssignLine = 16;
constexpr int kPairsPerWeightLine = 8;
constexpr const char *kWrittenRemark =
    "; Written by Marovex. WEIGHT lines give vertices part of a bone (vertex, then weight); readers that"
    " do not know them skip them.";

std::string Number(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Vector(const Vector3 &v) { return Number(v.x) + " " + Number(v.y) + " " + Number(v.z); }

void Line(std::string &text, const std::string &line) {
    text += line;
    text += '\n';
}

// The NAME line carries the rest of a line, trimmed: control characters become spaces.
std::string LineSafeName(const std::string &name) {
    std::string tidy = name;
    for (char &c : tidy)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return skel::TidyBoneName(tidy);
}

// The section line names the bone as a remark, then its NAME line.
void NameLines(std::string &text, const std::string &name) {
    const std::string safe = LineSafeName(name);
    Line(text, std::string(1, kSectionMark) + " " + safe);
    Line(text, std::string(kKeywordName) + " " + safe);
}

void Values(std::string &text, const CBone &bone) {
    Line(text, std::string(kKeywordTrans) + " " + Vector(bone.trans));
    Line(text, std::string(kKeywordRot) + " " + Vector(bone.rot));
    Line(text, std::string(kKeywordScale) + " " + Vector(bone.scale));
    Line(text, std::string(kKeywordRotMin) + " " + Vector(bone.rotMin));
    Line(text, std::string(kKeywordRotMax) + " " + Vector(bone.rotMax));
    if (bone.ikRoot)
        Line(text, std::string(kKeywordIkRoot) + " 1");
}

// Lines of items, so many to a line, each line starting with keyword.
void ListLines(std::string &text, const char *keyword, const std::vector<std::string> &items, int perLine) {
    for (std::size_t i = 0; i < items.size(); i += static_cast<std::size_t>(perLine)) {
        std::string line = keyword;
        for (std::size_t j = i; j < items.size() && j < i + static_cast<std::size_t>(perLine); ++j)
            line += " " + items[j];
        Line(text, line);
    }
}

// Array places in writing order: a bone once its parent is written, the lowest place first, so
// that siblings keep their order; bones outside the tree where their place falls.
std::vector<std::int32_t> WritingOrder(const std::vector<std::int32_t> &parents) {
    const std::int32_t count = static_cast<std::int32_t>(parents.size());
    std::vector<std::vector<std::int32_t>> children(static_cast<std::size_t>(count));
    std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<std::int32_t>> ready;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t parent = parents[static_cast<std::size_t>(i)];
        if (parent >= 0)
            children[static_cast<std::size_t>(parent)].push_back(i);
        else
            ready.push(i);
    }
    std::vector<std::int32_t> order;
    order.reserve(static_cast<std::size_t>(count));
    while (!ready.empty()) {
        const std::int32_t place = ready.top();
        ready.pop();
        order.push_back(place);
        for (std::int32_t child : children[static_cast<std::size_t>(place)])
            ready.push(child);
    }
    return order;
}

} // namespace

WrittenBones WriteBonesText(const CSkeleton &skeleton) {
    WrittenBones written;
    std::string &text = written.text;
    const std::int32_t count = skeleton.bones ? std::max<std::int32_t>(skeleton.boneCount, 0) : 0;
    const std::vector<std::int32_t> parents = skel::ParentPlaces(skeleton);

    // Ids as they are, unless an earlier bone (in writing order) carries one already.
    std::vector<std::int32_t> ids(static_cast<std::size_t>(count));
    const std::vector<std::int32_t> order = WritingOrder(parents);
    std::set<std::int32_t> used = {skeleton.root.id};
    for (std::int32_t i = 0; i < count; ++i)
        used.insert(skeleton.bones[i].id);
    std::set<std::int32_t> taken = {skeleton.root.id};
    std::int32_t candidate = *used.rbegin();
    for (std::int32_t place : order) {
        std::int32_t id = skeleton.bones[place].id;
        if (taken.count(id)) {
            do
                candidate = candidate == INT32_MAX ? 1 : candidate + 1;
            while (used.count(candidate));
            used.insert(candidate);
            id = candidate;
            ++written.renumbered;
        }
        taken.insert(id);
        ids[static_cast<std::size_t>(place)] = id;
    }

    Line(text, kHeader);
    Line(text, kWrittenRemark);
    NameLines(text, skeleton.root.name);
    Line(text, std::string(kKeywordId) + " " + std::to_string(skeleton.root.id));
    Line(text, std::string(kKeywordNumber) + " " + std::to_string(count));
    Values(text, skeleton.root);

    // What the ASSIGN lines alone leave on the default bone: 1 unless another bone owns the vertex.
    const std::size_t vertexCount = static_cast<std::size_t>(std::max<std::int32_t>(skeleton.vertexCount, 0));
    std::vector<float> defaultAfterAssign(vertexCount, CBone::kOwnedWeight);
    for (std::int32_t i = 1; i < count; ++i) {
        const std::vector<float> &weights = skeleton.bones[i].weights;
        for (std::size_t v = 0; v < weights.size() && v < vertexCount; ++v)
            if (weights[v] == CBone::kOwnedWeight)
                defaultAfterAssign[v] = CBone::kFreeWeight;
    }

    for (std::int32_t place : order) {
        const CBone &bone = skeleton.bones[place];
        NameLines(text, bone.name);
        Line(text, std::string(kKeywordId) + " " + std::to_string(ids[static_cast<std::size_t>(place)]));
        const std::int32_t parent = parents[static_cast<std::size_t>(place)];
        if (parent == skel::kParentIsRoot)
            Line(text, std::string(kKeywordParent) + " " + std::to_string(skeleton.root.id));
        else if (parent >= 0)
            Line(text, std::string(kKeywordParent) + " " + std::to_string(ids[static_cast<std::size_t>(parent)]));
        Values(text, bone);
        std::vector<std::string> owned;
        std::vector<std::string> parts;
        const bool isDefault = place == 0;
        for (std::size_t v = 0; v < bone.weights.size() && v < vertexCount; ++v) {
            const float w = bone.weights[v];
            const float expected = isDefault ? defaultAfterAssign[v] : CBone::kFreeWeight;
            if (!isDefault && w == CBone::kOwnedWeight)
                owned.push_back(std::to_string(v));
            else if (w != expected)
                parts.push_back(std::to_string(v) + " " + Number(w));
        }
        ListLines(text, kKeywordAssign, owned, kIndicesPerAssignLine);
        ListLines(text, kKeywordWeight, parts, kPairsPerWeightLine);
    }
    return written;
}

fw::FileWriteError WriteBonesFile(const CSkeleton &skeleton, const std::string &path,
                                  const std::vector<std::string> &inputs, std::int32_t &renumbered) {
    const WrittenBones written = WriteBonesText(skeleton);
    renumbered = written.renumbered;
    return fw::WriteWholeFile(path, written.text.data(), written.text.size(), inputs);
}

} // namespace bonesformat
