// Fixed-function lighting for one render: the head light or the scene's lights, then all put back.
#include "scene/SceneLighting.h"

#include <GL/gl.h>

#include <algorithm>

namespace scene {

namespace {

// What no light reaches still shows its form: a share of every colour is always there.
constexpr GLfloat kAmbientShare = 0.3f;
// With the ambient share, a face turned to the head light shows its own colour exactly.
constexpr GLfloat kHeadLightShare = 1.0f - kAmbientShare;
// The head light comes from a little above and left of the eye, so that faces square to the
// view still differ from their neighbours. Eye coordinates: x right, y up, z toward the viewer.
constexpr GLfloat kHeadLightFrom[4] = {-0.25f, 0.35f, 1.0f, 0.0f};

constexpr GLenum LightEnum(std::int32_t index) { return static_cast<GLenum>(GL_LIGHT0 + index); }

// Diffuse light only, as strong at every distance and in every direction.
void GiveColour(GLenum light, const GLfloat diffuse[4]) {
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_AMBIENT, none);
    glLightfv(light, GL_SPECULAR, none);
    glLightf(light, GL_CONSTANT_ATTENUATION, 1.0f);
    glLightf(light, GL_LINEAR_ATTENUATION, 0.0f);
    glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0f);
    glLightf(light, GL_SPOT_CUTOFF, 180.0f);
}

} // namespace

bool IsLitMode(RenderMode mode) { return mode == RenderMode::Shaded || mode == RenderMode::Textured; }

template <typename Use> void CSceneLighting::Light(RenderMode mode, Use use) {
    if (!IsLitMode(mode))
        return;
    lit = true;
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    for (std::int32_t i = 0; i < kMostLightsOn; ++i)
        glDisable(LightEnum(i));
    const GLfloat ambient[4] = {kAmbientShare, kAmbientShare, kAmbientShare, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat noShine[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, noShine);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, noShine);
    // A turned or placed object keeps unit normals; a scaled one would not without this.
    glEnable(GL_NORMALIZE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    use();
    glEnable(GL_LIGHTING);
}

CSceneLighting::CSceneLighting(RenderMode mode) {
    Light(mode, [this] { UseHeadLight(); });
}

CSceneLighting::CSceneLighting(RenderMode mode, const std::vector<LightSetting> &lights) {
    Light(mode, [this, &lights] {
        const std::int32_t count = static_cast<std::int32_t>(lights.size());
        for (std::int32_t i = 0; i < std::min(count, kMostLightsOn); ++i)
            UseLight(i, lights[static_cast<std::size_t>(i)]);
        leftOut = std::max(0, count - kMostLightsOn);
    });
}

CSceneLighting::~CSceneLighting() {
    if (lit)
        glPopAttrib();
}

void CSceneLighting::UseHeadLight() {
    const GLenum light = LightEnum(0);
    const GLfloat diffuse[4] = {kHeadLightShare, kHeadLightShare, kHeadLightShare, 1.0f};
    GiveColour(light, diffuse);
    // A position is taken through the model-view of the moment: the identity keeps it at the eye.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glLightfv(light, GL_POSITION, kHeadLightFrom);
    glPopMatrix();
    glEnable(light);
}

void CSceneLighting::UseLight(std::int32_t index, const LightSetting &setting) {
    const GLenum light = LightEnum(index);
    const GLfloat diffuse[4] = {setting.color[0] * setting.intensity, setting.color[1] * setting.intensity,
                                setting.color[2] * setting.intensity, 1.0f};
    GiveColour(light, diffuse);
    // w = 0 makes a light directional: it then comes from the way it is given, everywhere.
    glMatrixMode(GL_MODELVIEW);
    if (setting.directional) {
        const GLfloat from[4] = {-setting.direction.x, -setting.direction.y, -setting.direction.z, 0.0f};
        glLightfv(light, GL_POSITION, from);
    } else {
        const GLfloat at[4] = {setting.position.x, setting.position.y, setting.position.z, 1.0f};
        glLightfv(light, GL_POSITION, at);
    }
    glEnable(light);
}

} // namespace scene
