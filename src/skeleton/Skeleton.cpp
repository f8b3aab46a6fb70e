// Skeleton state, tree searches, name collection, bone matrices and bone drags.
#include "skeleton/Skeleton.h"

#include "scene/DragRules.h"
#include "skeleton/BoneLimits.h"
#include "skeleton/BoneShape.h"
#include "skeleton/BoneTransform.h"
#include "skeleton/Matrix4Math.h"

namespace {

char FoldAsciiCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Letters of either case match; other bytes, the parts of multibyte characters included, must be equal.
bool NamesMatch(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    return true;
}

} // namespace

CSkeleton::CSkeleton() : boneCount(0), selectedBone(kNoBoneSelected), vertexCount(0) {}

CSkeleton::~CSkeleton() { Clear(); }

std::int32_t CSkeleton::Clear() {
    root.weights.clear();
    root.weights.shrink_to_fit();
    bones.reset();
    root.child = nullptr;
    boneCount = 0;
    selectedBone = kNoBoneSelected;
    return 1;
}

CBone *CSkeleton::FindBoneById(std::int32_t id, CBone *start) {
    if (!start)
        return nullptr;
    if (start->id == id)
        return start;
    if (CBone *found = FindBoneById(id, start->sibling))
        return found;
    return FindBoneById(id, start->child);
}

CBone *CSkeleton::FindBoneByName(const std::string &name, CBone *start) {
    if (!start)
        return nullptr;
    if (NamesMatch(start->name, name))
        return start;
    if (CBone *found = FindBoneByName(name, start->sibling))
        return found;
    return FindBoneByName(name, start->child);
}

CBone *CSkeleton::GetSelectedBone() {
    if (selectedBone < 0)
        return nullptr;
    return FindBoneById(selectedBone, &root);
}

std::int32_t CSkeleton::CollectBoneNames(CStringArray &names, CBone *start) {
    if (!start)
        return 1;
    names.Add(start->name);
    CollectBoneNames(names, start->child);
    return CollectBoneNames(names, start->sibling);
}

std::int32_t CSkeleton::ComputeMatrices() {
    // The matrices live in the figure's own axes, those of its MD2 and its bones file: the
    // figure's draw places the deformed mesh by the root once, as it places the skeleton, and
    // the view's camera alone turns Quake's z up. So the root's transform is no part of them.
    root.matrix = ScaleMatrix(root.scale);
    ComputeSubtreeMatrices(root.child, IdentityMatrix());
    return 1;
}

void CSkeleton::ComputeSubtreeMatrices(CBone *bone, const Matrix4 &parentFrame) {
    for (; bone; bone = bone->sibling) {
        const Matrix4 boneFrame = MultiplyMatrices(parentFrame, BoneLocalMatrix(*bone));
        // The scale shapes this bone's matrix only; children hang from the unscaled frame.
        bone->matrix = MultiplyMatrices(boneFrame, ScaleMatrix(bone->scale));
        ComputeSubtreeMatrices(bone->child, boneFrame);
    }
}

std::int32_t CSkeleton::DragTransform(scene::EditTool tool, EditContext *ctx) {
    if (selectedBone == kNoBoneSelected)
        return 0;
    CBone *bone = FindBoneById(selectedBone, &root);
    if (!bone)
        return 0;
    const std::int32_t dA = ctx->previous.x - ctx->current.x;
    const std::int32_t dB = ctx->previous.y - ctx->current.y;
    if (tool == scene::EditTool::Move) {
        bone->trans.x -= MoveUnitsForPixels(dA);
        bone->trans.y += MoveUnitsForPixels(dB);
    } else if (tool == scene::EditTool::Rotate) {
        Vector3 turned = bone->rot;
        turned.x = WrapAngleOnce(static_cast<float>(turned.x + RotateDegreesForPixels(dB)));
        turned.y = WrapAngleOnce(static_cast<float>(turned.y - RotateDegreesForPixels(dA)));
        // z, which no drag turns, keeps its angle even beyond the limits.
        const Vector3 held = skel::HoldToLimits(*bone, turned).angles;
        bone->rot.x = held.x;
        bone->rot.y = held.y;
    }
    return 1;
}

std::int32_t CSkeleton::GetVertexCount() { return kBoneOutlinePointCount * boneCount; }

std::int32_t CSkeleton::GetTriangleCount() { return kBoneTriangleCount * boneCount; }
