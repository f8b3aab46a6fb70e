// Figures of scene files written before figures stood in their MD2's own axes, placed as they showed.
#pragma once

#include "doc/scenefile/SceneRecords.h"

namespace doc {

// Up to this minor version a figure's bone matrices began with the view's turn (-90 degrees about
// x, then 90 about z) and the root's transform twice over, under the root's placement in the draw:
// a vertex its bones moved showed at L · turn · L · L · (its pose), L the root's transform.
constexpr std::int32_t kLastMinorWithTurnedFigures = 4;

// The root transform that shows such a figure's bone-moved mesh where it showed: L · turn · L · L,
// as a translation and angles about z, y and x.
void OlderFigureRootAsShown(Vector3 &trans, Vector3 &rot);

// A figure of such a file placed so that it shows as it did; a model is left as it is.
void PlaceOlderObjectAsShown(ObjectRecord &object);
// Every figure of scene, and its pose in every keyframe, placed so that it shows as it did.
void PlaceOlderFiguresAsShown(SceneRecord &scene);

} // namespace doc
