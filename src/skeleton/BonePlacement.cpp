// A window point taken back into a bone's frame at the depth of the bone's origin.
#include "skeleton/BonePlacement.h"

#include <GL/glu.h>

Vector3 JointAtWindowPoint(const Matrix4 &parentFrame, const Matrix4 &projection, const int viewport[4], double windowX,
                           double windowY) {
    GLdouble model[16], project[16];
    for (int i = 0; i < 16; ++i) {
        model[i] = parentFrame.m[i];
        project[i] = projection.m[i];
    }
    const GLint view[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
    GLdouble x = 0, y = 0, depth = 0;
    // The parent's joint is its frame's origin; its window depth fixes the plane.
    if (gluProject(0.0, 0.0, 0.0, model, project, view, &x, &y, &depth) != GL_TRUE)
        return {0, 0, 0};
    GLdouble px = 0, py = 0, pz = 0;
    if (gluUnProject(windowX, windowY, depth, model, project, view, &px, &py, &pz) != GL_TRUE)
        return {0, 0, 0};
    return {static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)};
}
