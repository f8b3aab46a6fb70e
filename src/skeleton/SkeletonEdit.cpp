// The bone edits: checks first, then the array and the links changed one way or the other.
#include "skeleton/SkeletonEdit.h"

#include "fw/core/Text.h"
#include "scene/VectorMath.h"
#include "skeleton/BoneTransform.h"
#include "skeleton/BonesFormat.h"
#include "skeleton/Matrix4Math.h"
#include "skeleton/Skeleton.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

namespace skel {

namespace {

// Bone edits come in two steps: a Plan function checks the request and records what the change
// needs without touching the skeleton, and an Apply function carries it out or takes it back from
// that same record. Edits name bones by place, so an edit fits only the state it was planned on,
// or the state right after it when going back. Adding and deleting rebuild the array, which ends
// every CBone pointer into the old one, and links are then remade from a list of parent places.
constexpr const char *kNewBoneName = "Bone";
// The default bone's place: it owns whatever no other bone has.
constexpr std::int32_t kDefaultPlace = 0;

std::int32_t ArrayCount(const CSkeleton &skeleton) {
    return skeleton.bones ? std::max<std::int32_t>(skeleton.boneCount, 0) : 0;
}

bool IsArrayPlace(const CSkeleton &skeleton, std::int32_t place) { return place >= 0 && place < ArrayCount(skeleton); }

// Values move, links do not: the caller links the new array afresh.
void MoveBoneValues(CBone &to, CBone &from) {
    to.id = from.id;
    to.name = std::move(from.name);
    to.scale = from.scale;
    to.rot = from.rot;
    to.trans = from.trans;
    to.matrix = from.matrix;
    to.rotMin = from.rotMin;
    to.rotMax = from.rotMax;
    to.ikRoot = from.ikRoot;
    to.weights = std::move(from.weights);
}

// A new array with record at place, the others after it one place on; parents follow.
void InsertIntoArray(CSkeleton &skeleton, std::int32_t place, const BoneRecord &record) {
    std::vector<std::int32_t> parents = ParentPlaces(skeleton);
    const std::int32_t count = ArrayCount(skeleton);
    std::unique_ptr<CBone[]> array(new CBone[static_cast<std::size_t>(count + 1)]);
    // The slot at place is stepped over: with 4 bones and place 2, bones 0 and 1 stay, while 2 and
    // 3 go to 3 and 4. With place equal to count nothing is skipped and the last slot is left for
    // the record.
    for (std::int32_t i = 0, to = 0; i < count; ++i, ++to) {
        if (to == place)
            ++to;
        MoveBoneValues(array[to], skeleton.bones[i]);
    }
    // FillBone takes the record by value, so the edit keeps its name and weights for another
    // round.
    FillBone(array[place], record);
    for (std::int32_t &parent : parents)
        if (parent >= place)
            ++parent;
    // Goes in after the shift because record.parent already counts places in the new array. The
    // markers for the root and for no parent are negative, so the shift leaves them alone.
    parents.insert(parents.begin() + place, record.parent);
    skeleton.bones = std::move(array);
    // LinkBones takes its range from boneCount, so the array and the count must both be set before
    // it runs.
    skeleton.boneCount = count + 1;
    LinkBones(skeleton, parents);
}

// The array without the bone at place; bones that hung from it hang from nothing (the caller
// has moved them first).
void RemoveFromArray(CSkeleton &skeleton, std::int32_t place) {
    std::vector<std::int32_t> parents = ParentPlaces(skeleton);
    const std::int32_t count = ArrayCount(skeleton);
    std::unique_ptr<CBone[]> array(count > 1 ? new CBone[static_cast<std::size_t>(count - 1)] : nullptr);
    for (std::int32_t i = 0, to = 0; i < count; ++i)
        if (i != place)
            MoveBoneValues(array[to++], skeleton.bones[i]);
    // The removed bone's own entry goes first, then the rest are renumbered: with place 2 removed,
    // parent 5 becomes 4, parent 1 stays, and parent 2 becomes kNoParent.
    parents.erase(parents.begin() + place);
    for (std::int32_t &parent : parents)
        if (parent == place)
            parent = kNoParent;
        else if (parent > place)
            --parent;
    skeleton.bones = std::move(array);
    skeleton.boneCount = count - 1;
    LinkBones(skeleton, parents);
}

// The frame a bone's children hang from, relative to the frame the root's children hang from.
Matrix4 FrameBelow(const CSkeleton &skeleton, std::int32_t place) {
    // Collected from the bone upward, multiplied from the top down. The root's own matrix is left
    // out, so kRootPlace gives an empty chain and the identity.
    std::vector<const CBone *> chain;
    for (const CBone *bone = BoneAtPlace(skeleton, place); bone && bone != &skeleton.root; bone = bone->parent)
        chain.push_back(bone);
    Matrix4 frame = IdentityMatrix();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        frame = MultiplyMatrices(frame, BoneLocalMatrix(**it));
    return frame;
}

// The bone's joint expressed in the frame of another bone (or the root's children's).
Vector3 JointSeenFrom(const CSkeleton &skeleton, std::int32_t parentPlace, const Vector3 &trans,
                      std::int32_t otherPlace) {
    // Goes through the shared frame below the root: out by one chain, back in by the inverse of
    // the other. With unturned bones, trans (1,0,0) under a frame at (0,2,0) lands at (1,2,0), and
    // a frame at (0,5,0) sees it at (1,-3,0). A rigid inverse holds only for frames made of
    // rotation and translation.
    Vector3 joint;
    TransformPoint(FrameBelow(skeleton, parentPlace), trans, joint);
    Vector3 seen;
    TransformPoint(InvertRigidMatrix(FrameBelow(skeleton, otherPlace)), joint, seen);
    return seen;
}

void SetParentAndTrans(CSkeleton &skeleton, std::int32_t place, std::int32_t parent, const Vector3 &trans) {
    std::vector<std::int32_t> parents = ParentPlaces(skeleton);
    parents[static_cast<std::size_t>(place)] = parent;
    skeleton.bones[place].trans = trans;
    LinkBones(skeleton, parents);
}

void SelectBoneAt(CSkeleton &skeleton, std::int32_t place) {
    const CBone *bone = place == kNoParent ? nullptr : BoneAtPlace(skeleton, place);
    skeleton.selectedBone = bone ? bone->id : CSkeleton::kNoBoneSelected;
}

} // namespace

std::string TidyBoneName(const std::string &typed) { return fw::Trim(typed); }

EditRefusal CheckBoneName(const std::string &name) {
    if (name.empty())
        return EditRefusal::EmptyName;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // be refused as below 0x20.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return EditRefusal::ControlCharacter;
    return EditRefusal::None;
}

bool IsInTree(const CSkeleton &skeleton, std::int32_t place) {
    // Climbs to the topmost ancestor; a bone that was never linked is its own top, so the answer
    // is no.
    const CBone *bone = BoneAtPlace(skeleton, place);
    if (!bone)
        return false;
    // The links hold no cycle: every edit and every reader refuses one.
    while (bone->parent)
        bone = bone->parent;
    return bone == &skeleton.root;
}

std::int32_t UnusedBoneId(const CSkeleton &skeleton) {
    std::set<std::int32_t> used = {skeleton.root.id};
    for (std::int32_t i = 0; i < ArrayCount(skeleton); ++i)
        used.insert(skeleton.bones[i].id);
    // The set is sorted, so its last entry is the highest id: 0, 3 and 7 give 8, and a highest id
    // below zero gives 1.
    if (*used.rbegin() < std::numeric_limits<std::int32_t>::max())
        return std::max(*used.rbegin() + 1, 1);
    // Reached only when the highest id is the largest int32 value, where adding one would
    // overflow: ids 1, 2 and that maximum give 3.
    std::int32_t id = 1;
    while (used.count(id))
        ++id;
    return id;
}

EditRefusal PlanAddBone(const CSkeleton &skeleton, std::int32_t parentPlace, const Vector3 &joint, AddBoneEdit &edit) {
    if (!BoneAtPlace(skeleton, parentPlace))
        return EditRefusal::NoSuchBone;
    if (!IsInTree(skeleton, parentPlace))
        return EditRefusal::NotInTree;
    if (ArrayCount(skeleton) >= bonesformat::kMaxBoneCount)
        return EditRefusal::TooManyBones;
    // Written only once the checks have passed, so a refusal leaves the caller's edit as it was.
    edit = AddBoneEdit();
    edit.place = ArrayCount(skeleton);
    edit.bone.id = UnusedBoneId(skeleton);
    edit.bone.name = kNewBoneName + std::to_string(edit.bone.id);
    edit.bone.parent = parentPlace;
    edit.bone.trans = joint;
    // Every bone a bones file reads gets a list; a skeleton that has none (never read) keeps none.
    const bool listed = ArrayCount(skeleton) > 0 ? skeleton.bones[0].HasWeights() : skeleton.root.HasWeights();
    if (listed)
        edit.bone.weights.assign(static_cast<std::size_t>(std::max<std::int32_t>(skeleton.vertexCount, 0)),
                                 CBone::kFreeWeight);
    return EditRefusal::None;
}

void ApplyAddBone(CSkeleton &skeleton, const AddBoneEdit &edit, bool forward) {
    if (forward) {
        InsertIntoArray(skeleton, edit.place, edit.bone);
        SelectBoneAt(skeleton, edit.place);
    } else {
        // Bones hung from this one since then would be left without a parent, so later edits must
        // be taken back first.
        RemoveFromArray(skeleton, edit.place);
        SelectBoneAt(skeleton, edit.bone.parent);
    }
    skeleton.ComputeMatrices();
}

EditRefusal PlanDeleteBone(const CSkeleton &skeleton, std::int32_t place, DeleteBoneEdit &edit) {
    if (place == kRootPlace)
        return EditRefusal::RootBone;
    if (!IsArrayPlace(skeleton, place))
        return EditRefusal::NoSuchBone;
    if (place == kDefaultPlace)
        return EditRefusal::DefaultBone;
    edit = DeleteBoneEdit();
    edit.place = place;
    const CBone &bone = skeleton.bones[place];
    RecordBone(bone, edit.bone);
    edit.bone.parent = ParentPlaceOf(skeleton, bone);
    const bool linked = edit.bone.parent != kNoParent;
    // Each child's joint is expressed anew in the frame of the deleted bone's parent; its own turn
    // is not adjusted. If the deleted bone had no parent, there is no frame to convert to and the
    // translation stays.
    for (const CBone *child = bone.child; child; child = child->sibling) {
        const Vector3 after = linked ? JointSeenFrom(skeleton, place, child->trans, edit.bone.parent) : child->trans;
        edit.children.push_back({PlaceOfBone(skeleton, child), child->trans, after});
    }
    const CBone &defaultBone = skeleton.bones[kDefaultPlace];
    const std::size_t count = std::min(bone.weights.size(), defaultBone.weights.size());
    // The sum is capped at kOwnedWeight, which subtraction could not reverse, so the default
    // bone's old weight is stored beside the new one.
    for (std::size_t v = 0; v < count; ++v)
        if (bone.weights[v] != CBone::kFreeWeight)
            edit.weights.push_back({kDefaultPlace, static_cast<std::int32_t>(v), defaultBone.weights[v],
                                    std::min(defaultBone.weights[v] + bone.weights[v], CBone::kOwnedWeight)});
    return EditRefusal::None;
}

void ApplyDeleteBone(CSkeleton &skeleton, const DeleteBoneEdit &edit, bool forward) {
    if (forward) {
        // Children are rehung while their recorded places still hold; RemoveFromArray would
        // otherwise leave them without a parent.
        std::vector<std::int32_t> parents = ParentPlaces(skeleton);
        for (const ChildMove &child : edit.children) {
            parents[static_cast<std::size_t>(child.place)] = edit.bone.parent;
            skeleton.bones[child.place].trans = child.transAfter;
        }
        LinkBones(skeleton, parents);
        ApplyWeightChanges(skeleton, edit.weights, true);
        RemoveFromArray(skeleton, edit.place);
        // The recorded parent counts places from before the delete: with place 2 gone, parent 5 is
        // now at 4.
        SelectBoneAt(skeleton, edit.bone.parent > edit.place ? edit.bone.parent - 1 : edit.bone.parent);
    } else {
        // The bone goes back in first, so that edit.place and the child places, counted before the
        // delete, are right again.
        InsertIntoArray(skeleton, edit.place, edit.bone);
        std::vector<std::int32_t> parents = ParentPlaces(skeleton);
        for (const ChildMove &child : edit.children) {
            parents[static_cast<std::size_t>(child.place)] = edit.place;
            skeleton.bones[child.place].trans = child.transBefore;
        }
        LinkBones(skeleton, parents);
        ApplyWeightChanges(skeleton, edit.weights, false);
        SelectBoneAt(skeleton, edit.place);
    }
    skeleton.ComputeMatrices();
}

EditRefusal PlanReparent(const CSkeleton &skeleton, std::int32_t place, std::int32_t newParent, ReparentEdit &edit) {
    if (place == kRootPlace)
        return EditRefusal::RootBone;
    if (!IsArrayPlace(skeleton, place) || !BoneAtPlace(skeleton, newParent))
        return EditRefusal::NoSuchBone;
    if (place == kDefaultPlace)
        return EditRefusal::DefaultBone;
    // The bone itself, or one below it: the tree would close on itself.
    for (const CBone *up = BoneAtPlace(skeleton, newParent); up; up = up->parent)
        if (up == &skeleton.bones[place])
            return EditRefusal::Cycle;
    // Comes after the cycle test, so a new parent below an unlinked bone is refused as Cycle, not
    // NotInTree.
    if (!IsInTree(skeleton, newParent))
        return EditRefusal::NotInTree;
    const CBone &bone = skeleton.bones[place];
    const std::int32_t oldParent = ParentPlaceOf(skeleton, bone);
    // Comparable for the root too, because kRootPlace and kParentIsRoot are both -1.
    if (oldParent == newParent)
        return EditRefusal::SameParent;
    edit = ReparentEdit();
    edit.place = place;
    edit.parentBefore = oldParent;
    edit.parentAfter = newParent;
    edit.transBefore = bone.trans;
    // A bone outside the tree stood nowhere: its translation is taken as it is.
    edit.transAfter = oldParent == kNoParent ? bone.trans : JointSeenFrom(skeleton, oldParent, bone.trans, newParent);
    return EditRefusal::None;
}

void ApplyReparent(CSkeleton &skeleton, const ReparentEdit &edit, bool forward) {
    SetParentAndTrans(skeleton, edit.place, forward ? edit.parentAfter : edit.parentBefore,
                      forward ? edit.transAfter : edit.transBefore);
    skeleton.ComputeMatrices();
}

EditRefusal PlanRename(const CSkeleton &skeleton, std::int32_t place, const std::string &typed, RenameEdit &edit) {
    const CBone *bone = BoneAtPlace(skeleton, place);
    if (!bone)
        return EditRefusal::NoSuchBone;
    // Trimmed before the check, so a name of spaces alone is refused as EmptyName.
    const std::string name = TidyBoneName(typed);
    if (const EditRefusal refusal = CheckBoneName(name); refusal != EditRefusal::None)
        return refusal;
    edit = {place, bone->name, name};
    return EditRefusal::None;
}

void ApplyRename(CSkeleton &skeleton, const RenameEdit &edit, bool forward) {
    if (CBone *bone = BoneAtPlace(skeleton, edit.place))
        bone->name = forward ? edit.after : edit.before;
}

void SetWeight(CSkeleton &skeleton, const WeightChange &change, float weight) {
    CBone *bone = BoneAtPlace(skeleton, change.bone);
    if (bone && change.vertex >= 0 && static_cast<std::size_t>(change.vertex) < bone->weights.size())
        bone->weights[static_cast<std::size_t>(change.vertex)] = weight;
}

void ApplyWeightChanges(CSkeleton &skeleton, const std::vector<WeightChange> &changes, bool forward) {
    // Runs in list order both ways, so a bone and vertex pair may appear only once if going back
    // is to restore the old weight. PlanDeleteBone keeps to this with at most one change per
    // vertex.
    for (const WeightChange &change : changes)
        SetWeight(skeleton, change, forward ? change.after : change.before);
}

} // namespace skel
