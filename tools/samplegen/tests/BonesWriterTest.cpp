// Bones writer: the exact text of a small file, number notation, long ASSIGN lists, and models it must refuse.
#include "BonesTestParser.h"

#include "samplegen/BonesWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace {

// Checks FormatBonesFile on variations of one small valid model. One test compares the whole text,
// the number cases vary a single coordinate, the long list is read back through ParseBonesForTest,
// and each refusal case applies one change. The tests address bones by position, so the pelvis
// must stay bones[0] and the upper arm bones[1].
BonesFileModel ArmModel() {
    BonesFileModel model;
    model.headerComments = {"arm test"};
    model.root.remark = "root";
    model.root.name = "Figure";
    model.root.id = 0;
    BoneSection pelvis;
    pelvis.remark = "pelvis";
    pelvis.name = "Pelvis";
    pelvis.id = 1;
    pelvis.parent = 0;
    BoneSection upper;
    upper.remark = "upper arm";
    upper.name = "Upper Arm";
    upper.id = 2;
    upper.parent = 1;
    // The negative zero is deliberate: the expected line is TRANS 0 0 10, without a minus sign.
    upper.trans = SampleVec3{0.0f, -0.0f, 10.0f};
    upper.rotMin = SampleVec3{-90.0f, 0.0f, 0.0f};
    upper.rotMax = SampleVec3{90.0f, 0.0f, 0.0f};
    upper.scale = SampleVec3{1.0f, 0.5f, 1.25f};
    upper.assign = {12, 13, 14, 15};
    model.bones = {pelvis, upper};
    return model;
}

TEST(BonesWriter, WritesHeaderSectionsAndOneAttributePerLine) {
    std::string text;
    ASSERT_EQ(FormatBonesFile(ArmModel(), text), 1);
    // The comparison also fixes the order of the attributes. NUMBER 2 is not set in ArmModel; it
    // equals the number of bones without the root. The pelvis gets no lines for the attributes it
    // leaves unset.
    EXPECT_EQ(text, "BONES\n"
                    "; arm test\n"
                    "# root\n"
                    "NAME Figure\n"
                    "ID 0\n"
                    "NUMBER 2\n"
                    "# pelvis\n"
                    "NAME Pelvis\n"
                    "ID 1\n"
                    "PARENT 0\n"
                    "# upper arm\n"
                    "NAME Upper Arm\n"
                    "ID 2\n"
                    "PARENT 1\n"
                    "TRANS 0 0 10\n"
                    "ROT_MIN -90 0 0\n"
                    "ROT_MAX 90 0 0\n"
                    "SCALE 1 0.5 1.25\n"
                    "ASSIGN 12 13 14 15\n");
}

// One float and the exact characters it must be written as.
struct NumberCase {
    float value;
    const char *text;
};

class BonesNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(BonesNumbers, AreShortFixedPointThatReadsBackExactly) {
    BonesFileModel model = ArmModel();
    model.bones[1].trans = SampleVec3{GetParam().value, 0.0f, 0.0f};
    std::string text;
    ASSERT_EQ(FormatBonesFile(model, text), 1);
    // The keyword before and the zeros after pin down the whole number, so 8.250 in place of 8.25
    // would not match.
    EXPECT_NE(text.find(std::string("TRANS ") + GetParam().text + " 0 0\n"), std::string::npos) << text;
    float back = 0.0f;
    // Reads the expected text, which the check above has just found in the output. The negative
    // zero case passes too, because 0 and -0 compare equal.
    ASSERT_EQ(std::sscanf(GetParam().text, "%f", &back), 1);
    EXPECT_EQ(back, GetParam().value);
}

// 0.85 has no exact binary form yet must come out short, and 1e-7 must be written without an
// exponent.
INSTANTIATE_TEST_SUITE_P(Values, BonesNumbers,
                         ::testing::Values(NumberCase{90.0f, "90"}, NumberCase{-120.0f, "-120"}, NumberCase{-0.0f, "0"},
                                           NumberCase{8.25f, "8.25"}, NumberCase{0.85f, "0.85"},
                                           NumberCase{-15.5f, "-15.5"}, NumberCase{1e-7f, "0.0000001"},
                                           NumberCase{123456.5f, "123456.5"}));

TEST(BonesWriter, CutsLongAssignListsIntoLinesThatAddUp) {
    BonesFileModel model = ArmModel();
    model.bones[1].assign.resize(40);
    // Gives the indices 100 to 139, all different, so a lost, doubled or swapped one shows in the
    // final comparison.
    std::iota(model.bones[1].assign.begin(), model.bones[1].assign.end(), 100);
    std::string text;
    ASSERT_EQ(FormatBonesFile(model, text), 1);
    std::size_t lines = 0;
    // Starting one character past the last hit finds the next line's keyword instead of the same
    // one again.
    for (std::size_t at = text.find("ASSIGN "); at != std::string::npos; at = text.find("ASSIGN ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u);
    BonesTestFile parsed;
    std::string error;
    ASSERT_TRUE(ParseBonesForTest(text, parsed, error)) << error;
    // The root is a section as well, so bones[1] of the model is sections[2] of the parsed file.
    ASSERT_EQ(parsed.sections.size(), 3u);
    EXPECT_EQ(parsed.sections[2].assign, model.bones[1].assign);
}

// A case name and the change that turns the valid ArmModel into one to be refused. As the
// unchanged model is accepted in the first test, a refusal comes from that change.
struct RefusalCase {
    const char *name;
    std::function<void(BonesFileModel &)> change;
};

class BonesWriterRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BonesWriterRefuses, ModelsThatWouldNotReadBackAsWritten) {
    BonesFileModel model = ArmModel();
    GetParam().change(model);
    // A marker text, so that a failed call which cleared or partly filled its output would be
    // noticed.
    std::string text = "untouched";
    EXPECT_EQ(FormatBonesFile(model, text), 0);
    EXPECT_EQ(text, "untouched");
}

// The last argument turns each case name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BonesWriterRefuses,
    ::testing::Values(RefusalCase{"NameWithLineBreak", [](BonesFileModel &m) { m.bones[1].name = "Upper\nArm"; }},
                      RefusalCase{"NameWithLeadingBlank", [](BonesFileModel &m) { m.bones[1].name = " Arm"; }},
                      RefusalCase{"NameWithTrailingTab", [](BonesFileModel &m) { m.bones[1].name = "Arm\t"; }},
                      RefusalCase{"RemarkWithLineBreak", [](BonesFileModel &m) { m.bones[0].remark = "a\rb"; }},
                      RefusalCase{"CommentWithLineBreak",
                                  [](BonesFileModel &m) { m.headerComments.push_back("a\nb"); }},
                      RefusalCase{"ParentUnknown", [](BonesFileModel &m) { m.bones[1].parent = 7; }},
                      RefusalCase{"ParentIsLaterBone", [](BonesFileModel &m) { m.bones[0].parent = 2; }},
                      RefusalCase{"ParentIsUnlinkedBone",
                                  [](BonesFileModel &m) {
                                      // The pelvis loses its parent while the upper arm still
                                      // names it. Bone 1 exists and comes earlier in the list, so
                                      // neither the unknown-parent nor the later-bone case covers
                                      // this.
                                      m.bones[0].parent.reset();
                                      m.bones[1].parent = 1;
                                  }},
                      RefusalCase{"ParentInRootSection", [](BonesFileModel &m) { m.root.parent = 0; }},
                      RefusalCase{"AssignInRootSection", [](BonesFileModel &m) { m.root.assign = {1}; }},
                      RefusalCase{"AssignInDefaultBoneSection", [](BonesFileModel &m) { m.bones[0].assign = {1}; }},
                      RefusalCase{"NegativeAssign", [](BonesFileModel &m) { m.bones[1].assign.push_back(-1); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
