// Placement step: each object's placement and colour set to its value before or after, and what a keyframe holds of it.
#include "doc/undo/PlacementCommand.h"

#include "anim/Animation.h"
#include "scene/VectorMath.h"

namespace doc {

namespace {

bool MovesOrChoosesFrame(const PlacementChange &change) {
    return !SameVector(change.before.position, change.after.position) ||
           !SameVector(change.before.angles, change.after.angles) || change.before.md2Frame != change.after.md2Frame;
}

} // namespace

void CPlacementCommand::SetValue(const PlacementChange &change, const ObjectPlacement &value) {
    ApplyPlacement(*change.object, value);
}

bool CPlacementCommand::ChangesPoses() const {
    for (const PlacementChange &change : Changes())
        if (MovesOrChoosesFrame(change))
            return true;
    return false;
}

bool CPlacementCommand::ChangesFrameShown() const {
    for (const PlacementChange &change : Changes())
        if (change.before.followMd2Frames != change.after.followMd2Frames)
            return true;
    return false;
}

void CPlacementCommand::WritePoses(anim::CAnimation &animation, std::int32_t keyframe, bool forward) const {
    for (const PlacementChange &change : Changes()) {
        anim::ObjectPose *pose = animation.PoseOf(keyframe, change.object);
        if (!pose)
            continue;
        const ObjectPlacement &value = forward ? change.after : change.before;
        pose->position = value.position;
        pose->angles = value.angles;
        // A frame stepped on by "follow MD2 frames" is not the keyframe's: only a chosen one goes in.
        if (change.before.md2Frame != change.after.md2Frame)
            animation.SetMd2Frame(keyframe, *change.object, value.md2Frame);
    }
}

void CPlacementCommand::TakeHeldValues(const anim::Keyframe &held) {
    for (std::size_t i = 0; i < Changes().size(); ++i) {
        PlacementChange &change = ChangeAt(i);
        if (!change.object || change.before.md2Frame == change.after.md2Frame)
            continue;
        auto it = held.poses.find(change.object->serial);
        if (it != held.poses.end())
            change.before.md2Frame = it->second.md2Frame;
    }
}

} // namespace doc
