// Undo step for objects placed, coloured or given an MD2 frame anew: a Move or Rotate drag, the Properties dialog's OK.
#pragma once

#include "doc/undo/ObjectPlacement.h"
#include "doc/undo/SceneCommand.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CSceneObject;

namespace doc {

struct PlacementChange {
    CSceneObject *object; // a link; the document or a later step owns it
    ObjectPlacement before;
    ObjectPlacement after;
};

class CPlacementCommand : public CSceneCommand {
public:
    CPlacementCommand(CVorpelanDoc &document, const std::string &name, std::vector<PlacementChange> changes);
    const std::vector<PlacementChange> &Changes() const { return changes; }
    // The MD2 frame that an undo gives change index back (a keyframe's own, when the object
    // showed one stepped on from it).
    void SetMd2FrameBefore(std::size_t index, std::int32_t md2Frame);

protected:
    void Apply(bool forward) override;

private:
    std::vector<PlacementChange> changes;
};

} // namespace doc
