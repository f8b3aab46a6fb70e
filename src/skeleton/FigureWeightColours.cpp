// Vertices drawn in their strongest bone's colour, the selected bone's own over them.
#include "skeleton/Figure.h"

#include "scene/ArrayDraw.h"
#include "skeleton/BoneColours.h"
#include "skeleton/BoneWeights.h"
#include "skeleton/SkeletonRecord.h"

#include <GL/gl.h>
#include <algorithm>
#include <vector>

// Works in two passes over the mesh's current vertices: each one as a point coloured by its
// strongest bone, then the selected bone's vertices again, larger and in one colour. The second
// pass must come later to paint over the first. Without vertices it returns before touching any GL
// state.
void CFigure::DrawWeightColours() {
    const std::int32_t count = std::max<std::int32_t>(GetVertexCount(), 0);
    if (!vertices || count == 0)
        return;
    const CBone *selected = skeleton.GetSelectedBone();
    const std::int32_t selectedPlace = selected ? skel::PlaceOfBone(skeleton, selected) : skel::kNoParent;
    // Saves the point size, current colour and enables changed below; the pop at the end gives
    // them back to the caller.
    glPushAttrib(GL_POINT_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glPointSize(kWeightPointSize);
    // Colour and position of every vertex, refilled at every draw; figures draw one after another.
    static std::vector<GLfloat> coloured;
    coloured.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const Vector3 colour = BoneColour(skel::StrongestBone(skeleton, static_cast<std::size_t>(i)));
        // Six floats per vertex, colour before position, so 10 vertices make 60 floats while the
        // draw call still gets a count of 10.
        coloured.insert(coloured.end(), {colour.x, colour.y, colour.z, vertices[i].x, vertices[i].y, vertices[i].z});
    }
    scene::DrawColouredPoints(coloured.data(), count);
    // The place indexes the bone array, so one outside it leaves just the first pass.
    if (selectedPlace >= 0 && selectedPlace < skeleton.boneCount) {
        const std::vector<float> &weights = skeleton.bones[selectedPlace].weights;
        static std::vector<Vector3> moved;
        moved.clear();
        for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < weights.size(); ++i)
            if (weights[static_cast<std::size_t>(i)] > 0.0f)
                moved.push_back(vertices[i]);
        glPointSize(kSelectedWeightPointSize);
        glColor3f(kSelectedBoneVertexColour.x, kSelectedBoneVertexColour.y, kSelectedBoneVertexColour.z);
        scene::DrawPositions(GL_POINTS, moved.data(), static_cast<std::int32_t>(moved.size()));
    }
    glPopAttrib();
}
