// Drag steps: placements, working vertices or bone poses before the drag, against those after it.
#include "doc/undo/DragRecorder.h"

#include "doc/VorpelanDoc.h"
#include "doc/undo/PlacementCommand.h"
#include "doc/undo/UndoNames.h"
#include "doc/undo/VertexMoveCommand.h"
#include "scene/VectorMath.h"
#include "skeleton/Figure.h"

#include <utility>

namespace doc {

namespace {

// Turns a mouse drag into at most one undo step. Begin copies what the drag could change in the
// given mode; Finish has PlacementStep, VertexStep or PoseStep compare those copies with the
// objects as they stand now and pushes a command holding only the differences. A non-null document
// means that a drag is being recorded: Begin sets it last, Finish clears it before pushing. The
// copies hold plain object pointers, so InScene looks a pointer up in the document's list before
// it is dereferenced.
BonePose PoseOf(const CBone &bone) { return {bone.rot, bone.trans}; }

} // namespace

void CDragRecorder::Begin(CVorpelanDoc &doc, scene::SelectionMode mode, scene::EditTool dragTool) {
    using scene::EditTool;
    using scene::SelectionMode;
    // Drops a recording that never reached Finish, so after the early returns below Finish finds
    // no document and answers false.
    placements.clear();
    vertices.clear();
    poses.clear();
    document = nullptr;
    if (dragTool != EditTool::Move && dragTool != EditTool::Rotate)
        return;
    if (mode == SelectionMode::Objects) {
        for (CSceneObject *object : doc.objects)
            if (object && object->IsSelected())
                placements.push_back({object, ReadPlacement(*object)});
    } else if (mode == SelectionMode::Vertex) {
        if (dragTool != EditTool::Move)
            return;
        // Selected or not, an object with vertices has its whole array copied; VertexStep sorts
        // out later which ones moved.
        for (CSceneObject *object : doc.objects)
            if (object && object->vertices && object->GetVertexCount() > 0)
                vertices.push_back({object, std::vector<Vector3>(object->vertices.get(),
                                                                 object->vertices.get() + object->GetVertexCount())});
    } else if (mode == SelectionMode::Bones) {
        for (CSceneObject *object : doc.objects) {
            if (!object || object->kind != scene::ObjectKind::Figure)
                continue;
            auto *figure = static_cast<CFigure *>(object);
            Poses taken{figure, {}};
            // The walk ends at the first place without a bone, so poses[i] belongs to place
            // kRootBone + i, which PoseStep relies on.
            for (std::int32_t place = kRootBone; CBone *bone = BoneAt(figure->skeleton, place); ++place)
                taken.poses.push_back(PoseOf(*bone));
            poses.push_back(std::move(taken));
        }
    } else {
        return;
    }
    // Set even if nothing was taken, as with no object selected; Finish then finds no difference
    // and pushes nothing.
    document = &doc;
    selectionMode = mode;
    tool = dragTool;
}

bool CDragRecorder::InScene(const CSceneObject *object) const { return document->objects.IndexOf(object) >= 0; }

bool CDragRecorder::Finish() {
    if (!document)
        return false;
    // The step is built while document is still set, because InScene and the commands'
    // constructors use it.
    CSceneCommand *step = nullptr;
    if (selectionMode == scene::SelectionMode::Objects)
        step = PlacementStep();
    else if (selectionMode == scene::SelectionMode::Vertex)
        step = VertexStep();
    else if (selectionMode == scene::SelectionMode::Bones)
        step = PoseStep();
    placements.clear();
    vertices.clear();
    poses.clear();
    // The document takes steps again once no drag is recorded.
    CVorpelanDoc *target = std::exchange(document, nullptr);
    if (!step)
        return false;
    target->PushStep(step);
    return true;
}

CSceneCommand *CDragRecorder::PlacementStep() {
    std::vector<PlacementChange> changes;
    for (const Placement &taken : placements) {
        if (!InScene(taken.object))
            continue;
        const ObjectPlacement now = ReadPlacement(*taken.object);
        if (now != taken.placement)
            changes.push_back({taken.object, taken.placement, now});
    }
    if (changes.empty())
        return nullptr;
    const StepName name = tool == scene::EditTool::Rotate ? StepName::Rotate : StepName::Move;
    return new CPlacementCommand(*document, StepText(name), std::move(changes));
}

CSceneCommand *CDragRecorder::VertexStep() {
    std::vector<VertexChange> changes;
    for (const Vertices &taken : vertices) {
        CSceneObject *object = taken.object;
        // Vertices are matched by index, so an object whose vertex count changed since the press
        // is left out: old and new indices need not mean the same vertex.
        if (!InScene(object) || !object->vertices ||
            object->GetVertexCount() != static_cast<std::int32_t>(taken.vertices.size()))
            continue;
        for (std::size_t i = 0; i < taken.vertices.size(); ++i)
            if (!SameVector(object->vertices[i], taken.vertices[i]))
                changes.push_back({object, static_cast<std::int32_t>(i), taken.vertices[i], object->vertices[i]});
    }
    if (changes.empty())
        return nullptr;
    // Growing by push_back can leave spare capacity, which the move would carry into the step for
    // as long as it lives.
    changes.shrink_to_fit();
    return new CVertexMoveCommand(*document, StepText(StepName::VertexMove), std::move(changes));
}

CSceneCommand *CDragRecorder::PoseStep() {
    std::vector<BonePoseChange> changes;
    for (const Poses &taken : poses) {
        if (!InScene(taken.figure))
            continue;
        for (std::size_t i = 0; i < taken.poses.size(); ++i) {
            const std::int32_t place = kRootBone + static_cast<std::int32_t>(i);
            const CBone *bone = BoneAt(taken.figure->skeleton, place);
            // The figure has fewer bones than at the press; the later places have nothing to
            // compare with.
            if (!bone)
                break;
            const BonePose now = PoseOf(*bone);
            if (now != taken.poses[i])
                changes.push_back({taken.figure, place, taken.poses[i], now});
        }
    }
    if (changes.empty())
        return nullptr;
    const StepName name = tool == scene::EditTool::Rotate ? StepName::BoneRotation : StepName::BoneMove;
    return new CBonePoseCommand(*document, StepText(name), std::move(changes));
}

} // namespace doc
