// Bone edits without GL: what each edit refuses, the tree it leaves, joints kept, and the way back to the exact
// skeleton.
#include "BonesFileFixture.h"
#include "MessageRecorder.h"

#include "skeleton/BareSkeleton.h"
#include "skeleton/BoneWeights.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonEdit.h"
#include "skeleton/SkeletonRecord.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using bonestest::DescribeTree;
using bonestest::WriteTempFile;
using skel::EditRefusal;

// For joints and translations that an edit recomputes. Records are compared exactly instead.
constexpr float kTolerance = 1e-4f;

// Root R; Pelvis (default, 0) under it; Spine (1) under Pelvis with TRANS 0 0 10 and a turn;
// Head (2) under Spine; Arm (3) under Spine; Stray (4) outside the tree. Spine owns 2-3, Head 4, Arm 5.
const char *const kRigFile = "BONES\n# root\nNAME R\nID 0\nNUMBER 5\n"
                             "# pelvis\nNAME Pelvis\nID 1\nPARENT 0\n"
                             "# spine\nNAME Spine\nID 2\nPARENT 1\nTRANS 0 0 10\nROT 0 0 90\nASSIGN 2 3\n"
                             "# head\nNAME Head\nID 3\nPARENT 2\nTRANS 0 5 0\nASSIGN 4\n"
                             "# arm\nNAME Arm\nID 4\nPARENT 2\nTRANS 3 0 0\nASSIGN 5\n"
                             "# stray\nNAME Stray\nID 9\n";
// Vertices 0, 1, 6 and 7 are in no ASSIGN line, so they fall to the default bone, Pelvis.
constexpr int kVertices = 8;
// Each bone reads as name#id, its vertices, then its children. Siblings stand with the later array
// place first, so Arm (3) comes before Head (2). Stray has no parent and does not show. A place is
// an index into the bones array, not an id: Spine is place 1 but id 2, Stray place 4 but id 9.
const char *const kRigTree = "R#0 w{} [Pelvis#1 w{0-1,6-7} [Spine#2 w{2-3} [Arm#4 w{5}, Head#3 w{4}]]]";

void Load(CSkeleton &skeleton, const char *text = kRigFile, int vertexCount = kVertices) {
    testsupport::MessageRecorder recorder;
    ASSERT_EQ(skeleton.LoadBones(WriteTempFile(text), vertexCount), 1);
}

// Every field of two records, so that a step taken back is known to leave nothing different.
void ExpectSameRecords(const skel::SkeletonRecord &a, const skel::SkeletonRecord &b) {
    // Fatal, because the loop below indexes both lists by the size of the first.
    ASSERT_EQ(a.bones.size(), b.bones.size());
    EXPECT_EQ(a.vertexCount, b.vertexCount);
    auto same = [](const skel::BoneRecord &x, const skel::BoneRecord &y, const std::string &where) {
        EXPECT_EQ(x.id, y.id) << where;
        EXPECT_EQ(x.name, y.name) << where;
        EXPECT_EQ(x.parent, y.parent) << where;
        // Goes through the five vector fields by member pointer. The comparison is exact on
        // purpose: undo must bring back the stored values, not recompute them approximately.
        for (auto field : {&skel::BoneRecord::trans, &skel::BoneRecord::rot, &skel::BoneRecord::scale,
                           &skel::BoneRecord::rotMin, &skel::BoneRecord::rotMax}) {
            EXPECT_EQ((x.*field).x, (y.*field).x) << where;
            EXPECT_EQ((x.*field).y, (y.*field).y) << where;
            EXPECT_EQ((x.*field).z, (y.*field).z) << where;
        }
        EXPECT_EQ(x.weights, y.weights) << where;
    };
    same(a.root, b.root, "root");
    for (std::size_t i = 0; i < a.bones.size(); ++i)
        same(a.bones[i], b.bones[i], "bone " + std::to_string(i));
}

// A snapshot of the skeleton's fields, taken before and after edits to compare them.
skel::SkeletonRecord Record(const CSkeleton &skeleton) {
    skel::SkeletonRecord record;
    skel::RecordSkeleton(skeleton, record);
    return record;
}

// Elements 12 to 14 of the column-major matrix are its translation, which is the joint's position
// in the figure's axes. It is only as fresh as the last matrix computation: the tests read it
// straight after loading or an Apply call, but call ComputeMatrices first after DragTransform.
Vector3 Joint(const CBone &bone) { return {bone.matrix.m[12], bone.matrix.m[13], bone.matrix.m[14]}; }

void ExpectNear(const Vector3 &a, const Vector3 &b, const std::string &what) {
    EXPECT_NEAR(a.x, b.x, kTolerance) << what;
    EXPECT_NEAR(a.y, b.y, kTolerance) << what;
    EXPECT_NEAR(a.z, b.z, kTolerance) << what;
}

// One edit planned, done, undone and redone on the rig.
struct EditCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold no spaces.
    const char *name;
    // Plans and answers a function that applies the plan one way or the other.
    std::function<EditRefusal(CSkeleton &, std::function<void(bool)> &)> plan;
    EditRefusal refusal;
    // Left empty in refused cases, where the test returns before reading it.
    const char *treeAfter; // when the edit is made
};

// The plan is held by a shared pointer because apply outlives this call and runs several times:
// doing, undoing and redoing must all use the same edit object. The skeleton is captured by
// reference, so apply may only run while the test's skeleton exists. It is set on a refusal too,
// but the test does not call it then.
std::function<EditRefusal(CSkeleton &, std::function<void(bool)> &)> Add(std::int32_t parent, Vector3 joint) {
    return [=](CSkeleton &s, std::function<void(bool)> &apply) {
        auto edit = std::make_shared<skel::AddBoneEdit>();
        const EditRefusal r = skel::PlanAddBone(s, parent, joint, *edit);
        apply = [&s, edit](bool forward) { skel::ApplyAddBone(s, *edit, forward); };
        return r;
    };
}

// Takes a place: Delete(1) removes Spine, whose id is 2.
std::function<EditRefusal(CSkeleton &, std::function<void(bool)> &)> Delete(std::int32_t place) {
    return [=](CSkeleton &s, std::function<void(bool)> &apply) {
        auto edit = std::make_shared<skel::DeleteBoneEdit>();
        const EditRefusal r = skel::PlanDeleteBone(s, place, *edit);
        apply = [&s, edit](bool forward) { skel::ApplyDeleteBone(s, *edit, forward); };
        return r;
    };
}

// Both arguments are places, so Reparent(3, 2) hangs Arm from Head. kRootPlace stands for the
// root, which is not in the array.
std::function<EditRefusal(CSkeleton &, std::function<void(bool)> &)> Reparent(std::int32_t place, std::int32_t parent) {
    return [=](CSkeleton &s, std::function<void(bool)> &apply) {
        auto edit = std::make_shared<skel::ReparentEdit>();
        const EditRefusal r = skel::PlanReparent(s, place, parent, *edit);
        apply = [&s, edit](bool forward) { skel::ApplyReparent(s, *edit, forward); };
        return r;
    };
}

// Passes the name on as given, since trimming and refusing are the plan's work and part of what is
// tested.
std::function<EditRefusal(CSkeleton &, std::function<void(bool)> &)> Rename(std::int32_t place, std::string name) {
    return [=](CSkeleton &s, std::function<void(bool)> &apply) {
        auto edit = std::make_shared<skel::RenameEdit>();
        const EditRefusal r = skel::PlanRename(s, place, name, *edit);
        apply = [&s, edit](bool forward) { skel::ApplyRename(s, *edit, forward); };
        return r;
    };
}

class BoneEditTest : public testing::TestWithParam<EditCase> {};

// Planning and applying are separate steps. A refused plan must leave the skeleton's record as it
// was, and an accepted one is then applied forward, back and forward again.
TEST_P(BoneEditTest, RefusesOrEditsAndGoesBackExactly) {
    const EditCase &c = GetParam();
    CSkeleton skeleton;
    Load(skeleton);
    ASSERT_EQ(DescribeTree(&skeleton.root), kRigTree);
    const skel::SkeletonRecord before = Record(skeleton);
    std::function<void(bool)> apply;
    ASSERT_EQ(c.plan(skeleton, apply), c.refusal);
    if (c.refusal != EditRefusal::None) {
        ExpectSameRecords(Record(skeleton), before); // planning changes nothing
        return;
    }
    apply(true);
    EXPECT_EQ(DescribeTree(&skeleton.root), c.treeAfter);
    const skel::SkeletonRecord after = Record(skeleton);
    apply(false);
    EXPECT_EQ(DescribeTree(&skeleton.root), kRigTree);
    // The tree text shows only names, ids, vertices and parentage. The records also cover
    // translations, turns, scales, limits and bones outside the tree.
    ExpectSameRecords(Record(skeleton), before);
    // Redoing must land on the same record as the first time, down to the new bone's id and the
    // exact translations.
    apply(true);
    ExpectSameRecords(Record(skeleton), after);
}

// Trees can be worked out from kRigTree. A new bone's id is one above the highest in use: Stray
// has 9, so Bone10. Deleting Spine passes vertices 2-3 to Pelvis, whose 0-1,6-7 becomes 0-3,6-7,
// and hangs Arm and Head from Pelvis. Deleting Stray leaves the tree text alone because it was
// never in it.
INSTANTIATE_TEST_SUITE_P(
    Rules, BoneEditTest,
    testing::Values(
        // Adding: at the end of the array, a fresh id and name, no vertices; the root or any bone in the tree.
        EditCase{"AddUnderRoot", Add(skel::kRootPlace, {1, 2, 3}), EditRefusal::None,
                 "R#0 w{} [Bone10#10 w{}, Pelvis#1 w{0-1,6-7} [Spine#2 w{2-3} [Arm#4 w{5}, Head#3 w{4}]]]"},
        EditCase{"AddUnderLeaf", Add(2, {0, 4, 0}), EditRefusal::None,
                 "R#0 w{} [Pelvis#1 w{0-1,6-7} [Spine#2 w{2-3} [Arm#4 w{5}, Head#3 w{4} [Bone10#10 w{}]]]]"},
        EditCase{"AddUnderStray", Add(4, {0, 0, 0}), EditRefusal::NotInTree, ""},
        EditCase{"AddUnderNothing", Add(7, {0, 0, 0}), EditRefusal::NoSuchBone, ""},
        // Deleting: children to the parent, vertices to the default bone; the root and the default bone stay.
        EditCase{"DeleteWithChildren", Delete(1), EditRefusal::None,
                 "R#0 w{} [Pelvis#1 w{0-3,6-7} [Arm#4 w{5}, Head#3 w{4}]]"},
        EditCase{"DeleteLeaf", Delete(3), EditRefusal::None,
                 "R#0 w{} [Pelvis#1 w{0-1,5-7} [Spine#2 w{2-3} [Head#3 w{4}]]]"},
        EditCase{"DeleteStray", Delete(4), EditRefusal::None, kRigTree},
        EditCase{"DeleteRoot", Delete(skel::kRootPlace), EditRefusal::RootBone, ""},
        EditCase{"DeleteDefaultBone", Delete(0), EditRefusal::DefaultBone, ""},
        EditCase{"DeletePastTheEnd", Delete(5), EditRefusal::NoSuchBone, ""},
        // Reparenting: siblings in array order, cycles refused, the default bone kept under the root.
        EditCase{"ReparentToRoot", Reparent(3, skel::kRootPlace), EditRefusal::None,
                 "R#0 w{} [Arm#4 w{5}, Pelvis#1 w{0-1,6-7} [Spine#2 w{2-3} [Head#3 w{4}]]]"},
        EditCase{"ReparentToSibling", Reparent(3, 2), EditRefusal::None,
                 "R#0 w{} [Pelvis#1 w{0-1,6-7} [Spine#2 w{2-3} [Head#3 w{4} [Arm#4 w{5}]]]]"},
        EditCase{"ReparentStrayIntoTree", Reparent(4, 2), EditRefusal::None,
                 "R#0 w{} [Pelvis#1 w{0-1,6-7} [Spine#2 w{2-3} [Arm#4 w{5}, Head#3 w{4} [Stray#9 w{}]]]]"},
        EditCase{"ReparentUnderItself", Reparent(1, 1), EditRefusal::Cycle, ""},
        EditCase{"ReparentUnderItsChild", Reparent(1, 3), EditRefusal::Cycle, ""},
        EditCase{"ReparentUnderStray", Reparent(3, 4), EditRefusal::NotInTree, ""},
        EditCase{"ReparentToSameParent", Reparent(2, 1), EditRefusal::SameParent, ""},
        EditCase{"ReparentDefaultBone", Reparent(0, 1), EditRefusal::DefaultBone, ""},
        EditCase{"ReparentRoot", Reparent(skel::kRootPlace, 1), EditRefusal::RootBone, ""},
        // Renaming: trimmed as the NAME line is; names may repeat; nothing a line cannot carry.
        EditCase{"RenameTrimmed", Rename(2, "  Left Hand "), EditRefusal::None,
                 "R#0 w{} [Pelvis#1 w{0-1,6-7} [Spine#2 w{2-3} [Arm#4 w{5}, Left Hand#3 w{4}]]]"},
        EditCase{"RenameToExistingName", Rename(3, "Head"), EditRefusal::None,
                 "R#0 w{} [Pelvis#1 w{0-1,6-7} [Spine#2 w{2-3} [Head#4 w{5}, Head#3 w{4}]]]"},
        EditCase{"RenameRoot", Rename(skel::kRootPlace, "Crate"), EditRefusal::None,
                 "Crate#0 w{} [Pelvis#1 w{0-1,6-7} [Spine#2 w{2-3} [Arm#4 w{5}, Head#3 w{4}]]]"},
        EditCase{"RenameBlank", Rename(2, " \t "), EditRefusal::EmptyName, ""},
        EditCase{"RenameLineEnd", Rename(2, "Head\nBONES"), EditRefusal::ControlCharacter, ""},
        EditCase{"RenameTab", Rename(2, "Left\tHand"), EditRefusal::ControlCharacter, ""}),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

TEST(BoneEdits, DeleteKeepsTheChildrensJointsWhereTheyStood) {
    CSkeleton skeleton;
    Load(skeleton);
    // Taken before the edit, while Head is at place 2 and Arm at 3. Deleting Spine at place 1
    // moves both down by one, so the checks below read places 1 and 2.
    const Vector3 head = Joint(skeleton.bones[2]), arm = Joint(skeleton.bones[3]);
    skel::DeleteBoneEdit edit;
    ASSERT_EQ(skel::PlanDeleteBone(skeleton, 1, edit), EditRefusal::None);
    skel::ApplyDeleteBone(skeleton, edit, true);
    // Spine's turn of 90 degrees about z is folded into the children's translations.
    ExpectNear(skeleton.bones[1].trans, {-5, 0, 10}, "head trans");
    ExpectNear(Joint(skeleton.bones[1]), head, "head joint");
    ExpectNear(Joint(skeleton.bones[2]), arm, "arm joint");
    // The deleted bone's vertices went to the default bone; the selection to its parent.
    EXPECT_EQ(skeleton.bones[0].weights[2], 1.0f);
    // The selection is an id: 1 is Pelvis, which stands at place 0.
    EXPECT_EQ(skeleton.selectedBone, 1);
}

// Head stands at (0, 5, 0) under Spine and has no turn of its own, so Arm's (3, 0, 0) becomes (3,
// 0, 0) - (0, 5, 0) = (3, -5, 0) under it.
TEST(BoneEdits, ReparentKeepsTheJointWhereItStood) {
    CSkeleton skeleton;
    Load(skeleton);
    const Vector3 arm = Joint(skeleton.bones[3]);
    skel::ReparentEdit edit;
    ASSERT_EQ(skel::PlanReparent(skeleton, 3, 2, edit), EditRefusal::None);
    skel::ApplyReparent(skeleton, edit, true);
    ExpectNear(Joint(skeleton.bones[3]), arm, "arm joint");
    ExpectNear(skeleton.bones[3].trans, {3, -5, 0}, "arm trans under Head");
}

TEST(BoneEdits, MovingAJointMovesEveryBoneBelowIt) {
    CSkeleton skeleton;
    Load(skeleton);
    // All four joints are read before the drag, since ComputeMatrices overwrites the matrices they
    // come from.
    const Vector3 head = Joint(skeleton.bones[2]), arm = Joint(skeleton.bones[3]), pelvis = Joint(skeleton.bones[0]);
    const Vector3 spine = Joint(skeleton.bones[1]);
    // The Move tool's drag: 10 pixels right and 5 up edit trans as 2 and 1 units.
    EditContext ctx{};
    ctx.previous = {0, 0};
    ctx.current = {10, -5};
    // An id again, so this is Spine, with Head and Arm below it and Pelvis above.
    skeleton.selectedBone = 2;
    ASSERT_EQ(skeleton.DragTransform(scene::EditTool::Move, &ctx), 1);
    // The drag edits trans alone as far as this test relies on it; the joints are read after the
    // matrices are computed anew.
    skeleton.ComputeMatrices();
    const Vector3 moved = Joint(skeleton.bones[1]);
    const Vector3 delta = {moved.x - spine.x, moved.y - spine.y, moved.z - spine.z};
    // Without this check, a drag that moved nothing would pass the comparisons below with a delta
    // of zero.
    EXPECT_GT(std::abs(delta.x) + std::abs(delta.y) + std::abs(delta.z), 1.0f);
    ExpectNear(Joint(skeleton.bones[2]), {head.x + delta.x, head.y + delta.y, head.z + delta.z}, "head");
    ExpectNear(Joint(skeleton.bones[3]), {arm.x + delta.x, arm.y + delta.y, arm.z + delta.z}, "arm");
    ExpectNear(Joint(skeleton.bones[0]), pelvis, "pelvis stays");
}

TEST(BoneEdits, AddRefusedAtTheBonesFilesLimit) {
    CSkeleton skeleton;
    skel::MakeBareSkeleton(skeleton, 3);
    skel::AddBoneEdit edit;
    // The count starts at 1 because the bare skeleton already has its default bone. The 4095
    // additions bring boneCount to 4096, the root not counted. One edit object serves for all of
    // them, as each plan is applied before the next is made.
    for (int i = 1; i < 4096; ++i) {
        ASSERT_EQ(skel::PlanAddBone(skeleton, skel::kRootPlace, {0, 0, 0}, edit), EditRefusal::None) << i;
        skel::ApplyAddBone(skeleton, edit, true);
    }
    EXPECT_EQ(skeleton.boneCount, 4096);
    // The limit is met when planning, before anything is applied.
    EXPECT_EQ(skel::PlanAddBone(skeleton, skel::kRootPlace, {0, 0, 0}, edit), EditRefusal::TooManyBones);
}

// The bare skeleton comes from no file, so its path is empty, and all vertices go to Body, the
// default bone at place 0.
TEST(BareSkeleton, IsARootAndOneDefaultBoneOwningEveryVertex) {
    CSkeleton skeleton;
    skel::MakeBareSkeleton(skeleton, 4);
    EXPECT_EQ(DescribeTree(&skeleton.root), "Root#0 w{} [Body#1 w{0-3}]");
    EXPECT_EQ(skeleton.vertexCount, 4);
    EXPECT_TRUE(skeleton.bonesPath.empty());
    // The first bone added hangs from the root, beside the default bone.
    skel::AddBoneEdit edit;
    ASSERT_EQ(skel::PlanAddBone(skeleton, skel::kRootPlace, {0, 0, 5}, edit), EditRefusal::None);
    skel::ApplyAddBone(skeleton, edit, true);
    // The new bone takes id 2, one above Body's, and is listed first because its place is later.
    // The selection moves to it by that id.
    EXPECT_EQ(DescribeTree(&skeleton.root), "Root#0 w{} [Bone2#2 w{}, Body#1 w{0-3}]");
    EXPECT_EQ(skeleton.selectedBone, 2);
    // The added bone has a weight slot for each of the four vertices, though it owns none of them.
    EXPECT_EQ(skeleton.bones[1].weights.size(), 4u);
}

// Weights of vertex 0 on Pelvis, Spine, Head and Arm before the edit, the edit, and after.
struct WeightCase {
    const char *name;
    // Indexed by place, 0 to 3. Stray, at place 4, is left out and keeps no weight on the vertex.
    std::vector<float> before;
    std::int32_t place;
    float weight;
    // Whether the other bones' weights are rescaled so that the vertex adds up to one.
    bool normalise;
    EditRefusal refusal;
    // Repeats the starting weights in refused cases, which proves that a refusal writes nothing.
    std::vector<float> after;
};

class WeightTest : public testing::TestWithParam<WeightCase> {};

TEST_P(WeightTest, AssignsAndGoesBack) {
    const WeightCase &c = GetParam();
    CSkeleton skeleton;
    Load(skeleton);
    for (std::size_t i = 0; i < c.before.size(); ++i)
        skeleton.bones[i].weights[0] = c.before[i];
    const skel::SkeletonRecord before = Record(skeleton);
    // One flag per vertex, not a list of indices: only vertex 0 is chosen.
    const std::int32_t selected[kVertices] = {1, 0, 0, 0, 0, 0, 0, 0};
    std::vector<skel::WeightChange> changes;
    // Unlike the bone edits, this call changes the weights at once and fills changes with what is
    // needed to go back.
    ASSERT_EQ(skel::AssignWeights(skeleton, selected, kVertices, c.place, c.weight, c.normalise, changes), c.refusal);
    for (std::size_t i = 0; i < c.after.size(); ++i)
        EXPECT_NEAR(skeleton.bones[i].weights[0], c.after[i], 1e-6f) << "bone " << i;
    // Only vertex 0 was selected.
    EXPECT_EQ(skeleton.bones[1].weights[2], 1.0f);
    // false takes the changes back. This also runs after a refusal, where the record must still be
    // the one from before.
    skel::ApplyWeightChanges(skeleton, changes, false);
    ExpectSameRecords(Record(skeleton), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, WeightTest,
    testing::Values(
        WeightCase{"WholeTakesFromTheRest", {0.5f, 0.5f, 0, 0}, 2, 1.0f, false, EditRefusal::None, {0, 0, 1, 0}},
        WeightCase{"PartKeepsTheRest", {1, 0, 0, 0}, 2, 0.25f, false, EditRefusal::None, {1, 0, 0.25f, 0}},
        WeightCase{
            "PartNormalisedSharesTheRest", {0.6f, 0.2f, 0, 0}, 3, 0.2f, true, EditRefusal::None, {0.6f, 0.2f, 0, 0.2f}},
        WeightCase{
            "PartNormalisedScalesTheRest", {1, 1, 0, 0}, 2, 0.5f, true, EditRefusal::None, {0.25f, 0.25f, 0.5f, 0}},
        WeightCase{"PartNormalisedAloneGivesTheRestToTheDefault",
                   {0, 0, 0, 0},
                   2,
                   0.75f,
                   true,
                   EditRefusal::None,
                   {0.25f, 0, 0.75f, 0}},
        WeightCase{"ZeroNormalisedHandsTheVertexToTheOthers",
                   {0.5f, 0.5f, 0, 0},
                   1,
                   0.0f,
                   true,
                   EditRefusal::None,
                   {1, 0, 0, 0}},
        WeightCase{"AboveOne", {1, 0, 0, 0}, 2, 1.5f, false, EditRefusal::BadWeight, {1, 0, 0, 0}},
        WeightCase{"Negative", {1, 0, 0, 0}, 2, -0.1f, false, EditRefusal::BadWeight, {1, 0, 0, 0}},
        WeightCase{"Root", {1, 0, 0, 0}, skel::kRootPlace, 1.0f, false, EditRefusal::RootBone, {1, 0, 0, 0}}),
    [](const testing::TestParamInfo<WeightCase> &info) { return std::string(info.param.name); });

TEST(Weights, NormaliseMakesEachSelectedVertexAddUpToOne) {
    CSkeleton skeleton;
    Load(skeleton);
    // Together with the next line vertex 0 adds up to 2, so normalising halves both: 0.25 on
    // Pelvis and 0.75 on Spine.
    skeleton.bones[0].weights[0] = 0.5f;
    skeleton.bones[1].weights[0] = 1.5f;
    skeleton.bones[0].weights[1] = 0.0f; // held by nobody: the default bone takes it
    skeleton.bones[0].weights[6] = 0.5f; // not selected: stays
    const std::int32_t selected[kVertices] = {1, 1, 0, 0, 0, 0, 0, 0};
    const std::vector<skel::WeightChange> changes = skel::NormaliseWeights(skeleton, selected, kVertices);
    EXPECT_NEAR(skeleton.bones[0].weights[0], 0.25f, 1e-6f);
    EXPECT_NEAR(skeleton.bones[1].weights[0], 0.75f, 1e-6f);
    EXPECT_EQ(skeleton.bones[0].weights[1], 1.0f);
    EXPECT_EQ(skeleton.bones[0].weights[6], 0.5f);
    // Two changes for vertex 0 and one for vertex 1, whose weight on Pelvis goes from 0 to 1.
    // Bones whose weight stays the same are not listed.
    EXPECT_EQ(changes.size(), 3u);
    // The answer is a place, not an id: Spine at place 1 leads vertex 0 with 0.75, and Head at
    // place 2 holds vertex 4.
    EXPECT_EQ(skel::StrongestBone(skeleton, 0), 1);
    EXPECT_EQ(skel::StrongestBone(skeleton, 4), 2);
}

} // namespace
