// The editor view's onion skin: the neighbouring keyframes drawn as faint ghosts, then faded, behind the scene.
#include "anim/OnionSkin.h"
#include "anim/PoseCapture.h"
#include "doc/VorpelanDoc.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/SceneDrawing.h"

#include <GL/gl.h>

#include <vector>

namespace {

// How much of the ghosts' colour the fade takes back towards the background.
constexpr float kGhostFade = 0.7f;

// A quad over the whole view in the clear colour at alpha fade, blended over what is drawn.
void FadeTowardsBackground(float fade) {
    GLfloat clear[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(clear[0], clear[1], clear[2], fade);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

} // namespace

void CEditorView::DrawOnionSkin(CVorpelanDoc &doc) {
    const doc::CTimeline &timeline = doc.timeline;
    const std::vector<std::int32_t> ghosts = anim::OnionSkinFrames(timeline.animation, timeline.CurrentFrame());
    if (ghosts.empty())
        return;
    // What stands now may be an edit under way that no keyframe holds yet: it comes back as it was.
    const std::vector<CSceneObject *> objects = timeline.Objects();
    std::vector<anim::ObjectPose> standing;
    for (CSceneObject *object : objects)
        standing.push_back(anim::CaptureObjectPose(*object));
    {
        // Lit as the scene is, so that a ghost is the faded picture of its keyframe.
        const scene::CSceneLighting lighting = LightingFor(editContext.renderMode, objects);
        for (const std::int32_t frame : ghosts) {
            for (CSceneObject *object : objects)
                anim::ApplyObjectPose(*object, timeline.animation.PoseAt(frame, *object));
            for (CSceneObject *object : objects)
                object->Draw(&editContext);
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (anim::CaptureObjectPose(*objects[i]) != standing[i])
            anim::ApplyObjectPose(*objects[i], standing[i]);
    FadeTowardsBackground(kGhostFade);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void CEditorView::RegisterOnionSkinCommand() {
    OnCommand(ID_VIEW_ONION_SKIN, [this] {
        onionSkin = !onionSkin;
        Render();
    });
    OnUpdateCommandUI(ID_VIEW_ONION_SKIN, [this](CCmdUI &ui) {
        ui.Enable(GetDocument() != nullptr);
        ui.SetCheck(onionSkin ? 1 : 0);
    });
}
