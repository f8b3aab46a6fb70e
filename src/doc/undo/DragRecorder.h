// One mouse drag as one undo step: what the drag may change is taken at the press and compared at the release.
#pragma once

#include "doc/undo/BoneCommands.h"
#include "doc/undo/ObjectPlacement.h"
#include "scene/SceneTypes.h"

#include <cstdint>
#include <vector>

class CFigure;
class CSceneObject;
class CVorpelanDoc;

namespace doc {

class CDragRecorder {
public:
    // Takes what a drag with tool in selectionMode can change; a drag that changes nothing the
    // scene keeps (the camera, the Select tool, Size) takes nothing.
    void Begin(CVorpelanDoc &document, scene::SelectionMode selectionMode, scene::EditTool tool);
    // Pushes one step with what differs from the press, if anything; answers whether it did.
    bool Finish();
    bool IsRecording() const { return document != nullptr; }

private:
    struct Placement {
        CSceneObject *object;
        ObjectPlacement placement;
    };
    struct Vertices {
        CSceneObject *object;
        std::vector<Vector3> vertices;
    };
    struct Poses {
        CFigure *figure;
        std::vector<BonePose> poses; // by place, from kRootBone on
    };

    // The step for what differs, or null when nothing does.
    CSceneCommand *PlacementStep();
    CSceneCommand *VertexStep();
    CSceneCommand *PoseStep();
    // The object still stands in the document (nothing took it out during the drag).
    bool InScene(const CSceneObject *object) const;

    CVorpelanDoc *document = nullptr;
    scene::SelectionMode selectionMode = scene::SelectionMode::View;
    scene::EditTool tool = scene::EditTool::DefaultSelect;
    std::vector<Placement> placements;
    std::vector<Vertices> vertices;
    std::vector<Poses> poses;
};

} // namespace doc
