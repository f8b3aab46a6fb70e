// A textured model whose mesh follows a skeleton; in Bones mode it shows, picks and drags the bones.
#pragma once

#include "mesh/Model.h"
#include "skeleton/Skeleton.h"

#include <cstdint>
#include <memory>
#include <string>

class CFigure : public CModel {
public:
    CFigure();
    ~CFigure() override;

    std::int32_t Draw(EditContext *ctx) override;
    std::int32_t DragTransform(scene::EditTool tool, EditContext *ctx) override;
    std::int32_t SelectInRect(scene::PickOp op, EditContext *ctx, const WindowRect &rect) override;
    std::int32_t PrepareVertices(EditContext *ctx) override;
    // The root bone places the figure, shifted in the scene's own axes.
    std::int32_t MoveInScene(const Vector3 &shift) override;

    // Gives the selected vertices to every bone with the named bone's id, and takes them from the rest.
    void AssignSelectedVertices(const std::string &name);
    // Selects the named bone's vertices and lists them in a message box.
    void ShowAssignment(const std::string &name);
    // Adds the displacement of bone, its subtree and its later siblings to out, weighted per vertex.
    void Deform(CBone *bone, const Vector3 *base, Vector3 *out);
    // out = base deformed by the bones as they stand now, in the mesh's own axes (the root bone's
    // placement not applied), so a figure with no bone turned gives base back. The bone matrices
    // the views draw with are left as they were. out starts as a copy of base.
    void DeformInMeshAxes(const Vector3 *base, Vector3 *out);
    // The current frame deformed by the bones, drawn in the view's render mode (points while picking).
    std::int32_t DrawDeformedMesh(EditContext *ctx);
    // The root bone places the figure: its object position and angles are set to the root's, as
    // every change of the root (bones file, pose, bone step, scene file) must leave them.
    void TakePlacementFromRoot();

    // Draws every vertex in the colour of the bone that moves it most (Vertex and Bones mode),
    // the selected bone's vertices larger and white.
    void DrawWeightColours();

    CSkeleton skeleton;
    bool showWeightColours = false;          // a view setting, not saved
    std::unique_ptr<Vector3[]> baseVertices; // the undeformed current frame, refilled at every draw
};
