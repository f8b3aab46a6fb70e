// Proves the offscreen context: feedback mode gives the window coordinates of drawn points.
#include "OffscreenGL.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

TEST(OffscreenGL, FeedbackReportsWindowCoordinatesOfTwoPoints) {
    testsupport::OffscreenGL gl(200, 100);
    ASSERT_TRUE(gl.ok());
    glViewport(0, 0, 200, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 200, 0, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    GLfloat buffer[16] = {};
    glFeedbackBuffer(16, GL_3D, buffer);
    glRenderMode(GL_FEEDBACK);
    glPassThrough(7.0f);
    glBegin(GL_POINTS);
    glVertex3f(10.5f, 20.5f, 0.0f);
    glVertex3f(150.25f, 80.75f, 0.0f);
    glEnd();
    GLint count = glRenderMode(GL_RENDER);

    ASSERT_EQ(count, 10);
    EXPECT_EQ(buffer[0], GLfloat(GL_PASS_THROUGH_TOKEN));
    EXPECT_EQ(buffer[1], 7.0f);
    EXPECT_EQ(buffer[2], GLfloat(GL_POINT_TOKEN));
    EXPECT_NEAR(buffer[3], 10.5f, 1e-3);
    EXPECT_NEAR(buffer[4], 20.5f, 1e-3);
    EXPECT_EQ(buffer[6], GLfloat(GL_POINT_TOKEN));
    EXPECT_NEAR(buffer[7], 150.25f, 1e-3);
    EXPECT_NEAR(buffer[8], 80.75f, 1e-3);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(OffscreenGL, GluAndTexturesWork) {
    testsupport::OffscreenGL gl(64, 64);
    ASSERT_TRUE(gl.ok());
    const unsigned char in[4 * 3 * 1] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    unsigned char out[4 * 4 * 1] = {};
    EXPECT_EQ(gluScaleImage(GL_RGBA, 3, 1, GL_UNSIGNED_BYTE, in, 4, 1, GL_UNSIGNED_BYTE, out), 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, out);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
