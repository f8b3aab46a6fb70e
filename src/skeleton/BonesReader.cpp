// Reading a bones definition file into the skeleton; the messages it earns go back to the caller.
#include "skeleton/Skeleton.h"

#include "fw/core/FileIO.h"
#include "fw/core/Messages.h"
#include "fw/core/Text.h"
#include "res/ResourceIds.h"
#include "skeleton/BonesFormat.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace bonesformat;

enum class LineResult { Continue, Fail };

// One load: the bone being read, how many sections have started, what the file has fixed so far.
class CBonesLoad {
public:
    CBonesLoad(CSkeleton &skeleton, scene::ReadResult &result) : skeleton(skeleton), result(result) {}

    void Read(fw::CTextFileReader &reader) {
        std::string_view line;
        while (reader.ReadLine(line))
            if (ReadLine(line) == LineResult::Fail) {
                result.status = scene::ReadStatus::Refused;
                return;
            }
        ApplyWeightLines();
        skeleton.ComputeMatrices();
        // Fewer sections than announced is no failure: what was read is kept, and said.
        if (sectionIndex < 0) {
            result.status = scene::ReadStatus::ReadInPart;
            result.text = "bones file ended after its header, before any bone";
        } else if (sectionIndex < skeleton.boneCount) {
            result.status = scene::ReadStatus::ReadInPart;
            result.text = "bones file ended after " + std::to_string(sectionIndex) + " of " +
                          std::to_string(skeleton.boneCount) + " bones";
        }
    }

private:
    void Report(unsigned messageId) { result.messageIds.push_back(messageId); }

    // Views into the file's bytes, so that a line of any length is copied at most once.
    LineResult ReadLine(std::string_view rawLine) {
        const std::string_view line = fw::TrimLeftView(rawLine);
        if (line.empty() || line[0] == kCommentMark)
            return LineResult::Continue;
        if (line[0] == kSectionMark)
            return StartSection();
        if (!current) {
            Report(IDS_BAD_BONES_FILE);
            return LineResult::Fail;
        }
        const std::string_view attribute = fw::TrimRightView(line);
        const std::size_t space = attribute.find(kSeparator);
        const std::string keyword = fw::ToUpper(std::string(attribute.substr(0, space)));
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : fw::TrimLeftView(attribute.substr(space + 1));
        return ReadAttribute(keyword, value);
    }

    LineResult StartSection() {
        CBone *bone = &skeleton.root;
        if (sectionIndex >= 0) {
            if (!skeleton.bones) {
                result.text = "bones file has a second section before its NUMBER line";
                return LineResult::Fail;
            }
            if (sectionIndex >= skeleton.boneCount) {
                Report(IDS_BONE_COUNT_MISMATCH);
                return LineResult::Fail;
            }
            bone = &skeleton.bones[sectionIndex];
        }
        bone->ResetForSection();
        const bool isDefaultBone = sectionIndex == 0;
        bone->weights.assign(static_cast<std::size_t>(WeightCount()),
                             isDefaultBone ? CBone::kOwnedWeight : CBone::kFreeWeight);
        current = bone;
        ++sectionIndex;
        return LineResult::Continue;
    }

    // A view, so that each comparison looks at the lengths before it compares a byte.
    LineResult ReadAttribute(std::string_view keyword, std::string_view value) {
        if (keyword == kKeywordId)
            current->id = ReadInteger(value);
        else if (keyword == kKeywordName)
            current->name.assign(value);
        else if (keyword == kKeywordRot)
            ReadVector(value, current->rot);
        else if (keyword == kKeywordRotMin)
            ReadVector(value, current->rotMin);
        else if (keyword == kKeywordRotMax)
            ReadVector(value, current->rotMax);
        else if (keyword == kKeywordTrans)
            ReadVector(value, current->trans);
        else if (keyword == kKeywordScale)
            ReadVector(value, current->scale);
        else if (keyword == kKeywordNumber)
            return CreateBoneArray(ReadInteger(value));
        else if (keyword == kKeywordParent)
            LinkToParent(ReadInteger(value));
        else if (keyword == kKeywordAssign)
            AssignVertices(value);
        else if (keyword == kKeywordWeight)
            KeepWeightLine(value);
        else if (keyword == kKeywordIkRoot)
            current->ikRoot = ReadInteger(value) != 0;
        return LineResult::Continue;
    }

    // A line with fewer than three numbers keeps the rest from the previous such line.
    void ReadVector(std::string_view value, Vector3 &field) {
        ReadThreeNumbers(std::string(value), lastNumbers);
        field = {lastNumbers[0], lastNumbers[1], lastNumbers[2]};
    }

    // One array per load: a second NUMBER would leave links into the old array behind.
    LineResult CreateBoneArray(std::int32_t count) {
        if (numberRead || count < 0 || count > kMaxBoneCount) {
            Report(IDS_BONE_COUNT_MISMATCH);
            return LineResult::Fail;
        }
        numberRead = true;
        skeleton.bones.reset(new CBone[static_cast<std::size_t>(count)]);
        skeleton.boneCount = count;
        return LineResult::Continue;
    }

    // Refuses what would link a bone twice or into a cycle, as it refuses an unknown id.
    void LinkToParent(std::int32_t parentId) {
        CBone *parent = skeleton.FindBoneById(parentId, &skeleton.root);
        if (!parent || current == &skeleton.root || current->parent || IsWithinSubtreeOfCurrent(parent)) {
            Report(IDS_BAD_BONE_DEFINITION);
            return;
        }
        current->parent = parent;
        current->sibling = parent->child;
        parent->child = current;
    }

    bool IsWithinSubtreeOfCurrent(const CBone *bone) const {
        for (; bone; bone = bone->parent)
            if (bone == current)
                return true;
        return false;
    }

    // One pass over the line: each token is read where it stands, never cut off a copy of the rest.
    void AssignVertices(std::string_view value) {
        // Before the default bone's section there is no list to take the vertices from.
        CBone *defaultBone = skeleton.bones && skeleton.boneCount > 0 ? &skeleton.bones[0] : nullptr;
        if (!defaultBone || !defaultBone->HasWeights() || !current->HasWeights())
            return;
        const std::int32_t count = WeightCount();
        const char *at = value.data();
        const char *const end = at + value.size();
        while (at < end) {
            const char *stop = at;
            const std::int32_t vertex = ReadVertexToken(stop, end);
            at = stop < end ? stop + 1 : end;
            if (vertex < 0 || vertex >= count)
                return;
            current->weights[static_cast<std::size_t>(vertex)] = CBone::kOwnedWeight;
            defaultBone->weights[static_cast<std::size_t>(vertex)] = CBone::kFreeWeight;
        }
    }

    // A WEIGHT line waits for the end of the file; a bone without a list has nothing to set.
    void KeepWeightLine(std::string_view value) {
        if (current->HasWeights())
            weightLines.push_back({current, std::string(value)});
    }

    // Pairs of a vertex and a weight from 0 to 1; the line stops at the first pair that is not one.
    void ApplyWeightLines() {
        const std::int32_t count = WeightCount();
        for (const WeightLine &line : weightLines) {
            std::size_t at = 0;
            while (true) {
                const std::string_view rest = fw::TrimLeftView(std::string_view(line.value).substr(at));
                if (rest.empty())
                    break;
                const std::size_t vertexEnd = rest.find(kSeparator);
                const std::int32_t vertex = ReadInteger(rest.substr(0, vertexEnd));
                if (vertexEnd == std::string_view::npos || vertex < 0 || vertex >= count)
                    break;
                const std::string_view weightText = fw::TrimLeftView(rest.substr(vertexEnd + 1));
                const std::size_t weightEnd = std::min(weightText.find(kSeparator), weightText.size());
                float weight[3] = {-1.0f, 0.0f, 0.0f};
                if (ReadThreeNumbers(std::string(weightText.substr(0, weightEnd)), weight) < 1 ||
                    !(weight[0] >= CBone::kFreeWeight && weight[0] <= CBone::kOwnedWeight))
                    break;
                line.bone->weights[static_cast<std::size_t>(vertex)] = weight[0];
                at = static_cast<std::size_t>(weightText.data() + weightEnd - line.value.data());
            }
        }
    }

    // Reads the token at `at` up to the next separator, where `at` is left. A token of plain digits
    // (the usual kind) is read in the pass that finds its end; any other goes to the integer syntax.
    static std::int32_t ReadVertexToken(const char *&at, const char *end) {
        const char *const start = at;
        std::int32_t digits = 0;
        while (at < end && at - start < kPlainDigits && *at >= '0' && *at <= '9')
            digits = digits * 10 + (*at++ - '0');
        if (at == end || *at == kSeparator)
            return digits;
        while (at < end && *at != kSeparator)
            ++at;
        return ReadInteger(std::string_view(start, static_cast<std::size_t>(at - start)));
    }

    // Digits that always fit in 32 bits.
    static constexpr std::ptrdiff_t kPlainDigits = 9;

    std::int32_t WeightCount() const { return skeleton.vertexCount > 0 ? skeleton.vertexCount : 0; }

    struct WeightLine {
        CBone *bone;
        std::string value;
    };

    CSkeleton &skeleton;
    scene::ReadResult &result;
    std::vector<WeightLine> weightLines;
    CBone *current = nullptr;
    std::int32_t sectionIndex = -1;
    bool numberRead = false;
    float lastNumbers[3] = {0.0f, 0.0f, 0.0f};
};

} // namespace

std::int32_t CSkeleton::LoadBones(const std::string &path, std::int32_t vertexCount) {
    const scene::ReadResult result = ReadBones(path, vertexCount);
    for (unsigned messageId : result.messageIds)
        fw::MessageBoxById(messageId);
    return result.Refused() ? 0 : 1;
}

scene::ReadResult CSkeleton::ReadBones(const std::string &path, std::int32_t vertexCount) {
    this->vertexCount = vertexCount;
    fw::CTextFileReader reader;
    if (!reader.Open(path))
        return scene::ReadResult::RefusedBecause("bones file cannot be opened");
    return ReadBonesFrom(reader, path);
}

scene::ReadResult CSkeleton::ReadBonesFromMemory(const std::uint8_t *bytes, std::size_t size, const std::string &path,
                                                 std::int32_t vertexCount) {
    this->vertexCount = vertexCount;
    fw::CTextFileReader reader;
    reader.OpenBytes(bytes, size);
    return ReadBonesFrom(reader, path);
}

scene::ReadResult CSkeleton::ReadBonesFrom(fw::CTextFileReader &reader, const std::string &path) {
    std::string header;
    if (!reader.ReadLine(header))
        return scene::ReadResult::RefusedBecause("bones file is empty");
    scene::ReadResult result;
    if (header != kHeader) {
        result.status = scene::ReadStatus::Refused;
        result.messageIds.push_back(IDS_BAD_BONES_FILE);
        return result;
    }
    Clear();
    bonesPath = path;
    try {
        CBonesLoad load(*this, result);
        load.Read(reader);
    } catch (const std::bad_alloc &) {
        // Exhausted memory abandons the file; what was read so far stays.
        result.status = scene::ReadStatus::Refused;
        result.text = "there is not enough memory to read the bones file";
    }
    return result;
}
