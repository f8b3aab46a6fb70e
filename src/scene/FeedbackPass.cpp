// One feedback draw of a scene object, leaving the GL state and the matrices as they were.
#include "scene/FeedbackPass.h"

#include "scene/GLErrors.h"
#include "scene/SceneObject.h"

#include <limits>

namespace scene {

GLint DrawInFeedback(CSceneObject &object, EditContext *ctx, std::size_t capacity, std::vector<GLfloat> &values) {
    if (capacity == 0 || capacity > static_cast<std::size_t>(std::numeric_limits<GLsizei>::max()))
        return -1;
    values.resize(capacity);
    ClearGLErrors();
    glFeedbackBuffer(static_cast<GLsizei>(capacity), GL_3D, values.data());
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    object.Draw(ctx);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Negative when the records overflowed the buffer.
    return glRenderMode(GL_RENDER);
}

} // namespace scene
