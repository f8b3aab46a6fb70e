// Drawing the ground grid and the axes with plain lines, whatever the render mode left enabled.
#include "glview/ViewGuides.h"

#include <GL/gl.h>

namespace glview {

namespace {

constexpr GLfloat kGridGrey = 0.3f;
constexpr GLfloat kCentreGrey = 0.55f;
constexpr GLfloat kAxisLineWidth = 2.0f;

// Lines only: no texture, light, fog or blend from the render mode, filled as lines are.
void BeginPlainLines() {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_CULL_FACE);
}

void EndPlainLines() { glPopAttrib(); }

} // namespace

void DrawGroundGrid() {
    BeginPlainLines();
    glLineWidth(1.0f);
    const GLfloat extent = kGridSpacing * static_cast<GLfloat>(kGridCellsEachWay);
    glBegin(GL_LINES);
    for (int i = -kGridCellsEachWay; i <= kGridCellsEachWay; ++i) {
        const GLfloat grey = i == 0 ? kCentreGrey : kGridGrey;
        const GLfloat at = kGridSpacing * static_cast<GLfloat>(i);
        glColor3f(grey, grey, grey);
        glVertex3f(at, -extent, kGroundHeight);
        glVertex3f(at, extent, kGroundHeight);
        glVertex3f(-extent, at, kGroundHeight);
        glVertex3f(extent, at, kGroundHeight);
    }
    glEnd();
    EndPlainLines();
}

void DrawAxes() {
    BeginPlainLines();
    glLineWidth(kAxisLineWidth);
    glBegin(GL_LINES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, kGroundHeight);
    glVertex3f(kAxisLength, 0.0f, kGroundHeight);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, kGroundHeight);
    glVertex3f(0.0f, kAxisLength, kGroundHeight);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex3f(0.0f, 0.0f, kGroundHeight);
    glVertex3f(0.0f, 0.0f, kGroundHeight + kAxisLength);
    glEnd();
    EndPlainLines();
}

} // namespace glview
