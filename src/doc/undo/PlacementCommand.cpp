// Placement step: each object's placement and colour set to its value before or after.
#include "doc/undo/PlacementCommand.h"

#include <utility>

namespace doc {

CPlacementCommand::CPlacementCommand(CVorpelanDoc &document, const std::string &name,
                                     std::vector<PlacementChange> changes)
    : CSceneCommand(document, name), changes(std::move(changes)) {}

void CPlacementCommand::Apply(bool forward) {
    for (const PlacementChange &change : changes)
        ApplyPlacement(*change.object, forward ? change.after : change.before);
}

void CPlacementCommand::SetMd2FrameBefore(std::size_t index, std::int32_t md2Frame) {
    if (index < changes.size())
        changes[index].before.md2Frame = md2Frame;
}

} // namespace doc
