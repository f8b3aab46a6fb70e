// Reading a bones definition file into the skeleton, with its messages.
#include "skeleton/Skeleton.h"

#include "fw/FileIO.h"
#include "fw/Messages.h"
#include "fw/Text.h"
#include "res/ResourceIds.h"
#include "skeleton/BonesFormat.h"

#include <new>

namespace {

using namespace bonesformat;

enum class LineResult { Continue, Fail };

// One load: the bone being read, how many sections have started, what the file has fixed so far.
class CBonesLoad {
public:
    explicit CBonesLoad(CSkeleton &skeleton) : skeleton(skeleton) {}

    std::int32_t Read(fw::CTextFileReader &reader) {
        std::string line;
        while (reader.ReadLine(line))
            if (ReadLine(line) == LineResult::Fail)
                return 0;
        skeleton.ComputeMatrices();
        return 1;
    }

private:
    LineResult ReadLine(const std::string &rawLine) {
        const std::string line = fw::TrimLeft(rawLine);
        if (line.empty() || line[0] == kCommentMark)
            return LineResult::Continue;
        if (line[0] == kSectionMark)
            return StartSection();
        if (!current) {
            fw::MessageBoxById(IDS_BAD_BONES_FILE);
            return LineResult::Fail;
        }
        const std::string attribute = fw::TrimRight(line);
        const std::size_t space = attribute.find(kSeparator);
        const std::string keyword = fw::ToUpper(attribute.substr(0, space));
        const std::string value =
            space == std::string::npos ? std::string() : fw::TrimLeft(attribute.substr(space + 1));
        return ReadAttribute(keyword, value);
    }

    LineResult StartSection() {
        CBone *bone = &skeleton.root;
        if (sectionIndex >= 0) {
            if (!skeleton.bones)
                return LineResult::Fail;
            if (sectionIndex >= skeleton.boneCount) {
                fw::MessageBoxById(IDS_BONE_COUNT_MISMATCH);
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

    LineResult ReadAttribute(const std::string &keyword, const std::string &value) {
        if (keyword == kKeywordId)
            current->id = ReadInteger(value);
        else if (keyword == kKeywordName)
            current->name = value;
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
        return LineResult::Continue;
    }

    // A line with fewer than three numbers keeps the rest from the previous such line.
    void ReadVector(const std::string &value, Vector3 &field) {
        ReadThreeNumbers(value, lastNumbers);
        field = {lastNumbers[0], lastNumbers[1], lastNumbers[2]};
    }

    // One array per load: a second NUMBER would leave links into the old array behind.
    LineResult CreateBoneArray(std::int32_t count) {
        if (numberRead || count < 0 || count > kMaxBoneCount) {
            fw::MessageBoxById(IDS_BONE_COUNT_MISMATCH);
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
            fw::MessageBoxById(IDS_BAD_BONE_DEFINITION);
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

    void AssignVertices(std::string value) {
        // Before the default bone's section there is no list to take the vertices from.
        CBone *defaultBone = skeleton.bones && skeleton.boneCount > 0 ? &skeleton.bones[0] : nullptr;
        if (!defaultBone || !defaultBone->HasWeights() || !current->HasWeights())
            return;
        const std::int32_t count = WeightCount();
        while (!value.empty()) {
            const std::size_t space = value.find(kSeparator);
            const std::string token = value.substr(0, space);
            value = space == std::string::npos ? std::string() : value.substr(space + 1);
            const std::int32_t vertex = ReadInteger(token);
            if (vertex < 0 || vertex >= count)
                return;
            current->weights[static_cast<std::size_t>(vertex)] = CBone::kOwnedWeight;
            defaultBone->weights[static_cast<std::size_t>(vertex)] = CBone::kFreeWeight;
        }
    }

    std::int32_t WeightCount() const { return skeleton.vertexCount > 0 ? skeleton.vertexCount : 0; }

    CSkeleton &skeleton;
    CBone *current = nullptr;
    std::int32_t sectionIndex = -1;
    bool numberRead = false;
    float lastNumbers[3] = {0.0f, 0.0f, 0.0f};
};

} // namespace

std::int32_t CSkeleton::LoadBones(const std::string &path, std::int32_t vertexCount) {
    this->vertexCount = vertexCount;
    fw::CTextFileReader reader;
    if (!reader.Open(path))
        return 0;
    std::string header;
    if (!reader.ReadLine(header))
        return 0;
    if (header != kHeader) {
        fw::MessageBoxById(IDS_BAD_BONES_FILE);
        return 0;
    }
    Clear();
    try {
        CBonesLoad load(*this);
        return load.Read(reader);
    } catch (const std::bad_alloc &) {
        // Exhausted memory abandons the file; what was read so far stays.
        return 0;
    }
}
