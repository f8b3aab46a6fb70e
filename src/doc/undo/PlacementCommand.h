// Undo step for objects placed, coloured or given an MD2 frame anew: a Move or Rotate drag, the Properties dialog's OK.
#pragma once

#include "doc/undo/ChangeValueCommand.h"
#include "doc/undo/ObjectPlacement.h"

class CSceneObject;

namespace doc {

struct PlacementChange {
    CSceneObject *object; // a link; the document or a later step owns it
    ObjectPlacement before;
    ObjectPlacement after;
};

class CPlacementCommand : public CChangeValueCommand<PlacementChange> {
public:
    using CChangeValueCommand::CChangeValueCommand;

    // Keyframes hold positions, angles and chosen MD2 frames, not a colour or the follow setting.
    bool ChangesPoses() const override;
    bool ChangesFrameShown() const override;
    void WritePoses(anim::CAnimation &animation, std::int32_t keyframe, bool forward) const override;
    // An MD2 frame chosen for an object is undone to the one the keyframe holds for it (the
    // object may show another, stepped on from it by "follow MD2 frames").
    void TakeHeldValues(const anim::Keyframe &held) override;

protected:
    void SetValue(const PlacementChange &change, const ObjectPlacement &value) override;
};

} // namespace doc
