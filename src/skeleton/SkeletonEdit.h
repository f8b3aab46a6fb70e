// Editing a skeleton's tree: the rules for adding, deleting, reparenting and renaming bones, as edits that go both
// ways.
#pragma once

#include "scene/SceneTypes.h"
#include "skeleton/SkeletonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class CSkeleton;

namespace skel {

// Why an edit cannot be made; None when it can.
enum class EditRefusal {
    None,
    NoSuchBone,       // no bone at that place
    RootBone,         // the root places the figure: it is neither deleted, reparented nor weighted
    DefaultBone,      // the default bone owns the vertices no other bone has; it stays, under the root
    NotInTree,        // the parent named is not linked into the tree
    SameParent,       // the bone hangs from that parent already
    Cycle,            // the new parent is the bone itself or lies below it
    TooManyBones,     // the skeleton holds the most bones a bones file may announce
    EmptyName,        // nothing left of the name once trimmed
    ControlCharacter, // a line end, tab or other control character: the NAME line could not carry it
    BadWeight,        // a weight outside 0 to 1
    NoWeights,        // the bone has no weight list (its skeleton was never read from a file)
};

// A bone name as the bones file reads it back: the NAME line's value, trimmed.
std::string TidyBoneName(const std::string &typed);
// The bones file's rule for a tidied name; names need not be unique.
EditRefusal CheckBoneName(const std::string &name);

// The bone's place is linked into the tree (the root always is).
bool IsInTree(const CSkeleton &skeleton, std::int32_t place);
// An id that no bone of the skeleton carries: one above the highest, or the lowest free one.
std::int32_t UnusedBoneId(const CSkeleton &skeleton);

// A new bone at the end of the array, with no weight on any vertex.
struct AddBoneEdit {
    std::int32_t place = 0;
    BoneRecord bone; // bone.parent is its parent's place
};
// joint: where the new bone's joint stands in its parent's frame (its trans).
EditRefusal PlanAddBone(const CSkeleton &skeleton, std::int32_t parentPlace, const Vector3 &joint, AddBoneEdit &edit);
void ApplyAddBone(CSkeleton &skeleton, const AddBoneEdit &edit, bool forward);

struct ChildMove {
    std::int32_t place; // before the delete
    Vector3 transBefore;
    Vector3 transAfter;
};
struct WeightChange {
    std::int32_t bone; // place
    std::int32_t vertex;
    float before;
    float after;
};

// A bone taken out: its children hang from its parent with their joints where they stood, and
// its vertices go to the default bone.
struct DeleteBoneEdit {
    std::int32_t place = 0;
    BoneRecord bone; // with its weights and its parent's place
    std::vector<ChildMove> children;
    std::vector<WeightChange> weights; // the default bone's
};
EditRefusal PlanDeleteBone(const CSkeleton &skeleton, std::int32_t place, DeleteBoneEdit &edit);
void ApplyDeleteBone(CSkeleton &skeleton, const DeleteBoneEdit &edit, bool forward);

// A bone under another parent, its joint where it stood (its turn kept as it was).
struct ReparentEdit {
    std::int32_t place = 0;
    std::int32_t parentBefore = kNoParent;
    std::int32_t parentAfter = kNoParent;
    Vector3 transBefore{0, 0, 0};
    Vector3 transAfter{0, 0, 0};
};
EditRefusal PlanReparent(const CSkeleton &skeleton, std::int32_t place, std::int32_t newParent, ReparentEdit &edit);
void ApplyReparent(CSkeleton &skeleton, const ReparentEdit &edit, bool forward);

struct RenameEdit {
    std::int32_t place = 0;
    std::string before;
    std::string after;
};
// typed is tidied first.
EditRefusal PlanRename(const CSkeleton &skeleton, std::int32_t place, const std::string &typed, RenameEdit &edit);
void ApplyRename(CSkeleton &skeleton, const RenameEdit &edit, bool forward);

// The weight of change's vertex on its bone (nothing when either is not there).
void SetWeight(CSkeleton &skeleton, const WeightChange &change, float weight);
// Sets each change's weight (after, or before going back).
void ApplyWeightChanges(CSkeleton &skeleton, const std::vector<WeightChange> &changes, bool forward);

} // namespace skel
