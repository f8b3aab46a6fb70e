// Bones files written and read back: the sample figure and a skeleton built by edits come back the same.
#include "BonesFileFixture.h"
#include "MessageRecorder.h"
#include "SamplePath.h"

#include "skeleton/BareSkeleton.h"
#include "skeleton/BonesWriter.h"
#include "skeleton/Figure.h"
#include "skeleton/SkeletonEdit.h"
#include "skeleton/SkeletonRecord.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using bonestest::DescribeTree;
using bonestest::WriteTempFile;

// Reads text back into skeleton for vertexCount vertices, without a message.
void ReadBack(CSkeleton &skeleton, const std::string &text, std::int32_t vertexCount) {
    // The recorder is set up before LoadBones runs, so whatever the reader reports lands in
    // messages for the check below.
    testsupport::MessageRecorder recorder;
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile(text), vertexCount), 1);
    // The streamed text is evaluated only when the expectation fails, so messages[0] is not
    // touched while the list is empty.
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages[0].text;
}

// The same tree, and each bone (found by id, parent by id) with the same values to the bit.
void ExpectSameSkeleton(const CSkeleton &a, const CSkeleton &b) {
    EXPECT_EQ(DescribeTree(&a.root), DescribeTree(&b.root));
    skel::SkeletonRecord ra, rb;
    skel::RecordSkeleton(a, ra);
    skel::RecordSkeleton(b, rb);
    ASSERT_EQ(ra.bones.size(), rb.bones.size());
    // A bone's parent is stored as an index, and indexes shift when the writer reorders bones. The
    // map therefore pairs each bone with its parent's id. It holds pointers into r, so the record
    // must outlive it.
    auto byId = [](const skel::SkeletonRecord &r) {
        std::map<std::int32_t, std::pair<const skel::BoneRecord *, std::int32_t>> out;
        for (const skel::BoneRecord &bone : r.bones)
            out[bone.id] = {&bone, bone.parent >= 0 ? r.bones[static_cast<std::size_t>(bone.parent)].id
                                   : bone.parent == skel::kParentIsRoot ? r.root.id
                                                                        : -999};
        return out;
    };
    const auto ma = byId(ra), mb = byId(rb);
    // Bones sharing an id would collapse into one map entry and escape comparison, so this helper
    // suits only skeletons with unique ids.
    ASSERT_EQ(ma.size(), ra.bones.size()) << "ids are unique";
    // The root is kept apart from the bones array, so its pair is put in by hand.
    std::vector<std::pair<const skel::BoneRecord *, const skel::BoneRecord *>> pairs = {{&ra.root, &rb.root}};
    for (const auto &[id, entry] : ma) {
        // This must stop the helper before mb.at(id), which throws for a missing key.
        ASSERT_TRUE(mb.count(id)) << id;
        EXPECT_EQ(entry.second, mb.at(id).second) << "parent of " << id;
        pairs.push_back({entry.first, mb.at(id).first});
    }
    for (const auto &[x, y] : pairs) {
        EXPECT_EQ(x->name, y->name);
        for (auto field : {&skel::BoneRecord::trans, &skel::BoneRecord::rot, &skel::BoneRecord::scale,
                           &skel::BoneRecord::rotMin, &skel::BoneRecord::rotMax}) {
            // Float equality is exact here: a value that lost its last digit in the text would
            // fail.
            EXPECT_EQ((x->*field).x, (y->*field).x) << x->name;
            EXPECT_EQ((x->*field).y, (y->*field).y) << x->name;
            EXPECT_EQ((x->*field).z, (y->*field).z) << x->name;
        }
        EXPECT_EQ(x->weights, y->weights) << x->name;
    }
}

TEST(BonesWriter, SampleFigureComesBackTheSame) {
    CFigure figure;
    ASSERT_FALSE(figure.ReadModel(testsupport::SamplePath("figure.md2")).Refused());
    const std::int32_t vertexCount = figure.GetVertexCount();
    CSkeleton original;
    {
        // This recorder ends with the block, before ReadBack sets up its own.
        testsupport::MessageRecorder recorder;
        ASSERT_EQ(original.LoadBones(testsupport::SamplePath("figure.bon"), vertexCount), 1);
    }
    const bonesformat::WrittenBones written = bonesformat::WriteBonesText(original);
    // No id was changed, which ExpectSameSkeleton needs because it matches bones by id.
    EXPECT_EQ(written.renumbered, 0);
    CSkeleton again;
    ReadBack(again, written.text, vertexCount);
    ExpectSameSkeleton(original, again);
    // Written once more, the text is the same: nothing drifts.
    EXPECT_EQ(bonesformat::WriteBonesText(again).text, written.text);
}

TEST(BonesWriter, SkeletonBuiltByEditsComesBackWithItsFractionalWeights) {
    constexpr std::int32_t kVertices = 6;
    CSkeleton built;
    // The bare skeleton has one bone, the default one, at bones[0]. The edits below therefore put
    // A at bones[1] and B at bones[2].
    skel::MakeBareSkeleton(built, kVertices);
    skel::AddBoneEdit a, b;
    ASSERT_EQ(skel::PlanAddBone(built, skel::kRootPlace, {0, 0, 4.25f}, a), skel::EditRefusal::None);
    skel::ApplyAddBone(built, a, true);
    // B is planned after A has been applied, so the plan sees the skeleton it will change. 0.1f
    // has no exact binary form, which tests the digits written.
    ASSERT_EQ(skel::PlanAddBone(built, skel::kRootPlace, {0.1f, -3, 0}, b), skel::EditRefusal::None);
    skel::ApplyAddBone(built, b, true);
    // A hangs from B, which comes after it in the array: the file must write B first.
    skel::ReparentEdit reparent;
    // 1 and 2 are places in the array, not ids: A goes under B.
    ASSERT_EQ(skel::PlanReparent(built, 1, 2, reparent), skel::EditRefusal::None);
    skel::ApplyReparent(built, reparent, true);
    skel::RenameEdit rename;
    ASSERT_EQ(skel::PlanRename(built, 2, "Lid ; top", rename), skel::EditRefusal::None);
    skel::ApplyRename(built, rename, true);
    built.bones[1].rotMin = {-30, 0, 0};
    built.bones[1].rotMax = {45, 0, 1e-7f};
    built.bones[1].scale = {1, 2, 0.333333f};
    // Vertex 1 wholly A's, vertex 2 shared by A and B, vertex 3 by the default bone and B, vertex 4 nobody's.
    built.bones[0].weights = {1, 0, 0, 0.75f, 0, 1};
    // Read the three lists by column: vertex 2 has 0.4 + 0.6 and vertex 3 has 0.75 + 0.25, while
    // vertex 4 has zero throughout and must come back that way.
    built.bones[1].weights = {0, 1, 0.4f, 0, 0, 0};
    built.bones[2].weights = {0, 0, 0.6f, 0.25f, 0, 0};
    const bonesformat::WrittenBones written = bonesformat::WriteBonesText(built);
    EXPECT_NE(written.text.find("\nASSIGN 1\n"), std::string::npos) << written.text;
    // The line alternates vertex and weight for B: 0.6 on vertex 2, 0.25 on vertex 3. Its zero
    // weights are left out.
    EXPECT_NE(written.text.find("\nWEIGHT 2 0.6 3 0.25\n"), std::string::npos) << written.text;
    CSkeleton again;
    ReadBack(again, written.text, kVertices);
    ExpectSameSkeleton(built, again);
    // B was bones[2] but comes back as bones[1], since it was written ahead of its child A.
    EXPECT_EQ(again.bones[1].name, "Lid ; top");
}

// What a reader without the WEIGHT extension makes of the file: weight-1 vertices as written,
// every other vertex wholly on the default bone.
TEST(BonesWriter, WeightLinesAreSkippedAsAnUnknownKeyword) {
    CSkeleton built;
    skel::MakeBareSkeleton(built, 3);
    skel::AddBoneEdit a;
    ASSERT_EQ(skel::PlanAddBone(built, skel::kRootPlace, {0, 0, 1}, a), skel::EditRefusal::None);
    skel::ApplyAddBone(built, a, true);
    built.bones[0].weights = {0, 0.5f, 1};
    built.bones[1].weights = {1, 0.5f, 0};
    std::string text = bonesformat::WriteBonesText(built).text;
    // The letter goes in just after the newline, giving "\nXWEIGHT", and the search resumes behind
    // it, so no line is changed twice.
    for (std::size_t at = text.find("\nWEIGHT "); at != std::string::npos; at = text.find("\nWEIGHT ", at + 2))
        text.insert(at + 1, "X");
    CSkeleton older;
    ReadBack(older, text, 3);
    // Vertex 1 was split half and half and stood only on WEIGHT lines, so it falls to Body beside
    // vertex 2. Vertex 0 stays with Bone2.
    EXPECT_EQ(DescribeTree(&older.root), "Root#0 w{} [Bone2#2 w{0}, Body#1 w{1-2}]");
}

TEST(BonesWriter, RepeatedIdsAreWrittenAsFreshOnesSoEveryParentIsFound) {
    CSkeleton skeleton;
    // B and C both carry id 2 under A. No vertices are involved, so the tree text below shows w-
    // for the weights.
    ReadBack(skeleton,
             "BONES\n# root\nNAME R\nID 0\nNUMBER 3\n# a\nNAME A\nID 1\nPARENT 0\n# b\nNAME B\nID 2\nPARENT 1\n"
             "# c\nNAME C\nID 2\nPARENT 1\n",
             0);
    const bonesformat::WrittenBones written = bonesformat::WriteBonesText(skeleton);
    EXPECT_EQ(written.renumbered, 1);
    CSkeleton again;
    ReadBack(again, written.text, 0);
    // C comes back with the unused id 3. The tree text is compared because ExpectSameSkeleton
    // needs unique ids.
    EXPECT_EQ(DescribeTree(&again.root), "R#0 w- [A#1 w- [C#3 w-, B#2 w-]]");
}

TEST(BonesWriter, NamesWithControlCharactersStayOnTheirLine) {
    CSkeleton skeleton;
    skel::MakeBareSkeleton(skeleton, 1);
    // Written raw, the newline would end the NAME line and leave "Arm" as a line of its own.
    skeleton.bones[0].name = "Left\nArm\t";
    CSkeleton again;
    ReadBack(again, bonesformat::WriteBonesText(skeleton).text, 1);
    EXPECT_EQ(again.bones[0].name, "Left Arm");
    EXPECT_EQ(again.boneCount, 1);
}

} // namespace
