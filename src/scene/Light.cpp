// Light objects: their placement in scene coordinates, the marker that shows them, and their setting for the lighting.
#include "scene/Light.h"

#include "scene/ArrayDraw.h"
#include "scene/VectorMath.h"

#include <GL/gl.h>

namespace {

constexpr std::int32_t kPickingPoints = 1;
constexpr std::int32_t kMarkerFaces = 8;
constexpr float kOffGrey = 0.35f;
constexpr float kSelectedColour[3] = {1.0f, 1.0f, 0.0f};

// The octahedron's corners: +x, -x, +y, -y, +z, -z.
const float kCorners[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
// Its faces, counter-clockwise seen from outside.
const int kFaces[kMarkerFaces][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                     {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};

// The turn the angles give, as the model draw turns: Ry(-a0) Rz(a1) Rx(-a2).
void ApplyTurn(const float angles[3]) {
    glRotatef(-angles[0], 0.0f, 1.0f, 0.0f);
    glRotatef(angles[1], 0.0f, 0.0f, 1.0f);
    glRotatef(-angles[2], 1.0f, 0.0f, 0.0f);
}

} // namespace

CLight::CLight() {
    kind = scene::ObjectKind::Light;
    color[0] = color[1] = color[2] = 1.0f;
}

Vector3 CLight::ScenePosition() const { return {-position.z, -position.x, position.y}; }

void CLight::PlaceAt(const Vector3 &scenePosition) { position = {-scenePosition.y, scenePosition.z, -scenePosition.x}; }

Vector3 CLight::SceneDirection() const {
    // The turns applied to straight down in the order glRotatef composes them: the last first.
    Vector3 direction = {0.0f, 0.0f, -1.0f};
    TurnAboutAxis(0, -angles[2], direction);
    TurnAboutAxis(2, angles[1], direction);
    TurnAboutAxis(1, -angles[0], direction);
    return direction;
}

scene::LightSetting CLight::Setting() const {
    scene::LightSetting setting;
    setting.directional = type == Type::Directional;
    setting.position = ScenePosition();
    setting.direction = SceneDirection();
    for (int c = 0; c < 3; ++c)
        setting.color[c] = color[c];
    setting.intensity = on ? intensity : 0.0f;
    return setting;
}

std::int32_t CLight::Draw(EditContext *ctx) {
    const Vector3 at = ScenePosition();
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    if (ctx->selectionMode == scene::SelectionMode::Picking) {
        const Vector3 place = {0.0f, 0.0f, 0.0f};
        scene::DrawMarkedPoints(&place, kPickingPoints);
        glPopMatrix();
        return 1;
    }
    // A marker, not a surface: neither lit nor textured, whatever the mode.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    if (ctx->selectionMode == scene::SelectionMode::Objects && IsSelected())
        glColor3fv(kSelectedColour);
    else if (!on)
        glColor3f(kOffGrey, kOffGrey, kOffGrey);
    else
        glColor3f(color[0], color[1], color[2]);
    ApplyTurn(angles);
    Vector3 faces[kMarkerFaces * 3];
    int next = 0;
    for (const int(&face)[3] : kFaces)
        for (int corner : face)
            faces[next++] = {kCorners[corner][0] * kMarkerRadius, kCorners[corner][1] * kMarkerRadius,
                             kCorners[corner][2] * kMarkerRadius};
    scene::DrawPositions(GL_TRIANGLES, faces, kMarkerFaces * 3);
    if (type == Type::Directional) {
        const Vector3 arrow[2] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -kArrowLength}};
        scene::DrawPositions(GL_LINES, arrow, 2);
    }
    glPopAttrib();
    glPopMatrix();
    return 1;
}

std::int32_t CLight::DragTransform(scene::EditTool tool, EditContext *ctx) {
    if (ctx->selectionMode == scene::SelectionMode::Objects && IsSelected())
        CSceneObject::DragTransform(tool, ctx);
    return 1;
}

std::int32_t CLight::MoveInScene(const Vector3 &shift) {
    const Vector3 at = ScenePosition();
    PlaceAt({at.x + shift.x, at.y + shift.y, at.z + shift.z});
    return 1;
}

std::int32_t CLight::GetVertexCount() { return kPickingPoints; }

std::int32_t CLight::GetTriangleCount() { return kMarkerFaces; }

std::vector<scene::LightSetting> LightsOf(const std::vector<CSceneObject *> &objects, bool &anyLight) {
    std::vector<scene::LightSetting> lights;
    anyLight = false;
    for (CSceneObject *object : objects) {
        if (!object || object->kind != scene::ObjectKind::Light)
            continue;
        anyLight = true;
        const auto *light = static_cast<const CLight *>(object);
        if (light->on)
            lights.push_back(light->Setting());
    }
    return lights;
}

std::vector<const CLight *> LightsLeftDark(const std::vector<CSceneObject *> &objects) {
    std::vector<const CLight *> dark;
    std::int32_t on = 0;
    for (CSceneObject *object : objects) {
        if (!object || object->kind != scene::ObjectKind::Light || !static_cast<const CLight *>(object)->on)
            continue;
        if (++on > scene::kMostLightsOn)
            dark.push_back(static_cast<const CLight *>(object));
    }
    return dark;
}
