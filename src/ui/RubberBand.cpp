// Drawing the inverting dotted frame in window pixels, outside the scene's transforms.
#include "ui/RubberBand.h"

#include "scene/ArrayDraw.h"

#include <GL/gl.h>
#include <cstdint>

namespace {

// One pixel on, one off.
constexpr GLushort kDottedPattern = 0xAAAA;
constexpr GLint kPatternRepeat = 1;
// Lines through pixel centres touch exactly one pixel per step.
constexpr GLfloat kPixelCentre = 0.5f;
// The frame's strip: four corners and back to the first.
constexpr std::int32_t kFrameCorners = 5;

} // namespace

void DrawInvertingFrame(WindowPoint a, WindowPoint b, int clientWidth, int clientHeight) {
    if (clientWidth <= 0 || clientHeight <= 0)
        return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Client pixels, y down, as the mouse reports them.
    glOrtho(0.0, clientWidth, clientHeight, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glViewport(0, 0, clientWidth, clientHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_SCISSOR_TEST);
    glLineWidth(1.0f);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(kPatternRepeat, kDottedPattern);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_INVERT);

    const GLfloat left = static_cast<GLfloat>(a.x) + kPixelCentre;
    const GLfloat top = static_cast<GLfloat>(a.y) + kPixelCentre;
    const GLfloat right = static_cast<GLfloat>(b.x) + kPixelCentre;
    const GLfloat bottom = static_cast<GLfloat>(b.y) + kPixelCentre;
    const GLfloat corners[] = {left, top, left, bottom, right, bottom, right, top, left, top};
    scene::DrawPlanePositions(GL_LINE_STRIP, corners, kFrameCorners);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
