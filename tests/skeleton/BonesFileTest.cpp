// Bones definition files: header, sections, keywords, values, links, assignments and failures.
#include "BonesFileFixture.h"
#include "MessageRecorder.h"

#include "fw/core/Messages.h"
#include "fw/core/StringTable.h"
#include "res/ResourceIds.h"
#include "skeleton/BonesFormat.h"
#include "skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using bonestest::DescribeTree;
using bonestest::WriteTempFile;

// Every case loads over this skeleton, so that "unchanged" and "cleared" can be told apart.
const char *const kEarlierFile = "BONES\n# root\nNAME Old\nID 9\nNUMBER 1\n# bone\nNAME OldBone\nID 10\nPARENT 9\n";
const char *const kEarlierTree = "Old#9 w{} [OldBone#10 w{0-7}]";
constexpr int kSmallMesh = 8;

// Root "Fig" (id 0) with NUMBER n, then the default bone "Pelvis" (id 1) under it.
std::string WithPelvis(int number, const std::string &rest = "", const std::string &pelvisLines = "") {
    return "BONES\n# root\nNAME Fig\nID 0\nNUMBER " + std::to_string(number) +
           "\n# pelvis\nNAME Pelvis\nID 1\nPARENT 0\n" + pelvisLines + rest;
}

struct BonesCase {
    const char *label;
    std::string text; // the file; "\x01" stands for a file that does not exist
    int vertexCount;
    int result;
    std::vector<unsigned> messages;
    std::string tree;
    int boneCount;
    std::string readText = ""; // what the read says of a file it refused without a message, or read in part
};

const std::string kNoFile = "\x01";

std::ostream &operator<<(std::ostream &out, const BonesCase &c) { return out << c.label; }

const BonesCase kCases[] = {
    {"HeaderWithTrailingSpace", "BONES \n# root\nNAME Fig\n", kSmallMesh, 0, {IDS_BAD_BONES_FILE}, kEarlierTree, 1},
    {"HeaderInLowerCase", "bones\n# root\nNAME Fig\n", kSmallMesh, 0, {IDS_BAD_BONES_FILE}, kEarlierTree, 1},
    {"EmptyFile", "", kSmallMesh, 0, {}, kEarlierTree, 1, "bones file is empty"},
    {"MissingFile", kNoFile, kSmallMesh, 0, {}, kEarlierTree, 1, "bones file cannot be opened"},
    {"HeaderOnly", "BONES", kSmallMesh, 1, {}, "Old#9 w-", 0, "bones file ended after its header, before any bone"},
    {"AttributeBeforeFirstSection", "BONES\nNAME Fig\n# root\n", kSmallMesh, 0, {IDS_BAD_BONES_FILE}, "Old#9 w-", 0},
    {"CarriageReturnsEndNoValue", "BONES\r\n# root\r\nNAME Fig\r\nID 1\r\n", kSmallMesh, 1, {}, "Fig#1 w{}", 0},
    {"LeadingBlanksAndComments",
     "BONES\n   ; note\n \t# root ; remark\n  NAME Fig\n\n   \n\tID 2\n",
     kSmallMesh,
     1,
     {},
     "Fig#2 w{}",
     0},
    {"TabAfterKeywordIsNoSeparator", "BONES\n# root\nNAME Fig\nNAME\tArm\n", kSmallMesh, 1, {}, "Fig#9 w{}", 0},
    {"KeywordCaseIgnoredValueCaseKept", "BONES\n# root\nname Left Arm  \n", kSmallMesh, 1, {}, "Left Arm#9 w{}", 0},
    {"SemicolonBelongsToValue",
     "BONES\n# root\nID 7 ; hip\nNAME Hip ; left\n",
     kSmallMesh,
     1,
     {},
     "Hip ; left#7 w{}",
     0},
    {"LaterLineWins", "BONES\n# root\nID 3\nNAME A\nID 4\nNAME B\n", kSmallMesh, 1, {}, "B#4 w{}", 0},
    {"UnknownKeywordIgnored", "BONES\n# root\nCOLOR 1 2 3\nID 5\n", kSmallMesh, 1, {}, "Old#5 w{}", 0},
    {"ArmChain",
     "BONES\n; arm test\n# root\nNAME Figure\nID 0\nNUMBER 3\n# pelvis\nNAME Pelvis\nID 1\nPARENT 0\n"
     "# upper arm\nNAME UpperArm\nID 2\nPARENT 1\nTRANS 0 0 10\nROT_MIN -90 0 0\nROT_MAX 90 0 0\n"
     "ASSIGN 12 13 14 15\n# lower arm\nNAME LowerArm\nID 3\nPARENT 2\nTRANS 0 8 0\nROT 0 0 45\nSCALE 1 1 1\n"
     "ASSIGN 16 17\n",
     18,
     1,
     {},
     "Figure#0 w{} [Pelvis#1 w{0-11} [UpperArm#2 w{12-15} [LowerArm#3 w{16-17}]]]",
     3},
    {"AssignWithTwoSpacesAlsoAssignsVertexZero",
     WithPelvis(2, "# arm\nNAME Arm\nID 2\nPARENT 1\nASSIGN 3  4\n"),
     kSmallMesh,
     1,
     {},
     "Fig#0 w{} [Pelvis#1 w{1-2,5-7} [Arm#2 w{0,3-4}]]",
     2},
    {"AssignStopsAtIndexBeyondMesh",
     WithPelvis(2, "# arm\nNAME Arm\nID 2\nPARENT 1\nASSIGN 5 250 6\n"),
     100,
     1,
     {},
     "Fig#0 w{} [Pelvis#1 w{0-4,6-99} [Arm#2 w{5}]]",
     2},
    {"AssignStopsAtVertexCount",
     WithPelvis(2, "# arm\nNAME Arm\nID 2\nPARENT 1\nASSIGN 99 5 100 6\n"),
     100,
     1,
     {},
     "Fig#0 w{} [Pelvis#1 w{0-4,6-98} [Arm#2 w{5,99}]]",
     2},
    {"AssignStopsAtNegativeIndex",
     WithPelvis(2, "# arm\nNAME Arm\nID 2\nPARENT 1\nASSIGN 2 -1 3\n"),
     kSmallMesh,
     1,
     {},
     "Fig#0 w{} [Pelvis#1 w{0-1,3-7} [Arm#2 w{2}]]",
     2},
    {"AssignInDefaultSectionFreesVertices",
     WithPelvis(2, "# arm\nNAME Arm\nID 2\nPARENT 1\n", "ASSIGN 2 3\n"),
     kSmallMesh,
     1,
     {},
     "Fig#0 w{} [Pelvis#1 w{0-1,4-7} [Arm#2 w{}]]",
     2},
    {"AssignInRootSectionIgnored",
     "BONES\n# root\nNAME Fig\nID 0\nNUMBER 1\nASSIGN 1 2\n# pelvis\nNAME Pelvis\nID 1\nPARENT 0\n",
     kSmallMesh,
     1,
     {},
     "Fig#0 w{} [Pelvis#1 w{0-7}]",
     1},
    {"SiblingsInReverseOrderAndVertexOnTwoBones",
     WithPelvis(3, "# arm\nNAME Arm\nID 2\nPARENT 1\nASSIGN 2\n# leg\nNAME Leg\nID 3\nPARENT 1\nASSIGN 2\n"),
     kSmallMesh,
     1,
     {},
     "Fig#0 w{} [Pelvis#1 w{0-1,3-7} [Leg#3 w{2}, Arm#2 w{2}]]",
     3},
    {"ParentBeforeItsBoneLeavesBoneOutside",
     "BONES\n# root\nNAME Fig\nID 0\nNUMBER 2\n# pelvis\nNAME Pelvis\nID 1\nPARENT 4\n# hip\nNAME Hip\nID 4\n"
     "PARENT 0\n",
     kSmallMesh,
     1,
     {IDS_BAD_BONE_DEFINITION},
     "Fig#0 w{} [Hip#4 w{}]",
     2},
    {"ParentInRootSectionRefused",
     "BONES\n# root\nNAME Fig\nID 0\nPARENT 0\nNUMBER 1\n# pelvis\nID 1\nPARENT 0\n",
     kSmallMesh,
     1,
     {IDS_BAD_BONE_DEFINITION},
     "Fig#0 w{} [#1 w{0-7}]",
     1},
    {"SecondParentRefused",
     WithPelvis(2, "# arm\nNAME Arm\nID 2\nPARENT 1\nPARENT 0\n"),
     kSmallMesh,
     1,
     {IDS_BAD_BONE_DEFINITION},
     "Fig#0 w{} [Pelvis#1 w{0-7} [Arm#2 w{}]]",
     2},
    {"ParentToOwnIdRefused",
     WithPelvis(1, "", "PARENT 1\n"),
     kSmallMesh,
     1,
     {IDS_BAD_BONE_DEFINITION},
     "Fig#0 w{} [Pelvis#1 w{0-7}]",
     1},
    {"MoreSectionsThanNumber",
     WithPelvis(2, "# arm\nNAME Arm\nID 2\nPARENT 1\n# leg\nNAME Leg\nID 3\nPARENT 1\n"),
     kSmallMesh,
     0,
     {IDS_BONE_COUNT_MISMATCH},
     "Fig#0 w{} [Pelvis#1 w{0-7} [Arm#2 w{}]]",
     2},
    {"FewerSectionsThanNumber",
     WithPelvis(3),
     kSmallMesh,
     1,
     {},
     "Fig#0 w{} [Pelvis#1 w{0-7}]",
     3,
     "bones file ended after 1 of 3 bones"},
    {"NumberWithoutSections",
     "BONES\n# root\nNAME Fig\nID 0\nNUMBER 7\n",
     kSmallMesh,
     1,
     {},
     "Fig#0 w{}",
     7,
     "bones file ended after 0 of 7 bones"},
    {"NumberZeroThenSection",
     "BONES\n# root\nNAME Fig\nID 0\nNUMBER 0\n# pelvis\nNAME Pelvis\n",
     kSmallMesh,
     0,
     {IDS_BONE_COUNT_MISMATCH},
     "Fig#0 w{}",
     0},
    {"SectionWithoutNumber",
     "BONES\n# root\nNAME Fig\nID 0\n# pelvis\nNAME Pelvis\n",
     kSmallMesh,
     0,
     {},
     "Fig#0 w{}",
     0,
     "bones file has a second section before its NUMBER line"},
    {"NegativeNumber",
     "BONES\n# root\nNAME Fig\nID 0\nNUMBER -2\n",
     kSmallMesh,
     0,
     {IDS_BONE_COUNT_MISMATCH},
     "Fig#0 w{}",
     0},
    {"SecondNumber",
     "BONES\n# root\nNAME Fig\nID 0\nNUMBER 1\nNUMBER 2\n",
     kSmallMesh,
     0,
     {IDS_BONE_COUNT_MISMATCH},
     "Fig#0 w{}",
     1},
    {"NumberAboveLimit",
     "BONES\n# root\nNAME Fig\nID 0\nNUMBER 4097\n",
     kSmallMesh,
     0,
     {IDS_BONE_COUNT_MISMATCH},
     "Fig#0 w{}",
     0},
    {"NegativeVertexCountGivesEmptyLists", WithPelvis(1, "", "ASSIGN 0\n"), -3, 1, {}, "Fig#0 w- [Pelvis#1 w-]", 1},
};

class BonesFileCases : public testing::TestWithParam<BonesCase> {};

TEST_P(BonesFileCases, ResultMessagesAndTree) {
    const BonesCase &c = GetParam();
    CSkeleton skeleton;
    {
        testsupport::MessageRecorder quiet;
        ASSERT_EQ(skeleton.LoadBones(WriteTempFile(kEarlierFile), kSmallMesh), 1);
        ASSERT_EQ(DescribeTree(&skeleton.root), kEarlierTree);
    }
    testsupport::MessageRecorder recorder;
    const std::string path = c.text == kNoFile ? testing::TempDir() + "no_such_file.bon" : WriteTempFile(c.text);

    EXPECT_EQ(skeleton.LoadBones(path, c.vertexCount), c.result);

    std::vector<std::string> expectedTexts;
    for (unsigned id : c.messages)
        expectedTexts.push_back(fw::LoadString(id));
    std::vector<std::string> shownTexts;
    for (const auto &message : recorder.messages) {
        shownTexts.push_back(message.text);
        EXPECT_EQ(message.style, unsigned(fw::kMbOk));
    }
    EXPECT_EQ(shownTexts, expectedTexts);
    EXPECT_TRUE(recorder.statusTexts.empty()) << "the load says nothing in the status bar";
    EXPECT_EQ(DescribeTree(&skeleton.root), c.tree);
    EXPECT_EQ(skeleton.boneCount, c.boneCount);
    EXPECT_EQ(skeleton.vertexCount, c.vertexCount);
}

// The same files read without a word: the result carries the messages and what was read, and the
// skeleton ends as the load leaves it.
TEST_P(BonesFileCases, ReadReportsWhatTheLoadShows) {
    const BonesCase &c = GetParam();
    CSkeleton skeleton;
    testsupport::MessageRecorder recorder;
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile(kEarlierFile), kSmallMesh), 1);
    const std::string path = c.text == kNoFile ? testing::TempDir() + "no_such_file.bon" : WriteTempFile(c.text);

    const scene::ReadResult result = skeleton.ReadBones(path, c.vertexCount);

    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_TRUE(recorder.statusTexts.empty());
    EXPECT_EQ(result.Refused(), c.result == 0);
    EXPECT_EQ(result.messageIds, c.messages);
    EXPECT_EQ(result.text, c.readText);
    EXPECT_EQ(result.status, c.result == 0        ? scene::ReadStatus::Refused
                             : c.readText.empty() ? scene::ReadStatus::Read
                                                  : scene::ReadStatus::ReadInPart);
    EXPECT_EQ(DescribeTree(&skeleton.root), c.tree);
    EXPECT_EQ(skeleton.boneCount, c.boneCount);
}

// The same bytes from memory read as from the file: result, tree and counts, and the skeleton
// names the path it was given as its file.
TEST_P(BonesFileCases, FromMemoryReadsAsFromTheFile) {
    const BonesCase &c = GetParam();
    if (c.text == kNoFile)
        GTEST_SKIP() << "no bytes: the case is a missing file";
    CSkeleton fromFile;
    CSkeleton fromMemory;
    testsupport::MessageRecorder recorder;
    const std::string path = WriteTempFile(c.text);
    const scene::ReadResult fileResult = fromFile.ReadBones(path, c.vertexCount);
    const std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());

    const scene::ReadResult memoryResult =
        fromMemory.ReadBonesFromMemory(bytes.data(), bytes.size(), "memory.bon", c.vertexCount);

    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(memoryResult.status, fileResult.status);
    EXPECT_EQ(memoryResult.messageIds, fileResult.messageIds);
    EXPECT_EQ(memoryResult.text, fileResult.text);
    EXPECT_EQ(DescribeTree(&fromMemory.root), DescribeTree(&fromFile.root));
    EXPECT_EQ(fromMemory.boneCount, fromFile.boneCount);
    EXPECT_EQ(fromMemory.vertexCount, c.vertexCount);
    EXPECT_EQ(fromMemory.bonesPath, fromFile.bonesPath.empty() ? "" : "memory.bon");
}

INSTANTIATE_TEST_SUITE_P(Files, BonesFileCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BonesCase> &info) { return std::string(info.param.label); });

TEST(BonesFile, ThreeNumberLinesSetFieldsAndShortLinesKeepEarlierNumbers) {
    testsupport::MessageRecorder recorder;
    CSkeleton skeleton;
    const std::string text = "BONES\n# root\nTRANS 1 2 3\nROT 9\nSCALE x\nROT_MIN -90 0.5 1e1 7\nROT_MAX 1,5 4 4\n";
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile(text), kSmallMesh), 1);
    const CBone &r = skeleton.root;
    EXPECT_EQ(std::vector<float>({r.trans.x, r.trans.y, r.trans.z}), std::vector<float>({1, 2, 3}));
    EXPECT_EQ(std::vector<float>({r.rot.x, r.rot.y, r.rot.z}), std::vector<float>({9, 2, 3}));
    EXPECT_EQ(std::vector<float>({r.scale.x, r.scale.y, r.scale.z}), std::vector<float>({9, 2, 3}));
    EXPECT_EQ(std::vector<float>({r.rotMin.x, r.rotMin.y, r.rotMin.z}), std::vector<float>({-90, 0.5f, 10}));
    // A comma is no separator: the first number ends there.
    EXPECT_EQ(std::vector<float>({r.rotMax.x, r.rotMax.y, r.rotMax.z}), std::vector<float>({1, 0.5f, 10}));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(BonesFile, SectionStartResetsTransformsButKeepsRootIdentity) {
    testsupport::MessageRecorder recorder;
    CSkeleton skeleton;
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile("BONES\n# root\nNAME Fig\nID 4\nTRANS 1 2 3\nSCALE 2 2 2\n"), 4), 1);
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile("BONES\n# root\n"), 4), 1);
    EXPECT_EQ(skeleton.root.name, "Fig");
    EXPECT_EQ(skeleton.root.id, 4);
    EXPECT_EQ(skeleton.root.trans.x, 0.0f);
    EXPECT_EQ(skeleton.root.scale.y, 1.0f);
}

TEST(BonesFile, BonesWithoutSectionStayEmptyAndOutsideTheTree) {
    testsupport::MessageRecorder recorder;
    CSkeleton skeleton;
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile(WithPelvis(3)), kSmallMesh), 1);
    for (int i = 1; i < 3; ++i) {
        const CBone &bone = skeleton.bones[i];
        EXPECT_EQ(bone.id, 0);
        EXPECT_EQ(bone.name, "");
        EXPECT_FALSE(bone.HasWeights());
        EXPECT_EQ(bone.parent, nullptr);
    }
    // Array bones 1 and 2 carry id 0 too, but only the root answers for it.
    EXPECT_EQ(skeleton.FindBoneById(0, &skeleton.root), &skeleton.root);
}

TEST(BonesFile, FailedLoadLeavesZeroMatricesAndSuccessComputesThem) {
    testsupport::MessageRecorder recorder;
    CSkeleton skeleton;
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile(WithPelvis(1, "# extra\n")), kSmallMesh), 0);
    for (float element : skeleton.bones[0].matrix.m)
        EXPECT_EQ(element, 0.0f);
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile(WithPelvis(1)), kSmallMesh), 1);
    EXPECT_NEAR(skeleton.bones[0].matrix.m[15], 1.0f, 1e-6);
}

struct IntegerCase {
    const char *text;
    std::int32_t value;
};

std::ostream &operator<<(std::ostream &out, const IntegerCase &c) { return out << '"' << c.text << '"'; }

class BonesIntegerSyntax : public testing::TestWithParam<IntegerCase> {};

TEST_P(BonesIntegerSyntax, ReadsAsAtol) {
    EXPECT_EQ(bonesformat::ReadInteger(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Values, BonesIntegerSyntax,
    testing::Values(IntegerCase{"12abc", 12}, IntegerCase{"abc", 0}, IntegerCase{"", 0}, IntegerCase{"  -5", -5},
                    IntegerCase{"+7", 7}, IntegerCase{"7 ; hip", 7}, IntegerCase{"- 5", 0},
                    IntegerCase{"99999999999", 2147483647}, IntegerCase{"-99999999999", -2147483647 - 1},
                    IntegerCase{"2147483647", 2147483647}, IntegerCase{"2147483648", 2147483647},
                    IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"-2147483649", -2147483647 - 1},
                    IntegerCase{"\t\v 9", 9}, IntegerCase{"000000000000000000000042", 42},
                    IntegerCase{"123456789012345678901234567890", 2147483647}, IntegerCase{"+-3", 0},
                    IntegerCase{"\xc2\xa0"
                                "5",
                                0}));

// ASSIGN reads each token where it stands in the line: the reading stops at the end of the token.
TEST(BonesIntegerSyntax, ReadsNothingPastTheEndOfItsText) {
    const std::string line = "12 34";
    EXPECT_EQ(bonesformat::ReadInteger(std::string_view(line).substr(0, 1)), 1);
    EXPECT_EQ(bonesformat::ReadInteger(std::string_view(line).substr(2, 0)), 0);
    EXPECT_EQ(bonesformat::ReadInteger(std::string_view(line).substr(1, 3)), 2);
}

} // namespace
